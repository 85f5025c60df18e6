// Rigid bodies: deferred moves, kinematic switching, force modes, constraints and gravity.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using engine::testing::FrameHarness;
using namespace physicstest;

namespace {

// Expected velocities below are multiplied by this, which holds only while one h.Step() runs one
// physics step of this length.
constexpr float DT = engine::testing::FRAME;

// Measures the length of the difference, so eps bounds the vector as a whole. Both vectors are
// printed because that single number would not show which axis is off.
void ExpectVec(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, eps)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// Runs the same checks for a kinematic and a dynamic body, which must treat deferred moves alike.
class DeferredMove : public ::testing::TestWithParam<BodyKind> {};

TEST_P(DeferredMove, MovePositionAndMoveRotationTakeEffectAtTheNextStep) {
    FrameHarness h;
    Piece p = MakeSphere(h, "Body", Vector3(1, 0, 0), 0.5f, false, GetParam());
    h.Step();
    const Quaternion turned = Quat::Euler(Vector3(0, 90, 0));
    p.body->MovePosition(Vector3(3, 0, 0));
    p.body->MoveRotation(turned);
    // Until the step runs, the body and its transform both still report the old pose; code that
    // reads them back straight after a move sees the previous values.
    ExpectVec(p.body->Position(), Vector3(1, 0, 0));
    ExpectVec(p.object->GetTransform().Position(), Vector3(1, 0, 0));
    // The absolute value is needed because q and -q are the same rotation, so a matching pair may
    // give a dot product of -1.
    EXPECT_NEAR(std::abs(Quat::Dot(p.body->Rotation(), Quat::Identity())), 1.0f, 1e-5f);
    h.Step();
    ExpectVec(p.body->Position(), Vector3(3, 0, 0));
    ExpectVec(p.object->GetTransform().Position(), Vector3(3, 0, 0));
    EXPECT_NEAR(std::abs(Quat::Dot(p.object->GetTransform().Rotation(), turned)), 1.0f, 1e-5f);
    // The queries see it there too.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(3, 0, 0), 0.1f).size(), 1u);

    // SetPosition is a teleport: read back at once.
    p.body->SetPosition(Vector3(-2, 0, 0));
    // The body answers with the new place at once, while the transform is checked only after the
    // next step.
    ExpectVec(p.body->Position(), Vector3(-2, 0, 0));
    h.Step();
    ExpectVec(p.object->GetTransform().Position(), Vector3(-2, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Physics, DeferredMove, ::testing::Values(BodyKind::Kinematic, BodyKind::Dynamic),
                         [](const auto& info) {
                             return info.param == BodyKind::Kinematic ? "Kinematic" : "Dynamic";
                         });

TEST(BodyTest, MovingKinematicBodyPushesADynamicOneAndIsNotPushedBack) {
    FrameHarness h;
    Piece pusher = MakeSphere(h, "Pusher", Vector3(-2, 0, 0), 0.5f, false, BodyKind::Kinematic);
    Piece ball = MakeSphere(h, "Ball", Vector3(0, 0, 0), 0.5f, false, BodyKind::Dynamic);
    // 40 steps of 0.05 carry the pusher 2 units, from x = -2 to 0. With radii of 0.5 the spheres
    // meet when it reaches -1, about halfway through the loop.
    for (int i = 0; i < 40; ++i) {
        // Each target is relative to the current position, which changes only in the step. Without
        // a step in between, repeated calls would all ask for the same place.
        pusher.body->MovePosition(pusher.body->Position() + Vector3(0.05f, 0, 0));
        h.Step();
    }
    ExpectVec(pusher.object->GetTransform().Position(), Vector3(0, 0, 0), 1e-3f);
    // Spheres that just touch have centres 1 apart, so 0.9 leaves room for slight overlap while
    // the ball is being pushed.
    EXPECT_GT(ball.object->GetTransform().Position().x, 0.9f) << "the ball is pushed ahead";
    EXPECT_GE(pusher.log->Count("CollisionEnter:Ball"), 1);
}

TEST(BodyTest, KinematicSwitchingHoldsTheBodyAndReleasesItAtRest) {
    FrameHarness h;
    Piece p = MakeSphere(h, "Body", Vector3(0, 10, 0), 0.5f, false, BodyKind::Dynamic, true);
    h.Step(30);
    const float fallen = p.object->GetTransform().Position().y;
    // Half a second of falling covers about 1.2 units and reaches about 4.9 units per second. The
    // asserts make sure there is a real fall speed for the kinematic switch to discard.
    ASSERT_LT(fallen, 9.5f);
    ASSERT_LT(p.body->Velocity().y, -1.0f);

    p.body->SetKinematic(true);
    EXPECT_TRUE(p.body->IsKinematic());
    h.Step(30);
    EXPECT_FLOAT_EQ(p.object->GetTransform().Position().y, fallen) << "a kinematic body ignores gravity";
    ExpectVec(p.body->Velocity(), Vector3(0));
    // Forces do nothing to it.
    p.body->AddForce(Vector3(0, 100, 0), ForceMode::VelocityChange);
    h.Step();
    EXPECT_FLOAT_EQ(p.object->GetTransform().Position().y, fallen);

    p.body->SetKinematic(false);
    ExpectVec(p.body->Velocity(), Vector3(0));  // released at rest, not with the old fall speed
    h.Step();
    // Falling again also shows that the upward push given while kinematic was dropped, not saved
    // for the release.
    EXPECT_LT(p.object->GetTransform().Position().y, fallen);
    // One step of gravity adds only about 0.16, so this bound tells a fresh fall from the old
    // speed of about 4.9.
    EXPECT_GT(p.body->Velocity().y, -0.5f);
}

TEST(BodyTest, ForceModesChangeVelocityByTheirOwnRules) {
    // Mass 2, one frame: force / mass * dt, acceleration * dt, impulse / mass, velocity change.
    struct Case {
        ForceMode mode;
        // A push of 4 on mass 2 gives 2 * DT, 4 * DT, 2 and 4 in row order. All four differ, so
        // mixing up two modes cannot pass.
        float expected;
    } cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * DT},
        {ForceMode::Acceleration, 4.0f * DT},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    for (const Case& c : cases) {
        // A fresh world for each row keeps velocity and queued forces from one mode out of the
        // next.
        FrameHarness h;
        Piece p = MakeSphere(h, "Body", Vector3(0), 0.5f, false, BodyKind::Dynamic);
        p.body->SetMass(2);
        p.body->SetAngularDrag(0);
        p.body->AddForce(Vector3(4, 0, 0), c.mode);
        ExpectVec(p.body->Velocity(), Vector3(0));  // applied at the step
        h.Step();
        EXPECT_NEAR(p.body->Velocity().x, c.expected, 1e-4f) << int(c.mode);
        h.Step();
        EXPECT_NEAR(p.body->Velocity().x, c.expected, 1e-4f) << int(c.mode) << ": a force lasts one step";
    }
}

TEST(BodyTest, ExplosionPushesAwayWithLinearFalloffFromTheNearestPoint) {
    // A unit-mass ball of radius 0.5 at (3, 0, 0); its nearest point to the origin is 2.5 away.
    struct Case {
        const char* name;
        // The strength falls off linearly up to this distance: at 2.5 of 5, half of the 10 is
        // left. A radius of 0 means no limit and no falloff, and with a radius of 2 the nearest
        // point is out of reach.
        float radius;
        // Lifting changes the direction of the push but not its strength, so the 10 splits into
        // about 7.07 along x and the same along y.
        float upwards;
        Vector3 expected;
    } cases[] = {
        {"half way out", 5, 0, Vector3(5, 0, 0)},
        {"no falloff", 0, 0, Vector3(10, 0, 0)},
        {"out of reach", 2, 0, Vector3(0)},
        // The centre moved down by 2.5: the push leaves at 45 degrees (and, off the body's centre, spins it).
        {"lifted", 0, 2.5f, Vector3(10 / std::sqrt(2.0f), 10 / std::sqrt(2.0f), 0)},
    };
    for (const Case& c : cases) {
        FrameHarness h;
        Piece p = MakeSphere(h, "Ball", Vector3(3, 0, 0), 0.5f, false, BodyKind::Dynamic);
        h.Step();
        p.body->AddExplosionForce(10, Vector3(0), c.radius, c.upwards, ForceMode::Impulse);
        h.Step();
        // With unit mass an impulse equals the change in velocity, so the expected values can be
        // read as either.
        ExpectVec(p.body->Velocity(), c.expected, 1e-3f);
        if (c.upwards == 0) {
            EXPECT_NEAR(glm::length(p.body->AngularVelocity()), 0.0f, 1e-3f)
                << c.name << ": through its centre";
        }
    }
}

TEST(BodyTest, ConstraintsGravityAndDrag) {
    FrameHarness h;
    Piece frozen = MakeSphere(h, "Frozen", Vector3(0, 10, 0), 0.5f, false, BodyKind::Dynamic, true);
    // The flags combine: y and all rotation are locked, while x and z stay free.
    frozen.body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(frozen.body->FreezeRotation());
    // Both pushes are queued after the constraints are set. The torque must come to nothing, while
    // the force must still give a speed of 1 along x.
    frozen.body->AddTorque(Vector3(0, 0, 5), ForceMode::VelocityChange);
    frozen.body->AddForce(Vector3(1, 0, 0), ForceMode::VelocityChange);

    Piece floating = MakeSphere(h, "Floating", Vector3(5, 10, 0), 0.5f, false, BodyKind::Dynamic, false);
    Piece dragged = MakeSphere(h, "Dragged", Vector3(10, 10, 0), 0.5f, false, BodyKind::Dynamic, false);
    // The expected remainder after one second is about 0.135. Drag applied step by step lands
    // slightly off the exact exponential, hence the 0.03 tolerance further down.
    dragged.body->SetDrag(2);
    dragged.body->SetVelocity(Vector3(1, 0, 0));
    h.Step(60);

    EXPECT_FLOAT_EQ(frozen.object->GetTransform().Position().y, 10.0f);
    EXPECT_NEAR(frozen.object->GetTransform().Position().x, 1.0f, 0.02f) << "free along x";
    ExpectVec(frozen.body->AngularVelocity(), Vector3(0));
    ExpectVec(floating.object->GetTransform().Position(), Vector3(5, 10, 0));
    // About exp(-2) of the speed is left after a second.
    EXPECT_NEAR(dragged.body->Velocity().x, std::exp(-2.0f), 0.03f);

    // Gravity can be switched on later and follows the world's setting.
    Physics::SetGravity(Vector3(0, 0, -5));
    floating.body->SetUseGravity(true);
    h.Step(60);
    // One second at 5 along -z gives a speed of 5, and y staying at 0 shows that the body took up
    // the new gravity vector and not the downward one used before.
    EXPECT_NEAR(floating.body->Velocity().z, -5.0f, 0.1f);
    EXPECT_NEAR(floating.body->Velocity().y, 0.0f, 1e-4f);
}

TEST(BodyTest, SettingsChangedInContactKeepTheContactAndTakeEffect) {
    FrameHarness h;
    Piece zone = MakeBox(h, "Zone", Vector3(0), Vector3(4), true, BodyKind::None);
    Piece ball = MakeSphere(h, "Ball", Vector3(0), 0.5f, false, BodyKind::Dynamic);
    h.Step(3);
    // The summary must read the same here, after 3 steps, and at the end, after 16, so repeated
    // stays do not lengthen it. An exit or a second enter would change the text.
    ASSERT_EQ(zone.log->Summary(), "TriggerEnter:Ball TriggerStay:Ball*");
    // Each change in its own frame, the ball staying inside the zone throughout.
    ball.body->SetMass(3);
    h.Step();
    ball.body->SetDrag(1);
    h.Step();
    ball.body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // Queued right after the freeze, so it tests that the new constraint already holds in the step
    // that would apply the torque.
    ball.body->AddTorque(Vector3(0, 0, 5), ForceMode::VelocityChange);
    h.Step();
    ball.body->SetUseGravity(true);
    // Gravity is weak on purpose of the check: ten steps move the ball by only about 0.01, so it
    // cannot leave the zone by falling.
    Physics::SetGravity(Vector3(0, -1, 0));
    h.Step(10);
    EXPECT_EQ(zone.log->Summary(), "TriggerEnter:Ball TriggerStay:Ball*") << "no exit, no second enter";
    ExpectVec(ball.body->AngularVelocity(), Vector3(0));
    EXPECT_LT(ball.body->Velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(ball.body->Mass(), 3.0f);
    EXPECT_EQ(Physics::OverlapSphere(ball.object->GetTransform().Position(), 0.1f).size(), 2u)
        << "the ball and the zone";
}

TEST(BodyTest, CollidersJoinTheNearestBodyAndBecomeStaticWhenItGoes) {
    FrameHarness h;
    SceneObject* root = h.Create("Root");
    // The body sits on the root and the collider on its child, so the lookup has to climb the
    // hierarchy. It must succeed as soon as the collider is added, before any step.
    auto* body = root->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    SceneObject* child = h.Create("Child", &root->GetTransform());
    child->GetTransform().SetLocalPosition(Vector3(2, 0, 0));
    auto* collider = child->AddComponent<SphereCollider>();
    EXPECT_EQ(collider->AttachedRigidbody(), body);
    h.Step();
    // At 60 units per second one step covers 1 unit, which takes the child's collider from (2, 0,
    // 0) to (2, 0, 1).
    body->SetVelocity(Vector3(0, 0, 60));
    h.Step();
    // The child's collider rode along with the body.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(2, 0, 1), 0.1f).size(), 1u);

    DestroyImmediate(body);
    // The link and the body count are checked before the next step, so the removal has to take
    // effect inside the destroy call.
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    EXPECT_EQ(Physics::World()->BodyCount(), 0u);
    h.Step();
    EXPECT_EQ(Physics::OverlapSphere(Vector3(2, 0, 1), 0.1f).size(), 1u) << "still there, now static";
    // The child keeps its local offset of (2, 0, 0), so moving the root to z = 5 puts the collider
    // at (2, 0, 5).
    root->GetTransform().SetPosition(Vector3(0, 0, 5));
    h.Step();
    EXPECT_EQ(Physics::OverlapSphere(Vector3(2, 0, 5), 0.1f).size(), 1u) << "and following its transform";
}

// A body enabled before any of its colliders waits outside Bullet until one joins or the next step: it
// still falls from the first step, and a collider added later is found where the body has got to.
TEST(BodyTest, ABodyWithoutCollidersMovesAndTakesInAColliderAddedLater) {
    FrameHarness h;
    SceneObject* lone = h.Create("Lone");
    lone->GetTransform().SetPosition(Vector3(0, 10, 0));
    auto* body = lone->AddComponent<RigidBody>();
    body->SetUseGravity(true);
    h.Step(30);
    const Vector3 p = lone->GetTransform().Position();
    // Free fall for half a second is 0.5 * 9.81 * 0.25, about 1.23 units. Using 0.4 in place of
    // 0.5 lowers the bound to about 0.98 and leaves room for stepping error.
    EXPECT_LT(p.y, 10.0f - 0.4f * 9.81f * 0.25f) << "fell for about half a second";
    // The body moves, but it has no shape for a query to hit.
    EXPECT_TRUE(Physics::OverlapSphere(p, 1.0f).empty());

    auto* collider = lone->AddComponent<SphereCollider>();
    collider->SetRadius(0.5f);
    EXPECT_EQ(collider->AttachedRigidbody(), body);
    // No step runs between adding the collider and this query, so joining the world cannot wait
    // for the next one.
    ASSERT_EQ(Physics::OverlapSphere(p, 0.1f).size(), 1u);
    h.Step(10);
    const Vector3 q = lone->GetTransform().Position();
    EXPECT_LT(q.y, p.y);
    EXPECT_EQ(Physics::OverlapSphere(q, 0.1f).size(), 1u);
    // Already falling at about 4.9, the ball drops nearly 1 unit in ten steps. That is more than
    // its radius of 0.5 plus the query's 0.1, so a hit here could only be a stale shape.
    EXPECT_TRUE(Physics::OverlapSphere(p, 0.1f).empty()) << "not left behind";

    // Made and gone between two steps: nothing is left in the world.
    SceneObject* brief = h.Create("Brief");
    brief->AddComponent<RigidBody>();
    DestroyImmediate(brief);
    // A body without colliders joins the world at the step, so a leftover entry would show up only
    // after this call.
    h.Step();
    // The one body left is the one on Lone.
    EXPECT_EQ(Physics::World()->BodyCount(), 1u);
}

}  // namespace
