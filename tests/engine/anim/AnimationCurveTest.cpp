/*
 * Checks curve evaluation against a table of hand-worked values, then the linear factory and key
 * insertion on their own. Each table row pairs a curve and a time with the expected value and runs
 * as a separate named test, covering tangents, key lookup, and behaviour before the first and
 * after the last key.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

// Takes the curve by value, so the shared constants below keep their own wrap modes.
AnimationCurve WithWrap(AnimationCurve c, CurveWrapMode pre, CurveWrapMode post) {
    c.preWrapMode = pre;
    c.postWrapMode = post;
    return c;
}

// Expected values worked by hand from the Hermite basis
// h(t) = (2t^3 - 3t^2 + 1) v0 + (t^3 - 2t^2 + t) m0 + (t^3 - t^2) m1 + (-2t^3 + 3t^2) v1, m = tangent * dt.
class CurveTable : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveTable, Evaluates) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

// Keyframe fields are time, value, in tangent and out tangent. These constants must stand above
// the table, which copies them while it is being built.
const AnimationCurve TANGENTS({Keyframe{0, 1, 0, 2}, Keyframe{2, 3, -1, 0}});
const AnimationCurve LINE = AnimationCurve::Linear(0, 0, 1, 10);
// Starts at 1 rather than 0 to show that looping counts from the first key: time 4 is 3 past the
// start, one lap of 2 leaves 1, so it reads time 2 and gives 1.
const AnimationCurve OFFSET_LINE = AnimationCurve::Linear(1, 0, 3, 2);
const AnimationCurve PLATEAU({Keyframe{0, 0}, Keyframe{1, 10}, Keyframe{3, 10}});
// An infinite tangent turns the segment into a step that holds 1 until the next key's time.
const AnimationCurve STEP({Keyframe{0, 1, 0, std::numeric_limits<float>::infinity()}, Keyframe{1, 5}});
// The same keys as PLATEAU in another order; the same result at 0.5 shows that they are sorted.
const AnimationCurve UNSORTED({Keyframe{3, 10}, Keyframe{0, 0}, Keyframe{1, 10}});

// Ping-pong reflects time at each end: 1.25 reads 0.75, 2.25 reads 0.25 and -0.25 reads 0.25.
// Looping keeps the direction instead, so -0.25 reads 0.75.
INSTANTIATE_TEST_SUITE_P(
    AnimationCurve, CurveTable,
    ::testing::Values(
        CurveCase{"tangents at middle", TANGENTS, 1.0f, 2.75f},
        CurveCase{"tangents at quarter", TANGENTS, 0.5f, 1.96875f}, CurveCase{"linear", LINE, 0.25f, 2.5f},
        CurveCase{"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        CurveCase{"ease in-out middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        CurveCase{"constant", AnimationCurve::Constant(0, 1, 3), 0.4f, 3.0f},
        CurveCase{"second segment", PLATEAU, 2.0f, 10.0f}, CurveCase{"first segment", PLATEAU, 0.5f, 5.0f},
        CurveCase{"unsorted keys", UNSORTED, 0.5f, 5.0f}, CurveCase{"exact key", PLATEAU, 1.0f, 10.0f},
        CurveCase{"step holds left value", STEP, 0.9f, 1.0f}, CurveCase{"step at its key", STEP, 1.0f, 5.0f},
        CurveCase{"empty", AnimationCurve(), 0.5f, 0.0f},
        CurveCase{"single key", AnimationCurve({Keyframe{2, 7}}), -4.0f, 7.0f},
        CurveCase{"clamp before", LINE, -1.0f, 0.0f}, CurveCase{"clamp after", LINE, 5.0f, 10.0f},
        CurveCase{"clamp after (Clamp)", WithWrap(LINE, CurveWrapMode::Clamp, CurveWrapMode::Clamp), 2.0f,
                  10.0f},
        CurveCase{"loop after", WithWrap(LINE, CurveWrapMode::Loop, CurveWrapMode::Loop), 1.25f, 2.5f},
        CurveCase{"loop before", WithWrap(LINE, CurveWrapMode::Loop, CurveWrapMode::Loop), -0.25f, 7.5f},
        CurveCase{"loop offset keys", WithWrap(OFFSET_LINE, CurveWrapMode::Loop, CurveWrapMode::Loop), 4.0f,
                  1.0f},
        CurveCase{"ping-pong after", WithWrap(LINE, CurveWrapMode::PingPong, CurveWrapMode::PingPong), 1.25f,
                  7.5f},
        CurveCase{"ping-pong second", WithWrap(LINE, CurveWrapMode::PingPong, CurveWrapMode::PingPong), 2.25f,
                  2.5f},
        CurveCase{"ping-pong before", WithWrap(LINE, CurveWrapMode::PingPong, CurveWrapMode::PingPong),
                  -0.25f, 2.5f},
        CurveCase{"pre and post differ", WithWrap(LINE, CurveWrapMode::Loop, CurveWrapMode::ClampForever),
                  1.5f, 10.0f}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so other characters become underscores. The cast is there because isalnum is
        // undefined for negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(AnimationCurve, LinearFactorySetsMatchingTangents) {
    const AnimationCurve c = AnimationCurve::Linear(1, 2, 3, 6);
    ASSERT_EQ(c.Length(), 2u);
    // The slope is (6 - 2) / (3 - 1) = 2 on both sides of the segment.
    EXPECT_FLOAT_EQ(c.Keys()[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(c.Keys()[1].inTangent, 2.0f);
    // Two keys at the same time would have no slope, so only one is kept.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 6).Length(), 1u);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesDuplicateTimes) {
    AnimationCurve c;
    // AddKey returns the index where the key landed. Time 0 goes in ahead of 1, and 0.5 between
    // them; a second key at 0.5 returns -1 and leaves the value 5 in place.
    EXPECT_EQ(c.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(0.5f, 5.0f), 1);
    EXPECT_EQ(c.AddKey(0.5f, 9.0f), -1);
    ASSERT_EQ(c.Length(), 3u);
    EXPECT_FLOAT_EQ(c.Keys()[1].value, 5.0f);
    EXPECT_FLOAT_EQ(c.StartTime(), 0.0f);
    EXPECT_FLOAT_EQ(c.EndTime(), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 7.5f);  // flat tangents: the midpoint of 5..10
}

}  // namespace
}  // namespace engine
