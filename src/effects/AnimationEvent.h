#pragma once
// Relays calls from animation clips or buttons to designer-wired events: EventA to EventD fire their
// event; Close fires `onClose` and hides the object (a panel that animates out, then closes).
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

class AnimationEvent : public engine::Component {
    ENGINE_TYPE(AnimationEvent, engine::Component)
public:
    engine::SceneEvent<> onClose;
    engine::SceneEvent<> eventA;
    engine::SceneEvent<> eventB;
    engine::SceneEvent<> eventC;
    engine::SceneEvent<> eventD;

    void EventA() { eventA.Invoke(); }
    void EventB() { eventB.Invoke(); }
    void EventC() { eventC.Invoke(); }
    void EventD() { eventD.Invoke(); }
    void Close();

    void Reflect(engine::Reflector& r) override;
};
