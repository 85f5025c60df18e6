#pragma once
// Any control that steers: a 2D direction of length 0 to 1 (zero when untouched), x to the right and y up
// on the screen, and whether the touch was let go in this frame. The on-screen floating joystick, a scripted
// pilot and tests all steer through it.
#include "engine/math/Math.h"

namespace engine::ui {

class IJoystick {
public:
    virtual ~IJoystick() = default;
    virtual Vector2 Direction() const = 0;
    virtual bool ReleasedThisFrame() const = 0;
};

}  // namespace engine::ui
