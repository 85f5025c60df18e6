/*
 * Drives an image's fill amount from a goal, either at once through Show or frame by frame through
 * the Approach routine. The integer overloads reduce to the float SetFill, whose result tells
 * SetFillAndText whether to refresh the text. currentGoal and currentLerp are shared with the
 * routine, which reads them afresh on each step.
 */
#include "src/uikit/Fillbar.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "src/uikit/RoutineState.h"
#include "src/util/Format.h"

ENGINE_REGISTER_TYPE(Fillbar)

void Fillbar::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("txtElement", txtElement);
    r.Field("bg", bg);
    r.Field("fill", fill);
    r.Field("animate", animate);
    r.Field("animSpeed", animSpeed);
    r.Field("format", format);
    r.Method("SetFormat", &Fillbar::SetFormat);
    r.Method("SetFill", &Fillbar::SetFillNow);
    r.Method("SetFillAnimated", &Fillbar::SetFillAnimated);
}

bool Fillbar::SetFill(float lerp, bool animateRequested) {
    if (animateRequested) {
        // The goal starts at -1, so a first animated request for 0 is not mistaken for a repeat.
        if (engine::Mathf::Approximately(lerp, currentGoal)) return false;
        currentGoal = lerp;
        if (animate) {
            // A running approach is kept and simply turns towards the new goal; a second routine
            // would move the fill twice per frame.
            if (!IsAnimating()) approach = StartRoutine(Approach());
            // An inactive bar runs no routine: it shows the goal at once instead of keeping a stale fill.
            if (!IsAnimating() && !engine::Mathf::Approximately(currentLerp, currentGoal)) Show(lerp);
            return true;
        }
    } else {
        currentGoal = lerp;
    }
    // Reached by immediate requests and by animated ones on a bar with animate off. Fill and goal
    // are now equal, which is what ends a running approach.
    Show(lerp);
    return true;
}

bool Fillbar::SetFill(uint32_t current, uint32_t max, bool animateRequested) {
    return SetFill(current, 0u, max, animateRequested);
}

bool Fillbar::SetFill(uint32_t current, uint32_t min, uint32_t max, bool animateRequested) {
    return SetFill(engine::Mathf::InverseLerp(static_cast<float>(min), static_cast<float>(max),
                                              static_cast<float>(current)),
                   animateRequested);
}

void Fillbar::SetFillAndText(uint32_t current, uint32_t max, bool animateRequested) {
    SetFillAndText(current, 0u, max, animateRequested);
}

void Fillbar::SetFillAndText(uint32_t current, uint32_t min, uint32_t max, bool animateRequested) {
    // False means an animated repeat of the same goal, and then the text is left alone too, even
    // if current and max differ but give the same fraction.
    if (!SetFill(current, min, max, animateRequested)) return;
    SetTextCore* text = txtElement.Get();
    if (!text) return;
    std::string out, error;
    // min shapes only the fill, never the text. A format that fails falls back to the plain
    // "current / max" form.
    if (!TryFormat(format, {current, max}, out, error)) TryFormat("{0} / {1}", {current, max}, out, error);
    text->SetTextNoFormat(out);
}

bool Fillbar::IsAnimating() const {
    return uikit::IsRoutineRunning(approach);
}

void Fillbar::OnDisable() {
    // The handle is checked first because the approach may have ended by itself, then cleared so
    // nothing later refers to the old routine.
    if (IsAnimating()) StopRoutine(approach);
    approach = {};
}

void Fillbar::Show(float lerp) {
    currentLerp = lerp;
    if (engine::ui::Image* image = fill.Get()) image->SetFillAmount(lerp);
}

engine::Routine Fillbar::Approach() {
    while (!engine::Mathf::Approximately(currentLerp, currentGoal)) {
        // The step scales with frame time: at speed 3, going from 0 to 1 takes about a third of a
        // second at any frame rate.
        currentLerp =
            engine::Mathf::MoveTowards(currentLerp, currentGoal, animSpeed * engine::Time::DeltaTime());
        if (engine::ui::Image* image = fill.Get()) image->SetFillAmount(currentLerp);
        co_await engine::NextFrame();
    }
}
