/*
 * Decides for each request whether an item drops and of which kind, and passes collected kinds on
 * to the ship. FinalizePowerUps merges the base and skin lists into a map by kind and a flat list
 * of its keys; a roll picks from the flat list and reads the entry from the map. AddPowerUp
 * therefore has to come before FinalizePowerUps, and that before the first roll, or nothing can
 * drop. Start may arm one forced kind, which the next roll uses up.
 */
#include "src/game/player/PowerUpController.h"

#include "engine/platform/Random.h"
#include "src/core/DevLog.h"
#include "src/game/player/PlayerController.h"
#include "src/game/progression/ProgressionLink.h"

ENGINE_REGISTER_TYPE(PowerUpController)

engine::Ref<PowerUpController> PowerUpController::instance;

namespace {
constexpr const char* CATEGORY = "PowerUp";
// A kind unlocked this recently (progress towards the next unlock at most this) is forced on the first drop.
constexpr float FORCED_DROP_PROGRESS = 0.5f;
}  // namespace

void PowerUpController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("baseChance", baseChance);
    r.Field("failIncrement", failIncrement);
    r.Field("basePowerUpDatas", basePowerUpDatas);
}

void PowerUpController::Awake() {
    instance = this;
    // A death in the same frame as the start already rolls against the base chance.
    currentPowerUpDropChance = baseChance;
}

void PowerUpController::Start() {
    currentPowerUpDropChance = baseChance;
    if (!ProgressionLink::lastUnlock) return;
    const std::optional<ProgressionLink::LastUnlock> last = ProgressionLink::lastUnlock();
    // Without a progress hook the value is 0, which passes the test below, so the last unlocked
    // kind is still forced.
    const float progress = ProgressionLink::unlockProgress ? ProgressionLink::unlockProgress() : 0.0f;
    if (last && !last->isShipUnlock && progress <= FORCED_DROP_PROGRESS) {
        haveForcePowerUp = true;
        forcePowerUpSpawn = last->powerUpType;
    }
}

// Takes effect in drops only at the next FinalizePowerUps, which reads this list but does not
// clear it.
void PowerUpController::AddPowerUp(const PowerUpData& data) {
    extraPowerUps.push_back(data);
}

void PowerUpController::FinalizePowerUps() {
    finalPowerUpList.clear();
    for (const PowerUpData& data : basePowerUpDatas) {
        if (data.isUnique || !ProgressionLink::IsUnlocked(data.unlockable)) continue;
        if (!finalPowerUpList.emplace(data.powerUpType, data).second)
            DevLog::LogWarning(this, CATEGORY,
                               "the base list names a power-up kind twice; the first is kept");
    }
    // Skin kinds are tested neither for isUnique nor for their unlockable: being added is enough.
    for (const PowerUpData& data : extraPowerUps) {
        // A skin must not add a kind the base list already gives; the base entry is kept.
        if (!finalPowerUpList.emplace(data.powerUpType, data).second)
            DevLog::LogWarning(this, CATEGORY, "the skin adds a power-up kind the match already has");
    }
    // The map can't be indexed by number, so its keys are copied to give each kind the same chance
    // in the draw.
    finalPowerUpTypes.clear();
    for (const auto& entry : finalPowerUpList)
        finalPowerUpTypes.push_back(entry.first);
}

PowerUp* PowerUpController::TrySpawnPowerUp(const engine::Vector3& position) {
    ++spawnRequests;
    const float r = engine::Random::Value();
    // With a base of 10 and an increment of 5, a value of 0.12 gives 12 and misses, raising the
    // chance to 15; the same value would then hit. A forced kind passes whatever the value.
    if (r * 100.0f > float(currentPowerUpDropChance) && !haveForcePowerUp) {
        currentPowerUpDropChance += failIncrement;
        return nullptr;
    }
    // Reset before the kind is known, so a hit that ends without an item also loses the chance
    // built up so far.
    currentPowerUpDropChance = baseChance;
    const int count = int(finalPowerUpTypes.size());
    const int index = count > 0 ? engine::Random::Range(0, count) : 0;
    PowerUpType kind;
    if (haveForcePowerUp) {
        // Cleared before the lookup, so a forced kind that turns out not to be in the list is not
        // tried again.
        haveForcePowerUp = false;
        kind = forcePowerUpSpawn;
    } else if (count > 0) {
        kind = finalPowerUpTypes[size_t(index)];
    } else {
        return nullptr;
    }
    const auto found = finalPowerUpList.find(kind);
    // A forced kind this match cannot drop: nothing drops, the chance stays reset.
    if (found == finalPowerUpList.end()) return nullptr;
    const PowerUpData& data = found->second;
    if (!data.itemTemplate.IsSet()) {
        DevLog::LogError(this, CATEGORY, "the power-up '" + data.powerUpDisplayName + "' has no template");
        return nullptr;
    }
    PowerUp* item = data.itemTemplate.Instantiate(position, engine::Quat::Identity());
    if (!item) return nullptr;
    item->GetGameObject().SetActive(true);
    item->id = kind;
    // Needed before the item's first Update: its end times begin at 0, and it would count as
    // expired at once.
    item->Initialize(0);
    return item;
}

void PowerUpController::GainPowerUp(PowerUpType type) {
    PlayerController* ship = PlayerController::i.Get();
    const PowerUpData* data = nullptr;
    // This match's entry goes first so that a skin's own duration counts; the wider search covers
    // kinds outside the drop list. An unknown kind or a missing ship grants nothing.
    if (const auto found = finalPowerUpList.find(type); found != finalPowerUpList.end())
        data = &found->second;
    else
        data = FindPowerUpData(type);
    if (ship && data) ship->UnlockPowerUp(data->powerUpType, data->duration);
}

std::string PowerUpController::GetPowerUpSprite(PowerUpType type) const {
    if (const auto found = finalPowerUpList.find(type); found != finalPowerUpList.end())
        return found->second.powerUpSprite;
    const PowerUpData* base = ManualFindPowerUpData(type);
    return base ? base->powerUpSprite : std::string();
}

// The pointer leads into the vector itself, so it must not be kept across a change to
// basePowerUpDatas.
const PowerUpData* PowerUpController::ManualFindPowerUpData(PowerUpType type) const {
    for (const PowerUpData& data : basePowerUpDatas)
        if (data.powerUpType == type) return &data;
    return nullptr;
}

// The order is the reverse of GainPowerUp's: for a unique base kind that the skin also adds, this
// returns the base entry while the match list holds the skin's.
const PowerUpData* PowerUpController::FindPowerUpData(PowerUpType type) const {
    if (const PowerUpData* base = ManualFindPowerUpData(type)) return base;
    if (const auto found = finalPowerUpList.find(type); found != finalPowerUpList.end())
        return &found->second;
    for (const PowerUpData& data : extraPowerUps)
        if (data.powerUpType == type) return &data;
    return nullptr;
}
