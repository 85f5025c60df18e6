/*
 * Forwards the bool given to Handle() to OnTrue() or OnFalse(), each invoking its own event, while
 * Reflect() registers both events and the three methods by name.
 */
#pragma once
// Turns a bool into one of two designer-wired events.
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

class BooleanEventHandler : public engine::Component {
    ENGINE_TYPE(BooleanEventHandler, engine::Component)
public:
    engine::SceneEvent<> onTrue;
    engine::SceneEvent<> onFalse;

    void Handle(bool value) { value ? OnTrue() : OnFalse(); }
    void OnTrue() { onTrue.Invoke(); }
    void OnFalse() { onFalse.Invoke(); }

    void Reflect(engine::Reflector& r) override {
        // The base class reflects its own members before the ones added here.
        Super::Reflect(r);
        r.Field("onTrue", onTrue);
        r.Field("onFalse", onFalse);
        r.Method("Handle", &BooleanEventHandler::Handle);
        r.Method("OnTrue", &BooleanEventHandler::OnTrue);
        r.Method("OnFalse", &BooleanEventHandler::OnFalse);
    }
};
