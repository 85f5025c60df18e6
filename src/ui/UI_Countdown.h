#pragma once
// The HUD countdown of the collection phase: opened with a duration, it counts down on scaled time and
// hides itself at 0. Minimal for now: it keeps the remaining time; the text comes with the HUD.
#include "engine/core/Component.h"

class UI_Countdown : public engine::Component {
    ENGINE_TYPE(UI_Countdown, engine::Component)
public:
    // Run time: the seconds left.
    float duration = 0;

    void Open(float seconds);
    bool IsShown() const { return shown; }

    void Update() override;

private:
    bool shown = false;
};
