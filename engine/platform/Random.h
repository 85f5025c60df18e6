// The engine's pseudo-random numbers: one portable algorithm, so a seed gives the same sequence on every
// machine and compiler.
//
// Algorithm: Marsaglia's xorshift128 on four uint32 words (all arithmetic modulo 2^32).
//   InitState(seed): x = seed; y = x * 1812433253 + 1; z = y * 1812433253 + 1; w = z * 1812433253 + 1.
//   NextUInt():      t = x ^ (x << 11); x = y; y = z; z = w; w = w ^ (w >> 19) ^ t ^ (t >> 8); return w.
// Derived values:
//   Value()            = (NextUInt() & 0x7FFFFF) / 8388607.0f, so 0 and 1 are both reachable.
//   Range(float a, b)  = (1 - t) * a + t * b with t = Value(): a and b are both reachable.
//   Range(int a, b)    = a + NextUInt() % (b - a) for a < b (b excluded); a when a == b; for a > b the
//                        ends are swapped, so the result is in [b, a). The small modulo bias is accepted.
//   OnUnitSphere()     = z = Range(-1, 1), angle = Range(0, 2 pi), (sqrt(1 - z^2) cos, sqrt(1 - z^2) sin, z).
//   InsideUnitSphere() = OnUnitSphere() * cbrt(Value()).
//   InsideUnitCircle() = angle = Range(0, 2 pi), r = sqrt(Value()), (r cos, r sin).
//   Rotation()         = Shoemake's uniform quaternion from three Value() draws.
// Not thread-safe: use one generator per thread, or the shared one from the main thread only.
#pragma once

#include <cstdint>

#include "engine/math/MathTypes.h"

namespace engine {

class RandomGenerator {
public:
    struct State {
        uint32_t x, y, z, w;
        bool operator==(const State&) const = default;
    };

    explicit RandomGenerator(uint32_t seed = 0) { InitState(seed); }

    void InitState(uint32_t seed);
    State GetState() const { return state_; }
    // An all-zero state would only ever produce zeros; it is replaced by InitState(0).
    void SetState(State state);

    uint32_t NextUInt();
    float Value();
    int Range(int min, int max);
    float Range(float min, float max);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion Rotation();

private:
    State state_{};
};

// The application-wide generator (seed 0 until someone calls InitState; main thread only).
class Random {
public:
    static RandomGenerator& Shared();

    static void InitState(uint32_t seed) { Shared().InitState(seed); }
    static RandomGenerator::State GetState() { return Shared().GetState(); }
    static void SetState(RandomGenerator::State state) { Shared().SetState(state); }

    static uint32_t NextUInt() { return Shared().NextUInt(); }
    static float Value() { return Shared().Value(); }
    static int Range(int min, int max) { return Shared().Range(min, max); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static Vector2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Shared().OnUnitSphere(); }
    static Quaternion Rotation() { return Shared().Rotation(); }
};

}  // namespace engine
