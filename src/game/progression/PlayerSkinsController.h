#pragma once
// The ship skins and the selected one. Each skin gives the ship its model, its three upgrades, the
// power-ups it adds to the drops and its fire pattern. Saving the selection comes with the skins screen.
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "src/game/player/PlayerShip.h"
#include "src/game/player/PowerUpData.h"
#include "src/game/player/ShootingDirection.h"
#include "src/game/progression/Upgrade.h"

struct PlayerSkin {
    engine::TemplateRef<PlayerShip> shipTemplate;
    engine::Ref<Upgrade> attackSpeed;
    engine::Ref<Upgrade> bulletDamage;
    engine::Ref<Upgrade> extraLives;
    std::vector<PowerUpData> powerUpThatCanDrop;
    std::vector<PowerUpLevel> firePattern;

    void Reflect(engine::Reflector& r) {
        r.Field("template", shipTemplate);
        r.Field("attackSpeed", attackSpeed);
        r.Field("bulletDamage", bulletDamage);
        r.Field("extraLives", extraLives);
        r.Field("powerUpThatCanDrop", powerUpThatCanDrop);
        r.Field("firePattern", firePattern);
    }
};

class PlayerSkinsController : public engine::DataAsset {
    ENGINE_TYPE(PlayerSkinsController, engine::DataAsset)
public:
    std::vector<PlayerSkin> playerSkins;
    int currentSkin = 0;

    // The selected skin; none when the list is empty (an index out of range selects the first).
    const PlayerSkin* CurrentSkin() const;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("playerSkins", playerSkins);
        r.Field("currentSkin", currentSkin);
    }
};
