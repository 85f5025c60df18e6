#pragma once
// A joystick driven by code: tests and the headless pilot set its direction (clamped to length 1) and let
// go of it. It runs before the ship each frame, so a direction set in a frame steers that frame.
#include "engine/core/Component.h"
#include "engine/ui/IJoystick.h"

class ScriptedJoystick : public engine::Component, public engine::ui::IJoystick {
    ENGINE_TYPE(ScriptedJoystick, engine::Component)
public:
    engine::Vector2 direction{0.0f};

    engine::Vector2 Direction() const override { return direction; }
    // From Release until the end of the frame that saw it (Release between frames: the next frame).
    bool ReleasedThisFrame() const override { return released; }

    void SetDirection(const engine::Vector2& d);
    // The touch ends: the direction goes to zero.
    void Release();

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("direction", direction);
    }
    void LateUpdate() override { released = false; }

private:
    bool released = false;
};
