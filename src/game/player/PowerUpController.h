#pragma once
// The match's power-up kinds: the designer's base list plus the kinds the ship's skin adds, merged into the
// list of kinds that may drop in this match. Dropping and collecting items is not built yet: a drop request
// is only counted.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "src/game/player/PowerUpData.h"

class PowerUpController : public engine::Component {
    ENGINE_TYPE(PowerUpController, engine::Component)
public:
    static engine::Ref<PowerUpController> instance;

    // Designer-set: every kind the game knows.
    std::vector<PowerUpData> basePowerUpDatas;
    // Kinds added by the ship's skin.
    std::vector<PowerUpData> extraPowerUps;
    std::map<PowerUpType, PowerUpData> finalPowerUpList;
    std::vector<PowerUpType> finalPowerUpTypes;

    // Appends a kind of the ship's skin.
    void AddPowerUp(const PowerUpData& data);
    // Builds the match's list: the base kinds that are not unique, then the skin's kinds, each type once.
    void FinalizePowerUps();
    // The first base entry of that type, or none.
    const PowerUpData* ManualFindPowerUpData(PowerUpType type) const;
    // A dying enemy asks for a drop at `position`; counted only until drops exist.
    void TrySpawnPowerUp(const engine::Vector3& position);
    int SpawnRequests() const { return spawnRequests; }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("basePowerUpDatas", basePowerUpDatas);
    }
    void Awake() override { instance = this; }

private:
    int spawnRequests = 0;
};
