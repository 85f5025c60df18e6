/*
 * Moves bought levels between the Upgrade assets and the stored dictionary, matching them by
 * internal name. Loading pushes stored levels into the assets, and saving pulls the current ones
 * back, so a purchase only has to change its asset. Empty references in the list are skipped
 * throughout.
 */
#include "src/game/progression/UpgradeController.h"

#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(UpgradeController)

namespace {
engine::Ref<UpgradeController>& Loaded() {
    static engine::Ref<UpgradeController> loaded;
    return loaded;
}
}  // namespace

UpgradeController* UpgradeController::Instance() {
    return Loaded().Get();
}

void UpgradeController::OnEnable() {
    Super::OnEnable();
    Loaded() = this;
}

Upgrade* UpgradeController::Find(const std::string& nameInternal) const {
    for (const auto& ref : upgrades)
        if (Upgrade* upgrade = ref.Get(); upgrade && upgrade->nameInternal == nameInternal) return upgrade;
    return nullptr;
}

void UpgradeController::CreateNewSaveData() {
    // The base call has to come first: the state is used below without a null check.
    Super::CreateNewSaveData();
    for (const auto& ref : upgrades) {
        const Upgrade* upgrade = ref.Get();
        if (!upgrade) continue;
        if (!State()->Add(upgrade->nameInternal, upgrade->Level()))
            DevLog::LogError(this, "Upgrade", "Two upgrades are named '" + upgrade->nameInternal + "'");
    }
}

std::optional<std::string> UpgradeController::GetSaveData() {
    // Refreshes the dictionary before the base class reads it; without this, levels bought since
    // loading would be missing from the save.
    if (UpgradeSaveData* state = State())
        for (const auto& ref : upgrades)
            if (const Upgrade* upgrade = ref.Get()) state->Set(upgrade->nameInternal, upgrade->Level());
    return Super::GetSaveData();
}

void UpgradeController::LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    Super::LoadSaveDataWrapper(loaded);
    UpgradeSaveData* state = State();
    if (!state) return;
    for (const auto& ref : upgrades) {
        Upgrade* upgrade = ref.Get();
        if (!upgrade) continue;
        // A stored 9 arrives as 4, since Initialize clamps. The pointer leads into the state's
        // vector, so it is used before anything is added.
        if (const int32_t* level = state->Find(upgrade->nameInternal))
            upgrade->Initialize(*level);
        else
            state->Add(upgrade->nameInternal, upgrade->Level());
    }
}
