#pragma once
// The ship skins in menu order and which one is selected. Each skin gives the ship its model, the
// unlockable that unlocks it (none: always available), its three upgrades, the power-ups it adds to the
// drops and its fire pattern. The selection is saved as an index into the list.
#include <cstdint>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "src/game/player/PlayerShip.h"
#include "src/game/player/PowerUpData.h"
#include "src/game/player/ShootingDirection.h"
#include "src/game/progression/AssetSaveHandler.h"
#include "src/game/progression/PlayerSkinsSaveData.h"
#include "src/game/progression/Unlockable.h"
#include "src/game/progression/Upgrade.h"

struct PlayerSkin {
    engine::TemplateRef<PlayerShip> shipTemplate;
    engine::Ref<Unlockable> unlock;
    engine::Ref<Upgrade> attackSpeed;
    engine::Ref<Upgrade> bulletDamage;
    engine::Ref<Upgrade> extraLives;
    std::vector<PowerUpData> powerUpThatCanDrop;
    std::vector<PowerUpLevel> firePattern;

    bool IsUnlocked() const { return !unlock || unlock->IsUnlocked(); }

    void Reflect(engine::Reflector& r) {
        r.Field("template", shipTemplate);
        r.Field("unlock", unlock);
        r.Field("attackSpeed", attackSpeed);
        r.Field("bulletDamage", bulletDamage);
        r.Field("extraLives", extraLives);
        r.Field("powerUpThatCanDrop", powerUpThatCanDrop);
        r.Field("firePattern", firePattern);
    }
};

using PlayerSkinsControllerBase = game::AssetSaveHandler<PlayerSkinsSaveData>;

class PlayerSkinsController : public PlayerSkinsControllerBase {
    ENGINE_TYPE(PlayerSkinsController, PlayerSkinsControllerBase)
public:
    std::vector<PlayerSkin> playerSkins;

    // The skins controller loaded last (none before one is loaded, or once it is gone).
    static PlayerSkinsController* Instance();

    std::string SaveDataKey() const override { return "PlayerSkins"; }
    int32_t SaveDataVersion() const override { return 0; }

    // The selected skin's index, always within the list (0 without state or skins).
    int32_t CurrentSkin() const;
    // Selects a skin; an index outside the list, or a call before the selection is loaded, is refused
    // (false, logged).
    bool SetCurrentSkin(int32_t index);
    // The selected skin's ship template (unset without skins).
    engine::TemplateRef<PlayerShip> SelectedSkin() const;
    // The skin at index, or none outside the list.
    const PlayerSkin* GetSkin(int32_t index) const;
    // Index of the first skin that the unlockable unlocks, or -1.
    int32_t GetSkinIndexFromUnlockable(const Unlockable* unlockable) const;

    // The values of a skin's upgrades (0 for a skin or upgrade that is missing).
    float GetShipAttackSpeed(int32_t skinIndex) const;
    float GetShipBulletDamage(int32_t skinIndex) const;
    // The lives the ship starts with: the extra-lives value rounded half to even, plus 1.
    int32_t GetExtraLives(int32_t skinIndex) const;
    // Empty for a skin that is missing.
    const std::vector<PowerUpLevel>& GetFirePattern(int32_t skinIndex) const;
    const std::vector<PowerUpData>& GetDroppablePowerUps(int32_t skinIndex) const;
    // bulletDamage, attackSpeed, extraLives: the upgrade menu's order (unset upgrades left out).
    std::vector<Upgrade*> GetUpgrades(int32_t skinIndex) const;

    // Fresh state with one record per skin.
    void CreateNewSaveData() override;
    // A stored selection outside the list goes back to the first skin.
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("playerSkins", playerSkins);
    }
};
