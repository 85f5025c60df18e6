/*
 * Drives LandingSequence as a routine on a small Lander component and checks the fall, the
 * indicator and the finish callback. The fixture puts a body near the centre of a planet, tilted
 * so that its own up axis is the diagonal `up`. A test calls Drop, advances time through the
 * harness, then reads the landing flag, the body and the callback count. The landing point
 * expected throughout is 50 units from the centre along `up`. PickAngle is tested separately,
 * without a scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"
#include "src/game/frame/LandingSequence.h"
#include "src/game/player/Planet.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

// Runs a landing on its own body.
class Lander : public Component {
    ENGINE_TYPE(Lander, Component)
public:
    LandingSequence landing;
    int doneCalls = 0;
    // The routine runs on this component and its callback captures this, so the Lander has to
    // outlive the landing. doneCalls shows whether the callback ran, and how often.
    void Drop(bool useRandomPos) {
        StartRoutine(landing.Land(
            GetComponent<RigidBody>(), [this] { ++doneCalls; }, useRandomPos));
    }
};
ENGINE_REGISTER_TYPE(Lander)

class LandingSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Add<Planet>("Planet");
        indicator = h.Create("Indicator");
        // The indicator starts inactive, so finding it active later proves that the landing
        // switched it on.
        indicator->SetActive(false);
        SceneObject* o = h.Create("Body");
        o->GetTransform().SetRotation(Quat::FromToRotation(Vec::Up(), up));
        o->GetTransform().SetPosition(up * 5.0f);
        o->AddComponent<SphereCollider>();
        body = o->AddComponent<RigidBody>();
        // The landing ends with the body no longer kinematic. Gravity could then pull it away from
        // the landing point before the final position check.
        body->SetUseGravity(false);
        lander = o->AddComponent<Lander>();
        lander->landing.landingIndicator = indicator;
        lander->landing.spawnTime = 1;
        lander->landing.spawnDistance = 100;
    }
    FrameHarness h;
    const Vector3 up = Vec::Normalized(Vector3(1, 1, 0));
    SceneObject* indicator = nullptr;
    RigidBody* body = nullptr;
    Lander* lander = nullptr;
};

TEST_F(LandingSequenceTest, WithoutRandomPositionTheBodyFallsStraightDownItsOwnUpAxis) {
    lander->Drop(false);
    // No step has run yet, so these checks need the first part of Land to execute inside
    // StartRoutine itself.
    EXPECT_TRUE(lander->landing.IsLanding);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_TRUE(indicator->ActiveSelf());
    h.Step();
    const Vector3 end = up * 50.0f;
    EXPECT_LT(Vec::Distance(indicator->GetTransform().Position(), end), 1e-3f);
    EXPECT_NEAR(Vec::Dot(indicator->GetTransform().Up(), up), 1.0f, 1e-4f);

    // Half-way through: on the line from 150 down to 50 along `up`, still above the surface.
    h.StepSeconds(0.5f);
    const Vector3 mid = body->Position();
    EXPECT_NEAR(Vec::Dot(Vec::Normalized(mid), up), 1.0f, 1e-4f);
    // The window from 60 to 140 leaves room for the exact progress at this frame, while ruling out
    // both ends of the fall.
    EXPECT_GT(Vec::Magnitude(mid), 60.0f);
    EXPECT_LT(Vec::Magnitude(mid), 140.0f);
    EXPECT_TRUE(lander->landing.IsLanding);
    EXPECT_EQ(lander->doneCalls, 0);

    // With the first step and the half second before, this passes the spawnTime of 1 second.
    h.StepSeconds(0.6f);
    EXPECT_FALSE(lander->landing.IsLanding);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(indicator->ActiveSelf());
    EXPECT_EQ(lander->doneCalls, 1);
    h.Step();
    EXPECT_LT(Vec::Distance(body->Position(), end), 1e-3f);
    EXPECT_NEAR(Vec::Dot(body->GetTransform().Up(), up), 1.0f, 1e-4f);
}

TEST_F(LandingSequenceTest, WithoutAShipARandomLandingFallsBelowTheBodyInsteadOfIntoTheCentre) {
    lander->Drop(true);
    h.StepSeconds(1.2f);
    EXPECT_FALSE(lander->landing.IsLanding);
    EXPECT_LT(Vec::Distance(body->Position(), up * 50.0f), 1e-3f);
}

TEST_F(LandingSequenceTest, NoFallTimeLandsAfterOneFrameWithoutDividingByIt) {
    // The second pass reuses the same lander, so doneCalls is reset. The body then starts from its
    // landing point, which lies on the same axis, so the expected end is unchanged.
    for (float spawnTime : {0.0f, -2.0f}) {
        lander->landing.spawnTime = spawnTime;
        lander->doneCalls = 0;
        lander->Drop(false);
        h.Step();
        EXPECT_FALSE(lander->landing.IsLanding) << spawnTime;
        EXPECT_EQ(lander->doneCalls, 1) << spawnTime;
        h.Step();
        EXPECT_LT(Vec::Distance(body->Position(), up * 50.0f), 1e-3f) << spawnTime;
    }
}

TEST_F(LandingSequenceTest, ABodyDestroyedDuringItsFallLeavesTheLandingStateAsItWas) {
    lander->Drop(false);
    h.StepSeconds(0.3f);
    LandingSequence& landing = lander->landing;
    // This removes just the RigidBody. The Lander and its landing stay alive, so the reference
    // above remains valid. The steps add up to 1.3 seconds, longer than the fall, so a routine
    // still running would have finished and called back.
    DestroyImmediate(body);
    h.StepSeconds(1.0f);
    EXPECT_TRUE(landing.IsLanding);
    EXPECT_TRUE(indicator->ActiveSelf());
    EXPECT_EQ(lander->doneCalls, 0);
}

TEST(LandingAngleTest, OffsetsLieBetweenTheMinimumAndMaximumOnEitherSide) {
    // A fixed seed repeats the same draws on each run, so the check that both signs occur cannot
    // fail by chance from run to run.
    Random::InitState(77);
    bool negative = false, positive = false;
    for (int k = 0; k < 500; ++k) {
        // With these limits 35 and -35 are accepted, while 5 and -5 fall in the gap around zero.
        const float a = LandingSequence::PickAngle(10, 60);
        ASSERT_GE(std::fabs(a), 10.0f) << a;
        ASSERT_LE(std::fabs(a), 60.0f) << a;
        negative |= a < 0;
        positive |= a > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
    // A range with no gap takes every draw as it is.
    EXPECT_LE(std::fabs(LandingSequence::PickAngle(0, 5)), 5.0f);
}

}  // namespace
