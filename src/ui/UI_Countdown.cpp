#include "src/ui/UI_Countdown.h"

#include "engine/core/Time.h"

ENGINE_REGISTER_TYPE(UI_Countdown)

void UI_Countdown::Open(float seconds) {
    duration = seconds;
    shown = seconds > 0;
}

void UI_Countdown::Update() {
    if (!shown) return;
    duration -= engine::Time::DeltaTime();
    if (duration <= 0) shown = false;
}
