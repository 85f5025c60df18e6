/*
 * Holds a colour in HSV form and converts it to and from engine::Color. The conversion out is
 * implicit, so a ColorHSV can be passed where an engine::Color is expected, while the constructor
 * that takes one is explicit and must be written out.
 */
#pragma once
// A colour as hue (degrees, -1 for a grey), saturation, value and alpha.
#include <string>

#include "engine/core/Reflect.h"
#include "engine/math/Math.h"

struct ColorHSV {
    float h = 0;
    float s = 0;
    float v = 0;
    float a = 1;

    ColorHSV() = default;
    ColorHSV(float hue, float saturation, float value, float alpha = 1)
        : h(hue), s(saturation), v(value), a(alpha) {}
    explicit ColorHSV(const engine::Color& color);

    void SetH(float value);
    void SetS(float value);
    void SetV(float value);
    void SetA(float value);

    engine::Color ToColor() const;
    operator engine::Color() const { return ToColor(); }
    std::string ToString() const;

    void Reflect(engine::Reflector& r) {
        r.Field("h", h);
        r.Field("s", s);
        r.Field("v", v);
        r.Field("a", a);
    }
};
