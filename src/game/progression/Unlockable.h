#pragma once
// One item that won levels unlock: a ship skin or a power-up. Locked again whenever the asset is loaded;
// the unlockable controller's save data marks it unlocked.
#include <string>

#include "engine/content/DataAsset.h"
#include "src/game/player/PowerUpType.h"

class Unlockable : public engine::DataAsset {
    ENGINE_TYPE(Unlockable, engine::DataAsset)
public:
    std::string displayName;
    // Atlas name of the picture shown to the player.
    std::string visualSprite;
    // Unique key in the save data.
    std::string nameInternal;
    bool isShipUnlock = false;
    // The power-up it unlocks, when it is not a ship.
    PowerUpType powerUpType = PowerUpType::MultiShot;

    bool IsUnlocked() const { return isUnlocked; }
    void SetUnlocked(bool unlocked) { isUnlocked = unlocked; }

    void OnEnable() override { isUnlocked = false; }
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("displayName", displayName);
        r.Field("visualSprite", visualSprite);
        r.Field("nameInternal", nameInternal);
        r.Field("isShipUnlock", isShipUnlock);
        r.Field("powerUpType", powerUpType);
    }

private:
    bool isUnlocked = false;
};
