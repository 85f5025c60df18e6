/*
 * Maps progress t in 0..1 to eased progress, which the elastic and back eases may carry outside
 * that range on the way. Evaluate settles both ends first and then picks a formula, with helpers
 * for the bounce and elastic shapes, while EvaluateEaseCurve samples a keyed curve instead. One
 * name table serves the lookups in both directions.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/anim/AnimationCurve.h"

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr float HALF_PI = PI * 0.5f;
constexpr float TWO_PI = PI * 2.0f;

float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// Phase shift of the elastic sine; an amplitude below 1 cannot reach the target and is raised to 1.
float ElasticShift(float& amplitude, float period) {
    // The raised amplitude goes back through the reference because the caller multiplies by it.
    // The shift makes amplitude times sine equal -1 at zero time, so OutElastic starts at -1 + 1 =
    // 0. Amplitude 2 with period 0.3 gives a shift of 0.025.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / TWO_PI * std::asin(1.0f / amplitude);
}

float Pow2(float e) {
    return static_cast<float>(std::pow(2.0, static_cast<double>(e)));
}

// The index is the enum value, so the order must match Ease exactly.
constexpr std::array<std::string_view, 32> NAMES = {
    "Unset",     "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",   "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",   "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

// The back eases read s as overshoot and the elastic ones as amplitude; only the elastic ones use
// period.
float Evaluate(Ease ease, float t, float s, float period) {
    // Exact ends for every ease, whatever rounding the formulas would leave.
    if (t <= 0.0f) return 0.0f;
    // With t now strictly between 0 and 1, the square roots of the circular eases never see a
    // negative number.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * HALF_PI);
        case Ease::OutSine:
            return std::sin(t * HALF_PI);
        case Ease::InOutSine:
            return -0.5f * (std::cos(PI * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // The in-out eases double t and join two half-height curves at 0.5. Here t = 0.75
            // becomes 1.5, then 0.5, and returns 0.875.
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t;
            t -= 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t;
            t -= 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InExpo:
            // Approaches 2^-10, about 0.001, as t nears 0; the exact 0 comes from the test at the
            // top.
            return Pow2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - Pow2(-10.0f * t);
        case Ease::InOutExpo:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * Pow2(10.0f * (t - 1.0f));
            return 0.5f * (2.0f - Pow2(-10.0f * (t - 1.0f)));
        case Ease::InCirc:
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc:
            t -= 1.0f;
            return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            t *= 2.0f;
            if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
            t -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InElastic: {
            if (period == 0.0f) period = 0.3f;
            const float shift = ElasticShift(s, period);
            t -= 1.0f;
            return -(s * Pow2(10.0f * t) * std::sin((t - shift) * TWO_PI / period));
        }
        case Ease::OutElastic: {
            if (period == 0.0f) period = 0.3f;
            const float shift = ElasticShift(s, period);
            return s * Pow2(-10.0f * t) * std::sin((t - shift) * TWO_PI / period) + 1.0f;
        }
        case Ease::InOutElastic: {
            // Zero selects a default and would otherwise be a divisor. The period counts in
            // doubled time, so 0.45 is 0.225 of the whole run.
            if (period == 0.0f) period = 0.3f * 1.5f;
            const float shift = ElasticShift(s, period);
            t = t * 2.0f - 1.0f;
            if (t < 0.0f) return -0.5f * (s * Pow2(10.0f * t) * std::sin((t - shift) * TWO_PI / period));
            return s * Pow2(-10.0f * t) * std::sin((t - shift) * TWO_PI / period) * 0.5f + 1.0f;
        }
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack:
            // Half height would halve the overshoot, and the larger s makes up for it: with s =
            // 1.70158, InBack and this ease both dip to about -0.1.
            s *= 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // A value without a case above eases linearly.
    return t;
}

float EvaluateEaseCurve(const AnimationCurve& curve, float t) {
    if (curve.keys.empty()) return t;
    // Stretches t over the curve's length: with the last key at time 2, t = 0.25 samples time 0.5.
    // Unlike Evaluate, the ends are not forced to 0 and 1.
    return curve.Evaluate(t * curve.keys.back().time);
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    // A negative value turns into a huge index, so the one bound check covers both sides.
    const auto i = static_cast<size_t>(ease);
    return i < NAMES.size() ? NAMES[i] : std::string_view{};
}

}  // namespace engine
