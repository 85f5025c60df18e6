#pragma once
// One running power-up as the HUD shows it: its kind, when it was collected and when it ends (engine
// times, s), and its name.
#include <string>

#include "src/game/player/PowerUpType.h"

struct PowerUpTimerData {
    PowerUpType powerUpId = PowerUpType::MultiShot;
    float startTime = 0;
    float endTime = 0;
    std::string displayName;
};
