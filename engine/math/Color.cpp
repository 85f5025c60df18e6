/*
 * Interpolates colours channel by channel, alpha included, and finds the strongest colour channel;
 * the clamped form limits t and hands over to the unclamped one.
 */
#include "engine/math/Color.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    return {Mathf::LerpUnclamped(from.r, to.r, t), Mathf::LerpUnclamped(from.g, to.g, t),
            Mathf::LerpUnclamped(from.b, to.b, t), Mathf::LerpUnclamped(from.a, to.a, t)};
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

float Color::MaxColorComponent() const {
    // Alpha is left out.
    return std::max({r, g, b});
}

}  // namespace engine
