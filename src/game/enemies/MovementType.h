#pragma once
// How a moving enemy travels over the planet. The numbers are what content files write.
#include <cstdint>

enum class MovementType : int32_t {
    Idle = 0,             // stands still on the surface
    Chasing = 1,          // turns towards the ship and moves forward
    Fleeing = 2,          // turns away from the ship and moves forward
    Random = 3,           // moves forward, turning by random amounts at random intervals
    RandomKeep = 4,       // keeps a heading picked at random when it starts
    ManualDirection = 5,  // moves along a direction set from outside
    Orbit = 6,            // circles a centre object while following it around the planet
};
