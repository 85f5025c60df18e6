/*
 * Turns won levels into unlocks and carries them to and from the save. Loading copies the saved
 * names onto the Unlockable assets as flags; from then on the flags are what the queries read, and
 * saving gathers them back into the list of names. Progress adds to the fraction in the save state
 * and sets a flag when it reaches 1. OnEnable also publishes the loaded controller through
 * ProgressionLink, so match code can ask about unlocks without knowing this class.
 */
#include "src/game/progression/UnlockableController.h"

#include <algorithm>

#include "src/core/DevLog.h"
#include "src/game/progression/ProgressSaving.h"
#include "src/game/progression/ProgressionLink.h"

ENGINE_REGISTER_TYPE(UnlockableController)

namespace {
engine::Ref<UnlockableController>& Loaded() {
    static engine::Ref<UnlockableController> loaded;
    return loaded;
}
}  // namespace

UnlockableController* UnlockableController::Instance() {
    return Loaded().Get();
}

void UnlockableController::OnEnable() {
    Super::OnEnable();
    // Find depends on this map, and LoadSaveDataWrapper restores through Find, so it has to be
    // built before a save is loaded.
    RebuildLookup();
    Loaded() = this;
    // The power-up drops read the loaded unlocks through these; without a controller every kind counts as
    // unlocked, as with no hook at all.
    ProgressionLink::isUnlocked = [](const std::string& name) {
        const UnlockableController* unlocks = Instance();
        if (!unlocks) return true;
        // A name that is not in the catalogue counts as locked, unlike the case without a
        // controller.
        const Unlockable* item = unlocks->Find(name);
        return item && item->IsUnlocked();
    };
    ProgressionLink::lastUnlock = []() -> std::optional<ProgressionLink::LastUnlock> {
        const UnlockableController* unlocks = Instance();
        const Unlockable* last = unlocks ? unlocks->GetLastUnlockable() : nullptr;
        if (!last) return std::nullopt;
        return ProgressionLink::LastUnlock{last->isShipUnlock, last->powerUpType};
    };
    ProgressionLink::unlockProgress = [] {
        const UnlockableController* unlocks = Instance();
        return unlocks ? unlocks->UnlockProgression() : 0.0f;
    };
}

void UnlockableController::RebuildLookup() {
    unlockablesByName.clear();
    for (const auto& ref : unlockables) {
        Unlockable* item = ref.Get();
        if (!item) continue;
        // emplace keeps the first item of a name, so Find never returns the later one.
        if (!unlockablesByName.emplace(item->nameInternal, item).second)
            DevLog::LogError(this, "Unlockables", "Two unlockables are named '" + item->nameInternal + "'");
    }
}

float UnlockableController::UnlockProgression() const {
    return State() ? State()->unlockProgression : 0.0f;
}

Unlockable* UnlockableController::Find(const std::string& nameInternal) const {
    auto it = unlockablesByName.find(nameInternal);
    return it == unlockablesByName.end() ? nullptr : it->second.Get();
}

Unlockable* UnlockableController::GetFirstLockedUpgrade() const {
    for (const auto& ref : unlockables)
        if (Unlockable* item = ref.Get(); item && !item->IsUnlocked()) return item;
    return nullptr;
}

// Walks in catalogue order and stops at the first locked item: with A and B unlocked and C locked
// it gives B, even if D after C is unlocked.
Unlockable* UnlockableController::GetLastUnlockable() const {
    Unlockable* previous = nullptr;
    for (const auto& ref : unlockables) {
        Unlockable* item = ref.Get();
        if (!item) continue;
        if (!item->IsUnlocked()) return previous;
        previous = item;
    }
    return nullptr;
}

bool UnlockableController::Progress() {
    Unlockable* next = GetFirstLockedUpgrade();
    if (!next) return false;
    if (!State()) {
        DevLog::LogError(this, "Unlockables", "The win is not counted: the unlock progress is not loaded");
        return false;
    }
    UnlockablesSaveData& d = *State();
    // With 0.75 stored and a step of 0.5 the sum is 1.25: one item unlocks and 0.25 carries over.
    // A win unlocks one item at most, however large the step.
    d.unlockProgression += unlockProgressionPerVictory;
    if (d.unlockProgression < 1.0f) return false;
    next->SetUnlocked(true);
    d.unlockProgression -= 1.0f;
    // The flag and the reduced progress must both be set by now, because the save reads them. A
    // failed save does not undo the unlock, and the result is still true.
    ProgressSaving::PersistNow("The unlock of " + next->nameInternal);
    return true;
}

int32_t UnlockableController::GetPlanetCountNeeded(const Unlockable* unlockable) const {
    auto it = std::find_if(unlockables.begin(), unlockables.end(), [&](const engine::Ref<Unlockable>& ref) {
        return unlockable && ref.Get() == unlockable;
    });
    const int32_t n =
        it == unlockables.end() ? int32_t(unlockables.size()) : int32_t(it - unlockables.begin()) + 1;
    int32_t count = 0, unlocked = 0, result = 0;
    float sum = 0;
    while (unlocked < n) {
        const float next = sum + unlockProgressionPerVictory;
        // A step of 0 or less, or one too small to move the sum, would never unlock anything.
        if (!(next > sum)) return -1;
        ++count;
        sum = next;
        if (sum >= 1.0f) {
            sum -= 1.0f;
            ++unlocked;
            result = count;
        }
    }
    return result;
}

void UnlockableController::LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    Super::LoadSaveDataWrapper(loaded);
    if (!State()) return;
    // Only sets flags and never clears one. Saved names without a listed item are skipped here but
    // stay in the list.
    for (const std::string& name : State()->unlocks)
        if (Unlockable* item = Find(name)) item->SetUnlocked(true);
}

// Appends newly unlocked names before the base class produces the save data; names already stored
// keep their place and are not added twice.
std::optional<std::string> UnlockableController::GetSaveData() {
    if (UnlockablesSaveData* d = State()) {
        for (const auto& ref : unlockables) {
            const Unlockable* item = ref.Get();
            if (item && item->IsUnlocked() &&
                std::find(d->unlocks.begin(), d->unlocks.end(), item->nameInternal) == d->unlocks.end())
                d->unlocks.push_back(item->nameInternal);
        }
    }
    return Super::GetSaveData();
}
