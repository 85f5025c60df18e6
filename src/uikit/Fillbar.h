#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "src/uikit/SetTextCore.h"

// A bar that shows 0..1 as the fill amount of an image, optionally approaching a new goal at animSpeed
// fill units per second, with an optional text of the current value and the maximum.
class Fillbar : public engine::Component {
    ENGINE_TYPE(Fillbar, engine::Component)

public:
    engine::Ref<SetTextCore> txtElement;
    engine::Ref<engine::ui::Image> bg;
    engine::Ref<engine::ui::Image> fill;
    bool animate = false;
    float animSpeed = 3;
    std::string format = "{0} / {1}";

    float CurrentGoal() const { return currentGoal; }
    float CurrentLerp() const { return currentLerp; }
    bool IsAnimating() const;

    void SetFormat(const std::string& value) { format = value; }

    // An animated request for the goal already set changes nothing and returns false. An animated request
    // on an animating bar starts the approach; anything else shows `lerp` at once (a running approach then
    // ends on its next step).
    bool SetFill(float lerp, bool animateRequested);
    bool SetFill(uint32_t current, uint32_t max, bool animateRequested);
    bool SetFill(uint32_t current, uint32_t min, uint32_t max, bool animateRequested);
    // The fill, and when it changed the text "current / max" in `format`.
    void SetFillAndText(uint32_t current, uint32_t max, bool animateRequested);
    void SetFillAndText(uint32_t current, uint32_t min, uint32_t max, bool animateRequested);

    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine Approach();
    void Show(float lerp);
    void SetFillNow(float lerp) { SetFill(lerp, false); }
    void SetFillAnimated(float lerp) { SetFill(lerp, true); }

    float currentGoal = -1;
    float currentLerp = -1;
    engine::RoutineHandle approach;
};
