#pragma once
// The blast a rocket shot leaves: optionally grows in with an overshoot, stays `stayDuration` seconds,
// then goes (shrinking out when tweened). A stay of 0 keeps it until its scene ends.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class Explosion : public engine::Component {
    ENGINE_TYPE(Explosion, engine::Component)
public:
    engine::Vector3 finalScale{1.0f};
    bool dontTween = true;
    float tweenDuration = 0.2f;
    float stayDuration = 0.5f;
    float hideDuration = 0.1f;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("finalScale", finalScale);
        r.Field("dontTween", dontTween);
        r.Field("tweenDuration", tweenDuration);
        r.Field("stayDuration", stayDuration);
        r.Field("hideDuration", hideDuration);
    }
    void Start() override;
    void Update() override;

private:
    bool hiding = false;
};
