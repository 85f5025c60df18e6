#pragma once
// A tunable integer start value with bounds, set by designers. The conversion to an integer gives the raw
// start.
#include <cstdint>

#include "engine/core/Reflect.h"
#include "src/util/MinMaxInt.h"

struct IntSetting : MinMaxInt {
    static constexpr std::string_view XML_ROOT = "IntSetting";

    int32_t start = 0;

    IntSetting() = default;
    IntSetting(int32_t aStart, int32_t aMin, int32_t aMax) : MinMaxInt(aMin, aMax), start(aStart) {}

    int32_t Min() const { return min; }
    int32_t Max() const { return max; }
    // The raw start, not clamped (this replaces the range's conversion, which would draw).
    explicit operator int32_t() const { return start; }

    void Reflect(engine::Reflector& r) {
        MinMaxInt::Reflect(r);
        r.Field("start", start);
    }
    void VisitXml(auto& v) {
        MinMaxInt::VisitXml(v);
        v.Element("start", start);
    }
};
