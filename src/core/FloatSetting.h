#pragma once
// A tunable start value with bounds, set by designers. Start() is clamped to the bounds; the conversion to
// a float gives the raw start.
#include "engine/core/Reflect.h"
#include "src/util/MinMaxFloat.h"

struct FloatSetting : MinMaxFloat {
    static constexpr std::string_view XML_ROOT = "FloatSetting";

    float start = 1;

    FloatSetting() = default;
    FloatSetting(float aStart, float aMin, float aMax) : MinMaxFloat(aMin, aMax), start(aStart) {}

    float Start() const { return Clamp(start); }
    float Min() const { return min; }
    float Max() const { return max; }
    // The raw start, not clamped (this replaces the range's conversion, which would draw).
    explicit operator float() const { return start; }
    // Where size lies between min and max, clamped to 0..1.
    float GetLerp(float size) const { return InverseLerp(size); }

    void Reflect(engine::Reflector& r) {
        MinMaxFloat::Reflect(r);
        r.Field("start", start);
    }
    void VisitXml(auto& v) {
        MinMaxFloat::VisitXml(v);
        v.Element("start", start);
    }
};
