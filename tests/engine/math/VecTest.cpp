/*
 * Checks the vector helpers against values that can be worked out by hand, mostly in 3D with some
 * 2D overloads alongside. The early tests cover products, normalising, angles and projection, and
 * the later ones cover stepping and smoothing, where the main rule is that a move stops at its
 * target. Zero and opposite vectors recur because they define no direction or no plane to work in.
 * Angles are in degrees, and SmoothDamp is the one helper here that carries state, in the velocity
 * passed from call to call.
 */
#include "engine/math/Vec.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAssert.h"

using namespace engine;
using mathtest::VecNear;

namespace {

TEST(VecBasics, ProductsLengthsAndDistances) {
    const Vector3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_FLOAT_EQ(Vec::Dot(a, b), 12.0f);
    EXPECT_TRUE(VecNear(Vec::Cross(Vec::Right(), Vec::Up()), Vec::Forward()));
    // By components: 2 * 6 - 3 * (-5) = 27, 3 * 4 - 1 * 6 = 6 and 1 * (-5) - 2 * 4 = -13.
    EXPECT_TRUE(VecNear(Vec::Cross(a, b), Vector3(27, 6, -13)));
    EXPECT_FLOAT_EQ(Vec::Magnitude(Vector3(3, 4, 0)), 5.0f);
    EXPECT_FLOAT_EQ(Vec::SqrMagnitude(Vector3(3, 4, 0)), 25.0f);
    EXPECT_FLOAT_EQ(Vec::Distance(Vector2(1, 1), Vector2(4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(Vec::SqrDistance(Vector3(1, 1, 1), Vector3(2, 2, 2)), 3.0f);
    EXPECT_TRUE(VecNear(Vec::Scale(a, b), Vector3(4, -10, 18)));
}

TEST(VecNormalized, UnitLengthAboveTheCutoffAndZeroBelow) {
    struct Case {
        Vector3 in, expected;
    };
    // The rows bracket the cutoff: a length of 2e-5 still gives a unit vector, while 7.07e-6 gives
    // zero. Callers therefore cannot count on a unit result for tiny input.
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, 0, -7}, {0, 0, -1}},       {{2e-5f, 0, 0}, {1, 0, 0}},
        {{1e-6f, 0, 0}, {0, 0, 0}},   {{5e-6f, 5e-6f, 0}, {0, 0, 0}},  // length 7.07e-6, still below
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.x);
        EXPECT_TRUE(VecNear(Vec::Normalized(c.in), c.expected));
    }
    EXPECT_TRUE(VecNear(Vec::Normalized(Vector2(0, 0.5f)), Vector2(0, 1)));
    EXPECT_TRUE(VecNear(Vec::Normalized(Vector2(1e-6f, 0)), Vector2(0, 0)));
}

TEST(VecAngles, UnsignedAndSignedAnglesInDegrees) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    // Lengths drop out, so forward against (0, 0, 5) is 0 degrees, and a zero vector reports 0
    // instead of NaN.
    const Case cases[] = {
        {Vec::Forward(), Vec::Right(), 90}, {Vec::Forward(), Vec::Back(), 180},
        {Vec::Forward(), {0, 0, 5}, 0},     {{1, 1, 0}, {1, 0, 0}, 45},
        {{0, 0, 0}, Vec::Up(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(Vec::Angle(c.from, c.to), c.angle, 1e-3f);
    }
    EXPECT_NEAR(Vec::Angle(Vector2(1, 0), Vector2(-1, 1)), 135.0f, 1e-3f);

    // Left-handed: turning forward to right about up is positive.
    EXPECT_NEAR(Vec::SignedAngle(Vec::Forward(), Vec::Right(), Vec::Up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vec::SignedAngle(Vec::Forward(), Vec::Left(), Vec::Up()), -90.0f, 1e-3f);
    // In 2D there is no axis to pass; turning from +x towards +y counts as positive.
    EXPECT_NEAR(Vec::SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.0f, 1e-3f);
    EXPECT_NEAR(Vec::SignedAngle(Vector2(1, 0), Vector2(0, -1)), -90.0f, 1e-3f);
}

TEST(VecProjection, ProjectProjectOnPlaneAndReflect) {
    EXPECT_TRUE(VecNear(Vec::ProjectOnPlane(Vector3(1, 2, 3), Vec::Up()), Vector3(1, 0, 3)));
    // The normal need not have unit length: the dot product is 10, and 10 / 25 * 5 = 2 is the y
    // part removed.
    EXPECT_TRUE(VecNear(Vec::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(1, 0, 3)));
    // With a zero normal nothing is removed, and Project below returns zero, so the two parts
    // still add up to the input.
    EXPECT_TRUE(VecNear(Vec::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0)), Vector3(1, 2, 3)));
    EXPECT_TRUE(VecNear(Vec::Project(Vector3(1, 2, 3), Vector3(0, 2, 0)), Vector3(0, 2, 0)));
    EXPECT_TRUE(VecNear(Vec::Project(Vector3(1, 2, 3), Vector3(0)), Vector3(0)));
    EXPECT_TRUE(VecNear(Vec::Reflect(Vector3(1, -1, 0), Vec::Up()), Vector3(1, 1, 0)));
    EXPECT_TRUE(VecNear(Vec::Reflect(Vector2(1, -1), Vector2(0, 1)), Vector2(1, 1)));
}

TEST(VecMotion, LerpMoveTowardsAndClampMagnitude) {
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    EXPECT_TRUE(VecNear(Vec::Lerp(a, b, 0.25f), Vector3(2.5f, 0, 0)));
    EXPECT_TRUE(VecNear(Vec::Lerp(a, b, 2.0f), b));
    EXPECT_TRUE(VecNear(Vec::LerpUnclamped(a, b, 2.0f), Vector3(20, 0, 0)));
    // The step is a distance, not a fraction: 3 of the 10 units.
    EXPECT_TRUE(VecNear(Vec::MoveTowards(a, b, 3.0f), Vector3(3, 0, 0)));
    EXPECT_TRUE(VecNear(Vec::MoveTowards(a, b, 20.0f), b));
    // Already at the target, there is no direction to divide out, and the point must stay put.
    EXPECT_TRUE(VecNear(Vec::MoveTowards(b, b, 1.0f), b));
    EXPECT_TRUE(VecNear(Vec::ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0)));
    EXPECT_TRUE(VecNear(Vec::ClampMagnitude(Vector3(0.3f, 0.4f, 0), 2.5f), Vector3(0.3f, 0.4f, 0)));
}

TEST(VecRotateTowards, TurnsByAtMostTheStepAndMovesTheLength) {
    // Sine and cosine of 30 degrees: a turn from forward towards right leaves the cosine on z and
    // puts the sine on x.
    const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2.0f;
    EXPECT_TRUE(VecNear(Vec::RotateTowards(Vec::Forward(), Vec::Right(), 30.0f), Vector3(s30, 0, c30)));
    EXPECT_TRUE(VecNear(Vec::RotateTowards(Vec::Forward(), Vec::Right(), 120.0f), Vec::Right()));
    // Length moves towards the target's by at most maxMagnitudeDelta; 0 keeps it.
    EXPECT_FLOAT_EQ(Vec::Magnitude(Vec::RotateTowards(Vec::Forward(), Vec::Right() * 3.0f, 10.0f, 0.5f)),
                    1.5f);
    EXPECT_FLOAT_EQ(Vec::Magnitude(Vec::RotateTowards(Vec::Forward(), Vec::Right() * 3.0f, 10.0f)), 1.0f);
    // Opposite directions still turn, by exactly the step.
    const Vector3 turned = Vec::RotateTowards(Vec::Forward(), Vec::Back(), 45.0f);
    // Opposite vectors define no single plane to turn in, so only the angle and length are
    // checked, not where the result points.
    EXPECT_NEAR(Vec::Angle(turned, Vec::Forward()), 45.0f, 1e-3f);
    EXPECT_NEAR(Vec::Magnitude(turned), 1.0f, 1e-5f);
}

TEST(VecSlerp, InterpolatesDirectionAndLength) {
    const Vector3 mid = Vec::Slerp(Vec::Forward(), Vec::Right() * 2.0f, 0.5f);
    EXPECT_NEAR(Vec::Angle(mid, Vec::Forward()), 45.0f, 1e-3f);
    // The length is interpolated separately from the direction: halfway from 1 to 2 is 1.5.
    EXPECT_NEAR(Vec::Magnitude(mid), 1.5f, 1e-5f);
    EXPECT_TRUE(VecNear(Vec::Slerp(Vec::Forward(), Vec::Right(), 3.0f), Vec::Right()));
    const Vector3 halfTurn = Vec::Slerp(Vec::Forward(), Vec::Back(), 0.5f);
    EXPECT_NEAR(Vec::Angle(halfTurn, Vec::Forward()), 90.0f, 1e-3f);
}

TEST(VecSmoothDamp, ConvergesAndRespectsMaxSpeed) {
    const float dt = 1.0f / 60.0f;
    Vector3 pos(0), vel(0);
    const Vector3 goal(3, -4, 0);  // 5 units away
    for (int frame = 0; frame < 300; ++frame) {
        pos = Vec::SmoothDamp(pos, goal, vel, 0.25f, dt);
        // The start is the origin, so a distance above 5 from it would mean an overshoot.
        ASSERT_LE(Vec::Distance(pos, Vector3(0)), 5.0f + 1e-4f);  // never past the goal
    }
    EXPECT_TRUE(VecNear(pos, goal, 1e-3f));

    pos = Vector3(0);
    // The velocity still holds what the first run left, so it has to be cleared along with the
    // position.
    vel = Vector3(0);
    for (int frame = 0; frame < 60; ++frame) {
        const Vector3 before = pos;
        pos = Vec::SmoothDamp(pos, Vector3(100, 0, 0), vel, 0.25f, 1.5f, dt);
        // The goal is far enough away for the cap to bind; the extra 1% absorbs rounding.
        ASSERT_LE(Vec::Distance(pos, before) / dt, 1.5f * 1.01f) << "frame " << frame;
    }
    // One second at 1.5 covers at most 1.5 units, so passing 1 shows the cap slows the motion
    // without stalling it.
    EXPECT_GT(pos.x, 1.0f);

    Vector2 p2(0), v2(0);
    for (int frame = 0; frame < 300; ++frame)
        p2 = Vec::SmoothDamp(p2, Vector2(1, 1), v2, 0.2f, 100.0f, dt);
    EXPECT_TRUE(VecNear(p2, Vector2(1, 1), 1e-3f));
}

}  // namespace
