/*
 * Checks the easing functions against a table of known values, the lookup of eases by name, and
 * easing through an AnimationCurve. The table drives a parameterized test, so each row runs as its
 * own case, and a new ease needs only a new row to get its mid value and both ends checked. The
 * optional overshoot, amplitude and period arguments are covered separately, because the table
 * uses the defaults.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Mid-point values from the closed forms (elastic with the default amplitude 1.70158 and period 0.3,
// 0.45 for InOutElastic); a few InOut eases are also checked at 0.25 to catch a wrong half.
const EaseCase CASES[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.5f, 0.5f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.5f, 0.5f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.5f, 0.5f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.5f, 0.5f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.5f, 0.5f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.5f, 0.5f},
    {Ease::InElastic, 0.5f, -0.05288374f},
    {Ease::OutElastic, 0.5f, 0.97836626f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::InOutElastic, 0.25f, 0.02579667f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InOutBounce, 0.5f, 0.5f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::Unset, 0.5f, 0.75f},  // the default ease is OutQuad
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MidValueAndExactEnds) {
    const EaseCase& c = GetParam();
    // Puts the ease's name into failure messages, since a row is otherwise known only by its
    // index.
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f);
    // The ends are compared exactly, without a tolerance: a tween has to land on its end value,
    // not near it.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Ease, EaseTable, ::testing::ValuesIn(CASES));

TEST(Ease, OvershootAndPeriodAreUsed) {
    // OutBack with overshoot 0 is OutCubic; a larger overshoot overshoots further.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f, 3.0f), Evaluate(Ease::OutBack, 0.7f));
    // An amplitude below 1 is raised to 1 (quarter-period shift): 1 + 2^-5 * sin((0.5 - 0.1) * 2pi / 0.4).
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.5f, 0.5f, 0.4f), 1.0f, 1e-6f);
}

TEST(Ease, NamesRoundTrip) {
    // Walks the enum by number, so it covers just the values from 0 up to InOutBounce, and these
    // must stay contiguous.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    // Lookup is case-sensitive, and an unknown name gives an empty optional.
    EXPECT_FALSE(EaseFromName("outback").has_value());
}

TEST(Ease, CurveStretchesOverItsKeys) {
    // The keys span 0 to 2, so progress 0.5 reads the curve at time 1.0.
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 1);
    EXPECT_NEAR(EvaluateEaseCurve(line, 0.5f), 0.5f, 1e-6f);  // curve(1.0)
    const AnimationCurve bump({Keyframe{0, 0}, Keyframe{0.5f, 1}, Keyframe{1, 0}});
    EXPECT_NEAR(EvaluateEaseCurve(bump, 1.0f), 0.0f, 1e-6f);  // a curve may end away from 1
    // A curve without keys falls back to linear progress.
    EXPECT_NEAR(EvaluateEaseCurve(AnimationCurve(), 0.3f), 0.3f, 1e-6f);
}

}  // namespace
}  // namespace engine
