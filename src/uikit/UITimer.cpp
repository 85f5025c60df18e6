/*
 * Stores each written value before invoking onLerpChange, so a listener that reads back sees it;
 * setting both values sends two reports.
 */
#include "src/uikit/UITimer.h"

#include "engine/math/Mathf.h"

ENGINE_REGISTER_TYPE(UITimer)

void UITimer::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("max", max);
    r.Field("current", current);
    r.Field("onLerpChange", onLerpChange);
    r.Method("SetMax", &UITimer::SetMax);
    r.Method("SetCurrent", &UITimer::SetCurrent);
}

void UITimer::SetMax(float value) {
    max = value;
    onLerpChange.Invoke(LerpValue());
}

void UITimer::SetCurrent(float value) {
    current = value;
    onLerpChange.Invoke(LerpValue());
}

float UITimer::LerpValue() const {
    // A current of 5 with a max of 20 gives 0.25.
    return engine::Mathf::InverseLerp(0, max, current);
}
