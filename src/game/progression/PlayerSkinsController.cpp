/*
 * Answers which ship skin is selected and what each skin offers: its template, upgrade values,
 * fire pattern and droppable power-ups. The selection is an index in the save state, while the
 * skins themselves are the asset's playerSkins list. Lookups by index go through GetSkin, whose
 * nullptr for an index out of range becomes a neutral result such as 0 or an empty list.
 * Reordering playerSkins therefore changes what a saved index means.
 */
#include "src/game/progression/PlayerSkinsController.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(PlayerSkinsController)

namespace {
engine::Ref<PlayerSkinsController>& Loaded() {
    static engine::Ref<PlayerSkinsController> loaded;
    return loaded;
}
}  // namespace

PlayerSkinsController* PlayerSkinsController::Instance() {
    return Loaded().Get();
}

void PlayerSkinsController::OnEnable() {
    Super::OnEnable();
    Loaded() = this;
}

// Without a state, or with an index the list no longer holds, this reads as 0. An empty list gives
// 0 too, so callers still need to check what GetSkin returns.
int32_t PlayerSkinsController::CurrentSkin() const {
    const int32_t index = State() ? State()->currentSkin : 0;
    return GetSkin(index) ? index : 0;
}

bool PlayerSkinsController::SetCurrentSkin(int32_t index) {
    if (!GetSkin(index)) {
        DevLog::LogError(this, "PlayerSkins", "There is no skin " + std::to_string(index));
        return false;
    }
    if (!State()) {
        DevLog::LogError(this, "PlayerSkins", "The selection is not loaded yet");
        return false;
    }
    // Changes the state in memory only; the base handler always reports itself dirty, so the next
    // save writes it.
    State()->currentSkin = index;
    return true;
}

engine::TemplateRef<PlayerShip> PlayerSkinsController::SelectedSkin() const {
    const PlayerSkin* skin = GetSkin(CurrentSkin());
    return skin ? skin->shipTemplate : engine::TemplateRef<PlayerShip>();
}

const PlayerSkin* PlayerSkinsController::GetSkin(int32_t index) const {
    if (index < 0 || size_t(index) >= playerSkins.size()) return nullptr;
    return &playerSkins[size_t(index)];
}

// The first skin that uses the unlockable wins; null or an unused one gives -1.
int32_t PlayerSkinsController::GetSkinIndexFromUnlockable(const Unlockable* unlockable) const {
    for (size_t k = 0; k < playerSkins.size(); ++k)
        if (unlockable && playerSkins[k].unlock.Get() == unlockable) return int32_t(k);
    return -1;
}

float PlayerSkinsController::GetShipAttackSpeed(int32_t skinIndex) const {
    const PlayerSkin* skin = GetSkin(skinIndex);
    const Upgrade* upgrade = skin ? skin->attackSpeed.Get() : nullptr;
    return upgrade ? upgrade->Value() : 0.0f;
}

float PlayerSkinsController::GetShipBulletDamage(int32_t skinIndex) const {
    const PlayerSkin* skin = GetSkin(skinIndex);
    const Upgrade* upgrade = skin ? skin->bulletDamage.Get() : nullptr;
    return upgrade ? upgrade->Value() : 0.0f;
}

int32_t PlayerSkinsController::GetExtraLives(int32_t skinIndex) const {
    const PlayerSkin* skin = GetSkin(skinIndex);
    const Upgrade* upgrade = skin ? skin->extraLives.Get() : nullptr;
    // The ship's own life is added to the rounded upgrade value: 2 gives 3, and a skin without the
    // upgrade gives 1.
    return int32_t(engine::Mathf::RoundToInt(upgrade ? upgrade->Value() : 0.0f)) + 1;
}

const std::vector<PowerUpLevel>& PlayerSkinsController::GetFirePattern(int32_t skinIndex) const {
    // Static, so the returned reference stays valid when there is no such skin.
    static const std::vector<PowerUpLevel> none;
    const PlayerSkin* skin = GetSkin(skinIndex);
    return skin ? skin->firePattern : none;
}

const std::vector<PowerUpData>& PlayerSkinsController::GetDroppablePowerUps(int32_t skinIndex) const {
    static const std::vector<PowerUpData> none;
    const PlayerSkin* skin = GetSkin(skinIndex);
    return skin ? skin->powerUpThatCanDrop : none;
}

// Bullet damage, attack speed, extra lives, in that order. Unset upgrades are left out, so a
// position in the list does not identify the kind of upgrade.
std::vector<Upgrade*> PlayerSkinsController::GetUpgrades(int32_t skinIndex) const {
    std::vector<Upgrade*> list;
    if (const PlayerSkin* skin = GetSkin(skinIndex))
        for (const engine::Ref<Upgrade>* ref : {&skin->bulletDamage, &skin->attackSpeed, &skin->extraLives})
            if (Upgrade* upgrade = ref->Get()) list.push_back(upgrade);
    return list;
}

void PlayerSkinsController::CreateNewSaveData() {
    // The base call has to come first: it creates the state that the next line fills with one
    // default upgrade entry per skin.
    Super::CreateNewSaveData();
    State()->upgradeLevel.assign(playerSkins.size(), PlayerUpgradeData{});
}

void PlayerSkinsController::LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    Super::LoadSaveDataWrapper(loaded);
    PlayerSkinsSaveData* state = State();
    // An index the list no longer holds falls back to the first skin in the state itself, so the
    // next save stores the corrected value.
    if (state && !GetSkin(state->currentSkin)) state->currentSkin = 0;
}
