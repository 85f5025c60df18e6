#pragma once
// The match's power-up drops. The kinds that may drop are the designer's base list (those unlocked, not
// unique) plus the kinds the ship's skin adds, each type once. Every enemy death rolls against a chance
// that grows by `failIncrement` with each miss and falls back to `baseChance` after a drop; a power-up
// kind unlocked just before this match is forced on the first roll.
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

    // ---- designer-set ----
    // Percent chance of a roll after a drop and at the start.
    int baseChance = 10;
    // Percent added after each miss.
    int failIncrement = 5;
    // Every kind the game knows.
    std::vector<PowerUpData> basePowerUpDatas;

    // ---- run time ----
    // Kinds added by the ship's skin.
    std::vector<PowerUpData> extraPowerUps;
    int currentPowerUpDropChance = 0;
    std::map<PowerUpType, PowerUpData> finalPowerUpList;
    std::vector<PowerUpType> finalPowerUpTypes;
    bool haveForcePowerUp = false;
    PowerUpType forcePowerUpSpawn = PowerUpType::MultiShot;

    // Appends a kind of the ship's skin.
    void AddPowerUp(const PowerUpData& data);
    // Builds the match's list: the base kinds that are unlocked and not unique, then the skin's kinds;
    // a type already in the list keeps its first entry.
    void FinalizePowerUps();
    // A dying enemy's roll for a drop at `position`; the dropped item is returned (none for no drop).
    PowerUp* TrySpawnPowerUp(const engine::Vector3& position);
    // A collected item: the ship starts the kind with its duration.
    void GainPowerUp(PowerUpType type);
    // The HUD icon: from this match's list, else from the base list; empty when neither has the kind.
    std::string GetPowerUpSprite(PowerUpType type) const;
    // The first base entry of that type, or none.
    const PowerUpData* ManualFindPowerUpData(PowerUpType type) const;
    // The base entry, else this match's entry (a skin's own kind), else the skin's additions; none when no
    // list knows the kind.
    const PowerUpData* FindPowerUpData(PowerUpType type) const;
    // Rolls asked for in this match.
    int SpawnRequests() const { return spawnRequests; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Start() override;

private:
    int spawnRequests = 0;
};
