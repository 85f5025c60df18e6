#pragma once
// Any control that steers the ship: it reports a 2D direction of length 0 to 1 (zero when untouched) and
// whether the touch was let go in this frame. The on-screen joystick, a scripted pilot and tests all
// drive the ship through this.
#include "engine/math/Math.h"

class IJoystick {
public:
    virtual ~IJoystick() = default;
    virtual engine::Vector2 Direction() const = 0;
    virtual bool ReleasedThisFrame() const = 0;
};
