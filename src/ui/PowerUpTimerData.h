#pragma once
// One running power-up as the HUD shows it: its kind, when it was collected and when it ends (engine
// times, s), its name, and the icon the panel made for it.
#include <string>

#include "engine/core/Ref.h"
#include "src/game/player/PowerUpType.h"
#include "src/ui/UI_PowerUpTimeIcon.h"

struct PowerUpTimerData {
    PowerUpType powerUpId = PowerUpType::MultiShot;
    float startTime = 0;
    float endTime = 0;
    engine::Ref<UI_PowerUpTimeIcon> timerIcon;
    std::string displayName;
};
