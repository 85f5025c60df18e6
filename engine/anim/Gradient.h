#pragma once

#include <utility>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/math/Color.h"

namespace engine {

// Colour keys carry red, green and blue (their alpha is not used); alpha keys carry the opacity. Times run
// 0..1.
struct GradientColorKey {
    Color color = Color::White();
    float time = 0.0f;

    void Reflect(Reflector& r) {
        r.Field("color", color);
        r.Field("time", time);
    }
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    void Reflect(Reflector& r) {
        r.Field("alpha", alpha);
        r.Field("time", time);
    }
};

// Content writes the number.
enum class GradientMode {
    Blend = 0,  // linear blend between neighbouring keys
    Fixed = 1,  // each key's value holds from the previous key up to and including its own time
};

// A colour over 0..1 from separate colour and alpha keys. Plain data so content can fill it; keys need
// not be sorted. Starts white and opaque at both ends; with no keys of a kind, that channel reads white
// (colour) or 1 (alpha).
struct Gradient {
    std::vector<GradientColorKey> colorKeys = {{Color::White(), 0.0f}, {Color::White(), 1.0f}};
    std::vector<GradientAlphaKey> alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    GradientMode mode = GradientMode::Blend;

    void Reflect(Reflector& r) {
        r.Field("colorKeys", colorKeys);
        r.Field("alphaKeys", alphaKeys);
        r.Field("mode", mode);
    }

    // Before the first key a channel holds the first key's value, after the last the last key's.
    Color Evaluate(float time) const;
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
        colorKeys = std::move(colors);
        alphaKeys = std::move(alphas);
    }
};

}  // namespace engine
