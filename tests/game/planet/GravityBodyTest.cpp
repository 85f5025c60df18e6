// The physics-body adapter of the planet's surface operations, and the planet's ray test.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "src/game/player/GravityBody.h"
#include "src/game/player/Planet.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

// Measures the length of the difference, so eps limits the total distance and not the error on
// each axis.
void ExpectVec(const Vector3& actual, const Vector3& expected, float eps = 1e-3f) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, eps)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

class GravityBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* p = h.Create("Planet");
        planet = p->AddComponent<Planet>();
        planetCollider = p->AddComponent<SphereCollider>();
        // The collider gets the same radius as the planet's surface, 50, and is linked to the
        // planet because Planet::Raycast tests the linked collider.
        planetCollider->SetRadius(50);
        planet->sphereCollider = planetCollider;
    }
    // A kinematic body with a small sphere, carried by a GravityBody, at p.
    GravityBody* MakeBody(const Vector3& p, const Quaternion& q = Quat::Identity()) {
        SceneObject* o = h.Create("Body");
        // The pose is set before the RigidBody is added, so the body starts at p instead of being
        // moved there.
        o->GetTransform().SetPositionAndRotation(p, q);
        o->AddComponent<SphereCollider>()->SetRadius(0.5f);
        auto* rb = o->AddComponent<RigidBody>();
        rb->SetKinematic(true);
        // GravityBody is added last because it looks for its RigidBody as it wakes, and logs an
        // error when there is none.
        return o->AddComponent<GravityBody>();
    }
    FrameHarness h;
    Planet* planet = nullptr;
    SphereCollider* planetCollider = nullptr;
};

TEST_F(GravityBodyTest, WakingSetsUpItsBodyForSurfaceMovement) {
    SceneObject* o = h.Create("Ship");
    auto* rb = o->AddComponent<RigidBody>();
    // Gravity has to be on beforehand, or the later check that it is off would prove nothing about
    // GravityBody.
    ASSERT_TRUE(rb->UseGravity());
    auto* gb = o->AddComponent<GravityBody>();
    EXPECT_EQ(gb->body.Get(), rb);
    EXPECT_FALSE(rb->UseGravity());
    EXPECT_TRUE(rb->FreezeRotation());
    EXPECT_EQ(rb->Interpolation(), RigidbodyInterpolation::Interpolate);
    // A dynamic body so configured stays put instead of falling.
    o->GetTransform().SetPosition(Vector3(0, 60, 0));
    h.Step(30);
    ExpectVec(o->GetTransform().Position(), Vector3(0, 60, 0));
}

TEST_F(GravityBodyTest, WritesArePhysicsMovesReadBackAfterTheNextStep) {
    GravityBody* gb = MakeBody(Vector3(0, 50, 0));
    h.Step();
    const Quaternion turned = Quat::Euler(Vector3(0, 0, 30));
    gb->SetPosition(Vector3(0, 0, 50));
    gb->SetRotation(turned);
    // The writes above are still pending, so both getters report the old pose until the step.
    ExpectVec(gb->Position(), Vector3(0, 50, 0));
    // The absolute value is needed because q and -q describe the same rotation and have a dot
    // product of -1.
    EXPECT_NEAR(std::fabs(Quat::Dot(gb->Rotation(), Quat::Identity())), 1.0f, 1e-5f);
    h.Step();
    ExpectVec(gb->Position(), Vector3(0, 0, 50));
    ExpectVec(gb->Transform().Position(), Vector3(0, 0, 50));
    EXPECT_NEAR(std::fabs(Quat::Dot(gb->Rotation(), turned)), 1.0f, 1e-5f);
}

TEST_F(GravityBodyTest, SurfaceOperationsOnABodyLandAtTheNextStep) {
    // Attract from above and tilted: after the step it stands on the sphere, upright.
    GravityBody* gb = MakeBody(Vector3(30, 60, 0), Quat::Euler(Vector3(20, 0, 0)));
    h.Step();
    Planet::Attract(*gb, true);
    ExpectVec(gb->Position(), Vector3(30, 60, 0));  // not yet
    h.Step();
    // The vector (30, 60, 0) is about 67.08 long, so up is about (0.447, 0.894, 0) and the landing
    // point about (22.36, 44.72, 0).
    const Vector3 up = Vec::Normalized(Vector3(30, 60, 0));
    ExpectVec(gb->Position(), up * 50.0f);
    ExpectVec(gb->Transform().Up(), up);

    // A second of walking forward keeps it on the sphere and upright.
    for (int i = 0; i < 60; ++i) {
        // The step must follow each move: a move starts from the position the body reports, which
        // stays the old one until physics has run.
        Planet::MoveOnPlanetLocal(*gb, Vector3(0, 0, 5) * engine::testing::FRAME, true);
        h.Step();
    }
    EXPECT_NEAR(glm::length(gb->Position()), 50.0f, 1e-3f);
    ExpectVec(gb->Transform().Up(), Vec::Normalized(gb->Position()));
    // Sixty moves at 5 units per second cover an arc of about 5 units. The straight distance
    // across it is 2 * 50 * sin(0.05), about 4.998, well within the tolerance.
    EXPECT_NEAR(glm::length(gb->Position() - up * 50.0f), 5.0f, 0.05f);
}

TEST_F(GravityBodyTest, WithoutABodyItLogsAndMovesTheTransform) {
    // The capture has to exist before the component is added, because the error is logged while it
    // wakes.
    engine::testing::LogCapture logs;
    SceneObject* o = h.Create("Loose");
    auto* gb = o->AddComponent<GravityBody>();
    EXPECT_TRUE(logs.Contains(LogType::Error, "GravityBody has no RigidBody"));
    // With no RigidBody the write goes straight to the transform, so it can be read back without a
    // step.
    gb->SetPosition(Vector3(0, 50, 0));
    ExpectVec(gb->Position(), Vector3(0, 50, 0));
    ExpectVec(o->GetTransform().Position(), Vector3(0, 50, 0));
}

TEST_F(GravityBodyTest, PlanetRaycastTestsOnlyThePlanetsCollider) {
    // A body between the ray's origin and the planet is not seen.
    MakeBody(Vector3(0, 0, 55));
    h.Step();
    RaycastHit hit;
    const Ray down(Vector3(0, 0, 80), Vector3(0, 0, -1));
    ASSERT_TRUE(Planet::Raycast(down, 100, hit));
    // The small sphere's near side is at z 55.5, only 24.5 from the origin, so a ray against the
    // whole scene would have reported it first.
    EXPECT_EQ(hit.collider, planetCollider);
    EXPECT_NEAR(hit.distance, 30, 1e-3f);
    // The surface is 80 - 50 = 30 away, so a limit of 29 falls just short.
    EXPECT_FALSE(Planet::Raycast(down, 29, hit));
    EXPECT_FALSE(Planet::Raycast(Ray(Vector3(0, 0, 80), Vector3(0, 0, 1)), 100, hit));

    planet->radius = 40;
    // Writing the radius field leaves the collider alone until this call passes the value on. The
    // hit distance then becomes 80 - 40 = 40.
    planet->UpdateSphereCollideRadius();
    EXPECT_FLOAT_EQ(planetCollider->Radius(), 40);
    ASSERT_TRUE(Planet::Raycast(down, 100, hit));
    EXPECT_NEAR(hit.distance, 40, 1e-3f);

    planet->sphereCollider = nullptr;
    EXPECT_FALSE(Planet::Raycast(down, 100, hit));
    // This destroys the Planet component too, so planet dangles from here on. The last ray has to
    // cope with there being no current planet.
    DestroyImmediate(&planet->GetGameObject());
    EXPECT_FALSE(Planet::Raycast(down, 100, hit));
}

}  // namespace
