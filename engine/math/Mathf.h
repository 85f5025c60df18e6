// Scalar helpers (engine::Mathf). Angles are in degrees unless a name says otherwise.
#pragma once

#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;
// The smallest positive float; Approximately scales its tolerance from it.
inline constexpr float EPSILON = std::numeric_limits<float>::denorm_min();
inline constexpr float POSITIVE_INFINITY = std::numeric_limits<float>::infinity();
inline constexpr float NEGATIVE_INFINITY = -std::numeric_limits<float>::infinity();

inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// Where value lies between a and b, clamped to 0..1; 0 when the ends are equal.
float InverseLerp(float a, float b, float value);

// Sign returns 1 for zero (and for +0 and -0 alike), -1 for negatives.
inline float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

// Rounding: Round and RoundToInt break ties to the even neighbour (0.5 -> 0, 1.5 -> 2, -0.5 -> -0).
// The *ToInt forms saturate at the int range and give 0 for NaN.
float Round(float f);
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

// Loops t so that it is never larger than length and never smaller than 0.
float Repeat(float t, float length);
// Bounces t between 0 and length.
float PingPong(float t, float length);
// The shortest difference between two angles, in -180..180.
float DeltaAngle(float current, float target);
// Lerp that takes the short way round the circle; t is clamped.
float LerpAngle(float a, float b, float t);
// Moves current towards target by at most maxDelta (a negative maxDelta moves away).
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Hermite interpolation between from and to; t is clamped.
float SmoothStep(float from, float to, float t);
// True when a and b are within a small tolerance relative to their size.
bool Approximately(float a, float b);

// Critically damped spring towards target, reaching it in about smoothTime seconds. currentVelocity is the
// caller's state between calls. maxSpeed caps the speed; a deltaTime of zero or less changes nothing.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime);

}  // namespace engine::Mathf
