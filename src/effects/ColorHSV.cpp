/*
 * Converts colours between RGB and hue, saturation and value, with the hue in degrees and alpha
 * carried along. A grey has no hue: it is stored as hue -1 with saturation 0, and ToColor returns
 * it before it looks at the hue.
 */
#include "src/effects/ColorHSV.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace {
bool Approximately(float x, float y) {
    // The tolerance scales with the larger value but stays at least 1e-6, so comparing with 0
    // works.
    return std::abs(x - y) < std::max(1e-6f * std::max(std::abs(x), std::abs(y)), 1e-6f);
}
}  // namespace

ColorHSV::ColorHSV(const engine::Color& c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    v = max;
    a = c.a;
    if (Approximately(max, 0) || Approximately(min, max)) {
        h = -1;
        s = 0;
        return;
    }
    const float d = max - min;
    s = d / max;
    // The largest channel sets the base hue, 0, 120 or 240, and the other two shift it by up to
    // 60: (1, 0, 0.5) gives -0.5, then -30, then 330.
    if (c.r == max)
        h = (c.g - c.b) / d;
    else if (c.g == max)
        h = 2 + (c.b - c.r) / d;
    else
        h = 4 + (c.r - c.g) / d;
    h *= 60;
    if (h < 0) h += 360;
}

void ColorHSV::SetH(float value) {
    h = std::fmod(value, 360.0f);
}
void ColorHSV::SetS(float value) {
    s = std::clamp(value, 0.0f, 1.0f);
}
void ColorHSV::SetV(float value) {
    v = std::clamp(value, 0.0f, 1.0f);
}
void ColorHSV::SetA(float value) {
    a = std::clamp(value, 0.0f, 1.0f);
}

engine::Color ColorHSV::ToColor() const {
    if (s == 0) return {v, v, v, a};
    // Each sector spans 60 degrees and f is the place within it: hue 90 gives sector 1 and f 0.5,
    // so full s and v yield (0.5, 1, 0).
    const float sector = std::floor(h / 60);
    const float f = h / 60 - sector;
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    switch (int(sector)) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

std::string ColorHSV::ToString() const {
    return fmt::format("h: {:.2f}, s: {:.2f}, v: {:.2f}, a: {:.2f}", h, s, v, a);
}
