#pragma once
// Pulses its object's scale once (or in a loop) along a curve: each frame t grows by frame time times
// `animationSpeed` and the local scale is 1 + pulseCurve(t) * animationScale on every axis, until t
// reaches 1. Hiding the object ends the pulse and clears `isPulsing`, so the next Pulse starts again.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"

class PulseEffect : public engine::Component {
    ENGINE_TYPE(PulseEffect, engine::Component)
public:
    float animationSpeed = 1;
    engine::AnimationCurve pulseCurve;
    float animationScale = 1;
    bool loop = false;
    bool isPulsing = false;
    // Starts pulsing when the object is shown (pick-ups, banners).
    bool pulseOnEnable = false;

    void Pulse();

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine PulseRoutine();
};
