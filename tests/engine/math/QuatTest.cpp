/*
 * Checks the quaternion helpers by turning known vectors and by comparing whole rotations within a
 * tolerance. The first test pins which way a positive AngleAxis turn goes, and the Euler and
 * interpolation tests then build their expected rotations from AngleAxis, so a failure there
 * explains failures further down. Angles are in degrees throughout. Degenerate input such as a
 * zero axis, zero direction or zero quaternion is expected to give the identity. The tests share
 * no state and can run in any order.
 */
#include "engine/math/Quat.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAssert.h"

using namespace engine;
using mathtest::SameRotation;
using mathtest::VecNear;

namespace {

TEST(QuatAxes, PositiveRotationsFollowTheLeftHandedFrame) {
    struct Case {
        Vector3 axis, in, out;
    };
    const Case cases[] = {
        {Vec::Up(), Vec::Forward(), Vec::Right()},      // yaw right
        {Vec::Right(), Vec::Forward(), Vec::Down()},    // pitch down
        {Vec::Forward(), Vec::Right(), Vec::Up()},      // roll
        {Vec::Up() * 5.0f, Vec::Right(), Vec::Back()},  // axis length does not matter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis.x << "," << c.axis.y << "," << c.axis.z);
        EXPECT_TRUE(VecNear(Quat::AngleAxis(90.0f, c.axis) * c.in, c.out));
    }
    // A zero axis gives nothing to turn about, so the 45 degrees are dropped.
    EXPECT_TRUE(SameRotation(Quat::AngleAxis(45.0f, Vector3(0)), Quat::Identity()));
}

TEST(QuatEuler, AppliesZThenXThenY) {
    const Vector3 cases[] = {{30, 45, 60}, {-20, 170, 10}, {80, -30, 200}, {0, 90, 0}, {10, 0, -45}};
    for (const auto& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        // A quaternion product applies its rightmost factor first, so this turns about z, then x,
        // then y, each time about the fixed axes.
        const Quaternion composed = Quat::AngleAxis(e.y, Vec::Up()) * Quat::AngleAxis(e.x, Vec::Right()) *
                                    Quat::AngleAxis(e.z, Vec::Forward());
        EXPECT_TRUE(SameRotation(Quat::Euler(e), composed));
        EXPECT_TRUE(SameRotation(Quat::Euler(e.x, e.y, e.z), composed));
    }
    // The order matters: x-then-y differs from the engine's order for a mixed rotation.
    const Quaternion otherOrder = Quat::AngleAxis(30, Vec::Right()) * Quat::AngleAxis(45, Vec::Up());
    // Both angles must be nonzero for this check to mean anything: with either at 0 the two orders
    // would agree.
    EXPECT_FALSE(SameRotation(Quat::Euler(30, 45, 0), otherOrder));
}

TEST(QuatEuler, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in, expected;
    };
    // Negative and large inputs come back wrapped, -30 as 330 and 370 as 10. Every x here lies
    // strictly between -90 and 90, since beyond that another triple describes the same rotation
    // and could be returned instead.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}}, {{-30, -45, -60}, {330, 315, 300}}, {{0, 0, 0}, {0, 0, 0}},
        {{10, 370, 0}, {10, 10, 0}},  {{-89, 120, 45}, {271, 120, 45}},   {{0, 180, 0}, {0, 180, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const Vector3 angles = Quat::EulerAngles(Quat::Euler(c.in));
        EXPECT_TRUE(VecNear(angles, c.expected, 2e-2f));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            // The upper end is open: a tiny negative angle plus 360 can round to exactly 360 in
            // float, and that must come back as 0.
            EXPECT_LT(angles[i], 360.0f);
        }
    }
}

// At x = 90 or -90 the y and z turns share one line, so only their combination can be recovered.
// It all goes into y: (90, 30, 20) is the same rotation as (90, 10, 0), which is why rotations are
// compared and not the input angles.
TEST(QuatEuler, GimbalLockKeepsTheRotation) {
    for (const Vector3 e : {Vector3(90, 30, 20), Vector3(-90, 10, 50)}) {
        const Quaternion q = Quat::Euler(e);
        const Vector3 angles = Quat::EulerAngles(q);
        EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
        EXPECT_TRUE(SameRotation(Quat::Euler(angles), q, 1e-3f));
    }
}

TEST(QuatFromTo, TurnsFromOntoToIncludingOppositeDirections) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {
        {Vec::Forward(), Vec::Right()},
        {Vec::Up(), {1, 2, 3}},
        {{2, 0, 0}, {0, 0.5f, 0}},
        // opposite vectors: any perpendicular axis, 180 degrees
        {Vec::Forward(), Vec::Back()},
        {Vec::Up(), Vec::Down()},
        {Vec::Right(), Vec::Left()},
        {{1, 1, 1}, {-2, -2, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z << " -> " << c.to.x
                                        << "," << c.to.y << "," << c.to.z);
        const Quaternion q = Quat::FromToRotation(c.from, c.to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(VecNear(q * Vec::Normalized(c.from), Vec::Normalized(c.to)));
        // Reaching the target direction is not enough: an extra twist about it would pass the
        // check above, but it would make the total angle larger than the angle between the
        // vectors.
        EXPECT_NEAR(Quat::Angle(Quat::Identity(), q), Vec::Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vec::Up(), Vec::Up()), Quat::Identity()));
    EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vector3(0), Vec::Up()), Quat::Identity()));
}

TEST(QuatLookRotation, ForwardAndUpAxesFollowTheArguments) {
    const Quaternion right = Quat::LookRotation(Vec::Right());
    EXPECT_TRUE(VecNear(right * Vec::Forward(), Vec::Right()));
    EXPECT_TRUE(VecNear(right * Vec::Up(), Vec::Up()));
    EXPECT_TRUE(VecNear(right * Vec::Right(), Vec::Back()));

    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec::Forward(), Vec::Up()), Quat::Identity()));

    // up is only a hint: it is made perpendicular to forward
    const Quaternion tilted = Quat::LookRotation(Vector3(0, 0, 2), Vector3(1, 1, 0.5f));
    EXPECT_TRUE(VecNear(tilted * Vec::Forward(), Vec::Forward()));
    // Taking the forward part out of (1, 1, 0.5) leaves (1, 1, 0), and up must land on that
    // direction.
    EXPECT_TRUE(VecNear(tilted * Vec::Up(), Vec::Normalized(Vector3(1, 1, 0))));

    // forward parallel to up, and a zero forward
    EXPECT_TRUE(VecNear(Quat::LookRotation(Vec::Up()) * Vec::Forward(), Vec::Up()));
    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vector3(0)), Quat::Identity()));
}

TEST(QuatAngle, DegreesBetweenRotationsIgnoringSign) {
    const Quaternion q = Quat::AngleAxis(30.0f, Vec::Up());
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), q), 30.0f, 1e-2f);
    EXPECT_NEAR(Quat::Angle(q, -q), 0.0f, 1e-5f);
    // The turns are 200 degrees apart one way and 360 - 200 = 160 the other; the smaller counts.
    EXPECT_NEAR(Quat::Angle(Quat::AngleAxis(-100.0f, Vec::Right()), Quat::AngleAxis(100.0f, Vec::Right())),
                160.0f, 1e-2f);
    EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-6f);
}

TEST(QuatInterpolation, RotateTowardsSlerpAndLerp) {
    const Quaternion to = Quat::AngleAxis(90.0f, Vec::Up());
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::RotateTowards(Quat::Identity(), to, 30.0f)), 30.0f,
                1e-2f);
    // The step of 100 exceeds the 90 degrees left, so the target itself is returned and no
    // overshoot occurs.
    EXPECT_EQ(Quat::RotateTowards(Quat::Identity(), to, 100.0f), to);
    EXPECT_EQ(Quat::RotateTowards(to, to, 5.0f), to);

    EXPECT_TRUE(SameRotation(Quat::Slerp(Quat::Identity(), to, 0.5f), Quat::AngleAxis(45.0f, Vec::Up())));
    // Slerp clamps t to 1, while the unclamped form carries on along the arc: t = 2 on a 90 degree
    // turn gives 180.
    EXPECT_TRUE(SameRotation(Quat::Slerp(Quat::Identity(), to, 2.0f), to));
    EXPECT_TRUE(
        SameRotation(Quat::SlerpUnclamped(Quat::Identity(), to, 2.0f), Quat::AngleAxis(180.0f, Vec::Up())));
    // the shorter arc even when the target is given with the other sign
    EXPECT_TRUE(SameRotation(Quat::Slerp(Quat::Identity(), -to, 0.5f), Quat::AngleAxis(45.0f, Vec::Up())));
    EXPECT_TRUE(SameRotation(Quat::Lerp(Quat::Identity(), -to, 1.0f), to));
    const Quaternion halfway = Quat::Lerp(Quat::Identity(), to, 0.5f);
    // A plain blend of the components would have length cos(22.5 degrees), about 0.924, here, so
    // Lerp has to normalise its result.
    EXPECT_NEAR(glm::length(halfway), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(halfway, Quat::AngleAxis(45.0f, Vec::Up())));
}

TEST(QuatMisc, InverseNormalizeAndAngleAxis) {
    const Quaternion q = Quat::Euler(20, 40, 60);
    EXPECT_TRUE(SameRotation(q * Quat::Inverse(q), Quat::Identity()));
    EXPECT_TRUE(SameRotation(Quat::Normalize(Quaternion(2, 0, 0, 0)), Quat::Identity()));
    // Dividing by a zero length would give NaN, so this case needs its own answer.
    EXPECT_TRUE(SameRotation(Quat::Normalize(Quaternion(0, 0, 0, 0)), Quat::Identity()));

    float angle = 0;
    Vector3 axis;
    Quat::ToAngleAxis(Quat::AngleAxis(70.0f, Vector3(0, 0, -3)), angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-2f);
    EXPECT_TRUE(VecNear(axis, Vec::Back()));
    // Any axis fits a turn of 0, so a fixed one, right, is returned and the caller still gets a
    // unit vector.
    Quat::ToAngleAxis(Quat::Identity(), angle, axis);
    EXPECT_NEAR(angle, 0.0f, 1e-3f);
    EXPECT_TRUE(VecNear(axis, Vec::Right()));
}

}  // namespace
