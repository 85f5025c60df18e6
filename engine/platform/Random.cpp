/*
 * Steps a 128-bit state and shapes its 32-bit output into floats, integers, points and rotations.
 * The derived draws all go through NextUInt, so how many words a call consumes, and in what order,
 * is part of the reproducible sequence.
 */
#include "engine/platform/Random.h"

#include <cmath>

namespace engine {

namespace {

constexpr uint32_t SEED_MULTIPLIER = 1812433253u;
constexpr float TWO_PI = 6.28318530717958647692f;

}  // namespace

void RandomGenerator::InitState(uint32_t seed) {
    state_.x = seed;
    // Seed 0 still gives y = 1, so no seed can produce the all-zero state.
    state_.y = state_.x * SEED_MULTIPLIER + 1u;
    state_.z = state_.y * SEED_MULTIPLIER + 1u;
    state_.w = state_.z * SEED_MULTIPLIER + 1u;
}

void RandomGenerator::SetState(State state) {
    if (state.x == 0 && state.y == 0 && state.z == 0 && state.w == 0) {
        InitState(0);
        return;
    }
    state_ = state;
}

uint32_t RandomGenerator::NextUInt() {
    // t must be taken from the old x before the words shift down.
    const uint32_t t = state_.x ^ (state_.x << 11);
    state_.x = state_.y;
    state_.y = state_.z;
    state_.z = state_.w;
    state_.w = state_.w ^ (state_.w >> 19) ^ t ^ (t >> 8);
    return state_.w;
}

float RandomGenerator::Value() {
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int RandomGenerator::Range(int min, int max) {
    // Returning here draws nothing, so the state does not advance, and the modulo below never sees
    // a zero width.
    if (min == max) return min;
    if (min > max) {
        const int lower = max;
        max = min;
        min = lower;
    }
    // The width as uint32 is exact even for INT_MIN..INT_MAX.
    const uint32_t width = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    // Range(-3, 2) has width 5, so a draw of 13 gives -3 + 3 = 0. The sum is int64 because the
    // offset can exceed INT_MAX.
    return static_cast<int>(static_cast<int64_t>(min) + NextUInt() % width);
}

float RandomGenerator::Range(float min, float max) {
    const float t = Value();
    return (1.0f - t) * min + t * max;
}

Vector2 RandomGenerator::InsideUnitCircle() {
    const float angle = Range(0.0f, TWO_PI);
    // Area grows with the square of the radius, so the root keeps points evenly spread: a draw of
    // 0.25 gives radius 0.5, which encloses a quarter of the disc.
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 RandomGenerator::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, TWO_PI);
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 RandomGenerator::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Quaternion RandomGenerator::Rotation() {
    // Separate statements fix the draw order; as constructor arguments the calls would run in an
    // unspecified order.
    const float u1 = Value();
    const float u2 = Value() * TWO_PI;
    const float u3 = Value() * TWO_PI;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    const Quaternion q(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3));
    return glm::normalize(q);
}

RandomGenerator& Random::Shared() {
    static RandomGenerator shared(0);
    return shared;
}

}  // namespace engine
