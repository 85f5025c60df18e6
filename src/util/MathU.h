#pragma once
// Conversions and interpolation for unsigned 64-bit amounts. Every conversion saturates: below zero gives
// 0, beyond the range gives 2^64 - 1, so no double-to-integer conversion is ever out of range.
#include <cstdint>

class MathU {
public:
    // 2^64 - 1 when d >= 2^64 or d is NaN; else d to the nearest integer (ties to even), 0 below zero.
    static uint64_t ToULong(double d);
    // a when t <= 0, b when t >= 1, else b*t + (1 - t)*a in double precision, truncated toward zero.
    static uint64_t Lerp(uint64_t a, uint64_t b, float t);
    // 0 when value <= min, 1 when value >= max, else the inverse lerp of the three in single precision.
    static float InverseLerp(uint64_t min, uint64_t max, uint64_t value);
    // amount to the nearest integer (ties to even), 0 below zero (and for NaN).
    static uint64_t RoundToInt(float amount);
};
