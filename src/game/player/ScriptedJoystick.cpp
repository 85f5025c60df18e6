/*
 * Keeps the code-set stick direction and its release flag.
 */
#include "src/game/player/ScriptedJoystick.h"

ENGINE_REGISTER_TYPE_ORDER(ScriptedJoystick, -100)

void ScriptedJoystick::SetDirection(const engine::Vector2& d) {
    const float length = engine::Vec::Magnitude(d);
    // (3, 4) becomes (0.6, 0.8); zero skips the division.
    direction = length > 1 ? d / length : d;
}

void ScriptedJoystick::Release() {
    direction = engine::Vector2(0.0f);
    released = true;
}
