#pragma once
// The HUD countdown of the collection phase. Opened with a duration, it hides the wave indicator and shows
// itself; every frame it writes the time left (the value before that frame's decrement) with its number
// format, then counts down on scaled time and hides itself at 0.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SetTextCore;

class UI_Countdown : public engine::Component {
    ENGINE_TYPE(UI_Countdown, engine::Component)
public:
    engine::Ref<SetTextCore> text;
    // A number format: "F" is fixed point with two decimals.
    std::string format = "F";

    // Run time: the seconds left.
    float duration = 0;

    void Open(float seconds);
    bool IsShown() const { return shown; }

    void Reflect(engine::Reflector& r) override;
    void Update() override;

private:
    void SetShown(bool value);

    bool shown = false;
};
