#pragma once
// The base of effects that react to queued hits: `control` is what plays the effect (a particle system, an
// animator, ...), `effectTransform` where it plays (the control's own transform unless set). Derived
// effects say what a queued `TInfo` does. Generic, so it has no content name of its own: each derived
// effect registers itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

template <class TControl, class TInfo>
class EffectStarter : public engine::Component {
public:
    engine::Ref<TControl> control;
    engine::Ref<engine::SceneObject> effectTransform;

    virtual void Queue(const TInfo& info) = 0;

    void Awake() override {
        if (TControl* c = control.Get(); c && !effectTransform) effectTransform = &c->GetGameObject();
    }
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r.Field("control", control);
        r.Field("effectTransform", effectTransform);
    }
};
