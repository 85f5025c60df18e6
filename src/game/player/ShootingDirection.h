#pragma once
// The data of a shooting pattern: a level is a list of shot directions, each leaving every gun socket at
// an offset (in the socket's axes) and an angle about the socket's up axis (0 = the socket's forward).
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/math/Math.h"

struct Direction {
    engine::Vector3 offset{0.0f};
    float angle = 0;

    void Reflect(engine::Reflector& r) {
        r.Field("offset", offset);
        r.Field("angle", angle);
    }
};

struct PowerUpLevel {
    std::vector<Direction> directions;

    void Reflect(engine::Reflector& r) { r.Field("directions", directions); }
};
