#pragma once
// One kind of power-up as the designer lists it: how long its effect lasts and the name shown when it is
// collected.
#include <string>

#include "engine/core/Reflect.h"
#include "src/game/player/PowerUpType.h"

struct PowerUpData {
    // Never part of the common drop list (a skin's own kind).
    bool isUnique = false;
    PowerUpType powerUpType = PowerUpType::MultiShot;
    float duration = 0;
    std::string powerUpDisplayName;

    void Reflect(engine::Reflector& r) {
        r.Field("isUnique", isUnique);
        r.Field("powerUpType", powerUpType);
        r.Field("duration", duration);
        r.Field("powerUpDisplayName", powerUpDisplayName);
    }
};
