#pragma once
// How a follower moves toward its goal, and which components of the goal it ignores.
#include <cstdint>

enum class StalkerMovementType { Instant = 0, SmoothDamp = 1, MoveTowards = 2 };

// Flags: keep the current x, y or z; never below y = 0; never move down.
enum IgnoreComponent : int32_t {
    IgnoreNone = 0,
    IgnoreX = 1,
    IgnoreY = 2,
    IgnoreZ = 4,
    BelowY0 = 8,
    LowerY = 16
};
