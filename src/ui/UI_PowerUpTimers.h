#pragma once
// The HUD's power-up panel. For now it keeps one record per kind (a kind collected again takes the new
// times), the names it was asked to show and whether it is shown; icons and captions come with the HUD.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/ui/PowerUpTimerData.h"

class UI_PowerUpTimers : public engine::Component {
    ENGINE_TYPE(UI_PowerUpTimers, engine::Component)
public:
    static engine::Ref<UI_PowerUpTimers> instance;

    // The panel's visible part (optional): hidden with the panel.
    engine::Ref<engine::SceneObject> holder;

    void RegisterNewTimer(const PowerUpTimerData& data);
    // The whole panel goes (the ship's death, the end sequence).
    void Hide();
    bool IsShown() const { return shown; }

    const std::vector<PowerUpTimerData>& Timers() const { return timers; }
    const std::vector<std::string>& Captions() const { return captions; }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("holder", holder);
    }
    void Awake() override { instance = this; }

private:
    std::vector<PowerUpTimerData> timers;
    std::vector<std::string> captions;
    bool shown = true;
};
