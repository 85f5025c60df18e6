#pragma once
// The HUD's power-up panel. For now it keeps one record per kind (a kind collected again takes the new
// times) and the names it was asked to show; icons and captions come with the HUD.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/PowerUpTimerData.h"

class UI_PowerUpTimers : public engine::Component {
    ENGINE_TYPE(UI_PowerUpTimers, engine::Component)
public:
    static engine::Ref<UI_PowerUpTimers> instance;

    void RegisterNewTimer(const PowerUpTimerData& data);

    const std::vector<PowerUpTimerData>& Timers() const { return timers; }
    const std::vector<std::string>& Captions() const { return captions; }

    void Awake() override { instance = this; }

private:
    std::vector<PowerUpTimerData> timers;
    std::vector<std::string> captions;
};
