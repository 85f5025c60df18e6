#pragma once
// A float range set by designers: both ends are included in draws and bounds checks. Nothing checks that
// min <= max.
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/platform/Random.h"

struct MinMaxFloat {
    static constexpr std::string_view XML_ROOT = "MinMaxFloat";

    float min = 0;
    float max = 0;

    MinMaxFloat() = default;
    MinMaxFloat(float aMin, float aMax) : min(aMin), max(aMax) {}

    // From the engine's shared generator, in [min, max].
    float GetRandom() const;
    // The same draw from a generator of the caller's (effects keep the shared one for gameplay).
    float GetRandom(engine::RandomGenerator& from) const;
    // The conversion to a float is a draw; it is explicit so that no arithmetic draws by accident.
    explicit operator float() const { return GetRandom(); }

    float Clamp(float v) const;
    // t is clamped to 0..1.
    float Lerp(float t) const;
    // Where t lies between min and max, clamped to 0..1; 0 when min equals max.
    float InverseLerp(float t) const;
    bool CheckBounds(float check) const { return min <= check && check <= max; }

    void Reflect(engine::Reflector& r) {
        r.Field("min", min);
        r.Field("max", max);
    }
    void VisitXml(auto& v) {
        v.Element("min", min);
        v.Element("max", max);
    }
};
