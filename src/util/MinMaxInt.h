#pragma once
// An integer range set by designers. The plain draw excludes max; GetRandomInclusive and the bounds check
// include it. Both draws give min, without drawing, when their range is empty (max below min, or for the
// plain draw also max == min). Nothing else checks that min <= max.
#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

struct MinMaxInt {
    static constexpr std::string_view XML_ROOT = "MinMaxInt";

    int32_t min = 0;
    int32_t max = 0;

    MinMaxInt() = default;
    MinMaxInt(int32_t aMin, int32_t aMax) : min(aMin), max(aMax) {}

    // From the engine's shared generator, in [min, max).
    int32_t GetRandom() const;
    // In [min, max]. At max == INT32_MAX the top value stays out of reach (max + 1 does not exist).
    int32_t GetRandomInclusive() const;
    // The conversion to an integer is a draw; explicit so that no arithmetic draws by accident.
    explicit operator int32_t() const { return GetRandom(); }

    int32_t Clamp(int32_t v) const;
    // min - min*t + max*t in single precision with t unclamped, to the nearest integer (ties to even),
    // then clamped to [min, max].
    int32_t Lerp(float t) const;
    bool CheckBounds(int32_t check) const { return min <= check && check <= max; }

    void Reflect(engine::Reflector& r) {
        r.Field("min", min);
        r.Field("max", max);
    }
    void VisitXml(auto& v) {
        v.Element("min", min);
        v.Element("max", max);
    }
};
