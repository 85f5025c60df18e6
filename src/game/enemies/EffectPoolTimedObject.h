#pragma once
// The component on every pooled effect: once animated it waits its lifetime (scaled game time) and returns
// itself to the pool that handed it out. Animating again restarts the wait from zero.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class EffectPool;

class EffectPoolTimedObject : public engine::Component {
    ENGINE_TYPE(EffectPoolTimedObject, engine::Component)
public:
    float time = 3;
    // The pool that handed it out; set on every hand-out.
    engine::Ref<EffectPool> parent;
    // The lifetime routine now running, if any.
    engine::RoutineHandle isAnimating;

    virtual void Animate();
    virtual void Animate(float seconds);
    // Back to its pool (logged and ignored when no pool handed it out).
    virtual void Release();
    bool IsAnimating() const { return !isAnimating.IsNull(); }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("time", time);
        r.Method("Animate", static_cast<void (EffectPoolTimedObject::*)()>(&EffectPoolTimedObject::Animate));
    }
    // Hiding the object ends the routine with it.
    void OnDisable() override { isAnimating = {}; }

protected:
    engine::Routine ReleaseAfter(float seconds);
};
