/*
 * Sends one of two stored colours to an event as soon as it is asked. No active state is kept, so
 * repeating a call with the same value fires the event again.
 */
#pragma once
// Fires `onSetColor` with one of two colours (a button's active and inactive look, a banner's tint).
#include "engine/core/Component.h"
#include "src/util/TypedEvents.h"

class SetColor : public engine::Component {
    ENGINE_TYPE(SetColor, engine::Component)
public:
    ColorEvent onSetColor;
    engine::Color colorActive = engine::Color::White();
    engine::Color colorInactive = engine::Color::Gray();

    void SetActive(bool active) { active ? SetActive() : SetInactive(); }
    void SetActive() { onSetColor.Invoke(colorActive); }
    void SetInactive() { onSetColor.Invoke(colorInactive); }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("onSetColor", onSetColor);
        r.Field("colorActive", colorActive);
        r.Field("colorInactive", colorInactive);
        // The cast picks the bool overload, since the bare name is ambiguous; the overload without
        // arguments is not registered.
        r.Method("SetActive", static_cast<void (SetColor::*)(bool)>(&SetColor::SetActive));
        r.Method("SetInactive", &SetColor::SetInactive);
    }
};
