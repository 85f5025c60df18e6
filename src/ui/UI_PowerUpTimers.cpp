#include "src/ui/UI_PowerUpTimers.h"

ENGINE_REGISTER_TYPE(UI_PowerUpTimers)

engine::Ref<UI_PowerUpTimers> UI_PowerUpTimers::instance;

void UI_PowerUpTimers::RegisterNewTimer(const PowerUpTimerData& data) {
    captions.push_back(data.displayName);
    for (PowerUpTimerData& timer : timers) {
        if (timer.powerUpId == data.powerUpId) {
            timer.startTime = data.startTime;
            timer.endTime = data.endTime;
            return;
        }
    }
    timers.push_back(data);
}

void UI_PowerUpTimers::Hide() {
    shown = false;
    if (engine::SceneObject* panel = holder.Get()) panel->SetActive(false);
}
