#pragma once
// The kinds of timed power-up (and the nuke). The numbers are what content and save data write.
#include <cstdint>

enum class PowerUpType : int32_t {
    MultiShot = 0,
    Flamethrower = 1,
    Nuke = 2,
    ExtraMagnet = 3,
    BackFire = 4,
    Piercing = 5,
    Rocket = 6,
};
