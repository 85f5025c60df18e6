#pragma once

#include <optional>
#include <string_view>

namespace engine {

struct AnimationCurve;

// The Penner easing set. Values follow the usual tweening-library formulas, so a designer's tuning reads
// the same here as it did in the tools it was made with.
enum class Ease {
    Unset,  // the manager's default ease (OutQuad)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr Ease DEFAULT_EASE = Ease::OutQuad;
// Overshoot of the Back eases and amplitude of the Elastic eases when none is given.
constexpr float DEFAULT_EASE_OVERSHOOT = 1.70158f;
// Period of the Elastic eases; 0 picks 0.3 (0.45 for InOutElastic).
constexpr float DEFAULT_EASE_PERIOD = 0.0f;

// Eased progress for t in [0, 1]: exactly 0 at t <= 0 and exactly 1 at t >= 1 for every ease (the end
// points of the exponential and elastic formulas are defined that way; the others are held to it so a
// tween always lands on its end value). Back and Elastic leave [0, 1] in between.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = DEFAULT_EASE_OVERSHOOT,
               float period = DEFAULT_EASE_PERIOD);

// A curve used as an ease: t in [0, 1] is stretched over the curve's time axis up to its last key. An
// empty curve eases linearly, so a curve missing from content still moves the value.
float EvaluateEaseCurve(const AnimationCurve& curve, float t);

// Names as written in content files ("OutBack"); unknown names give nothing.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
