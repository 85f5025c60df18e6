/*
 * Plays a scale pulse as a routine guarded by `isPulsing`. Pulse ignores calls while the flag is
 * set or the object is inactive; PulseRoutine sets the flag on entry and clears it at its end.
 */
#include "src/effects/PulseEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(PulseEffect)

void PulseEffect::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("animationSpeed", animationSpeed);
    r.Field("pulseCurve", pulseCurve);
    r.Field("animationScale", animationScale);
    r.Field("loop", loop);
    r.Field("isPulsing", isPulsing);
    r.Field("pulseOnEnable", pulseOnEnable);
    r.Method("Pulse", &PulseEffect::Pulse);
}

void PulseEffect::Pulse() {
    if (!GetGameObject().ActiveInHierarchy() || isPulsing) return;
    StartRoutine(PulseRoutine());
}

engine::Routine PulseEffect::PulseRoutine() {
    isPulsing = true;
    float t = 0;
    while (t < 1) {
        t += engine::Time::DeltaTime() * animationSpeed;
        // t has already advanced, so the last evaluation is at 1 or slightly past it. A curve
        // value of 0.5 with `animationScale` 0.2 gives a scale of 1.1.
        GetTransform().SetLocalScale(engine::Vector3(pulseCurve.Evaluate(t) * animationScale + 1));
        co_await engine::NextFrame();
    }
    isPulsing = false;
    // The flag must be cleared before this call, or Pulse would return at once and the loop would
    // end after one round.
    if (loop) Pulse();
}

void PulseEffect::OnEnable() {
    if (pulseOnEnable) Pulse();
}

void PulseEffect::OnDisable() {
    // The routine stops with the object; without this the flag would block every later Pulse.
    isPulsing = false;
}
