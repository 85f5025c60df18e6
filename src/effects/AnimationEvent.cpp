/*
 * Publishes the relay methods to content by name and implements closing.
 */
#include "src/effects/AnimationEvent.h"

#include "engine/core/SceneObject.h"

ENGINE_REGISTER_TYPE(AnimationEvent)

void AnimationEvent::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("onClose", onClose);
    r.Field("eventA", eventA);
    r.Field("eventB", eventB);
    r.Field("eventC", eventC);
    r.Field("eventD", eventD);
    r.Method("EventA", &AnimationEvent::EventA);
    r.Method("EventB", &AnimationEvent::EventB);
    r.Method("EventC", &AnimationEvent::EventC);
    r.Method("EventD", &AnimationEvent::EventD);
    r.Method("Close", &AnimationEvent::Close);
}

void AnimationEvent::Close() {
    // Listeners run before Close deactivates the object, and it is deactivated afterwards even if
    // one of them has just shown it.
    onClose.Invoke();
    GetGameObject().SetActive(false);
}
