#pragma once
// The level's wave spawner. Only the health multiplier that enemies read when they start is built so far;
// the waves themselves come with the spawner's own work. Until the level progression asset exists, the
// number of completed levels is a designer-set field.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Spawner : public engine::Component {
    ENGINE_TYPE(Spawner, engine::Component)
public:
    // The spawner of the loaded level; empty once it is gone.
    static engine::Ref<Spawner> i;

    // Health growth of enemies per completed level.
    float multiplier = 0;
    // Stands in for the progression's completed levels.
    int32_t levelsCompleted = 0;

    // multiplier x completed levels + 1: enemies multiply their maxHealth by it.
    float GetMultiplier() const { return multiplier * float(levelsCompleted) + 1.0f; }
    // The running spawner's multiplier, or 1 without a spawner.
    static float CurrentMultiplier() {
        const Spawner* spawner = i.Get();
        return spawner ? spawner->GetMultiplier() : 1.0f;
    }

    // The end sequence stops the waves.
    void StopSpawning() { stopped = true; }
    bool IsStopped() const { return stopped; }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("multiplier", multiplier);
        r.Field("levelsCompleted", levelsCompleted);
    }
    void Awake() override { i = this; }

private:
    bool stopped = false;
};
