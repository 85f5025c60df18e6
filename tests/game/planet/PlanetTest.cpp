/*
 * Checks the planet's static surface operations against poses worked out by hand. Most tests place
 * a GravityTransform anywhere in space, run an Attract or a move, and compare the resulting
 * position and up axis. The operations share one static radius, which a planet sets when it wakes.
 * SetUp therefore adds a new Planet for each PlanetTest, which brings the radius back to 50 after
 * a test that changed it. The last test covers pure point rotation and needs no planet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "src/game/player/GravityTransform.h"
#include "src/game/player/Planet.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

// Near 50 neighbouring floats are about 4e-6 apart, so this allows some 26 rounding steps at the
// planet's surface.
constexpr float EPS = 1e-4f;

// Compares axis by axis. A failure also prints the other two components, so the whole vector can
// be read from the message.
void ExpectVec(const Vector3& actual, const Vector3& expected, float eps = EPS) {
    EXPECT_NEAR(actual.x, expected.x, eps) << "y " << actual.y << " z " << actual.z;
    EXPECT_NEAR(actual.y, expected.y, eps) << "x " << actual.x << " z " << actual.z;
    EXPECT_NEAR(actual.z, expected.z, eps) << "x " << actual.x << " y " << actual.y;
}

// Same rotation (q and -q are the same rotation).
void ExpectRot(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::fabs(Quat::Dot(actual, expected)), 1.0f, 1e-5f);
}

class PlanetTest : public ::testing::Test {
protected:
    void SetUp() override {
        planet = h.Add<Planet>("Planet");
        body = h.Add<GravityTransform>("Body");
    }
    // Writes the pose directly to the transform without projecting it, so a test can start inside,
    // outside or at the centre of the planet.
    void Place(const Vector3& p, const Quaternion& q = Quat::Identity()) {
        body->GetTransform().SetPositionAndRotation(p, q);
    }
    FrameHarness h;
    Planet* planet = nullptr;
    GravityTransform* body = nullptr;
};

TEST_F(PlanetTest, WakingPlanetBecomesInstanceAndSetsRadiusUntilDestroyed) {
    EXPECT_EQ(Planet::Instance(), planet);
    EXPECT_FLOAT_EQ(Planet::Radius(), 50.0f);
    EXPECT_FLOAT_EQ(Planet::Diameter(), 100.0f);

    SceneObject* second = h.Create("Second");
    // The object is inactive while the component is added, which delays waking until the radius
    // has been set to 20.
    second->SetActive(false);
    auto* small = second->AddComponent<Planet>();
    small->radius = 20;
    second->SetActive(true);  // wakes with its scene value
    EXPECT_EQ(Planet::Instance(), small);
    EXPECT_FLOAT_EQ(Planet::Radius(), 20.0f);

    DestroyImmediate(second);
    // The first planet still exists, but destroying the current one does not hand the instance
    // back to it.
    EXPECT_EQ(Planet::Instance(), nullptr);
    EXPECT_FLOAT_EQ(Planet::Radius(), 20.0f);  // kept until written or another planet wakes
}

TEST_F(PlanetTest, SnappedPositionAtPolesEquatorAndDiagonal) {
    // The vector (d, d, d) has length 1, since d is about 0.577. Its snapped position has about
    // 28.87 on each axis.
    const float d = 1.0f / std::sqrt(3.0f);
    struct Case {
        Vector3 up, expected;
    };
    const std::vector<Case> cases = {
        {{0, 1, 0}, {0, 50, 0}},
        {{0, -1, 0}, {0, -50, 0}},
        {{1, 0, 0}, {50, 0, 0}},
        {{0, 0, -1}, {0, 0, -50}},
        {{d, d, d}, {50 * d, 50 * d, 50 * d}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
        ExpectVec(Planet::GetSnappedPosition(c.up), c.expected);

    // The radius can be changed without touching the planet component, and later calls use the new
    // value.
    Planet::SetRadius(10);
    ExpectVec(Planet::GetSnappedPosition({0, -1, 0}), {0, -10, 0});
    EXPECT_FLOAT_EQ(Planet::Diameter(), 20.0f);
}

TEST_F(PlanetTest, AttractSnapsOntoSphereAndStandsUpright) {
    // On the diagonal the radius of 50 splits evenly over two axes, about 35.36 on each.
    const float s = 50.0f / std::sqrt(2.0f);
    struct Case {
        const char* name;
        Vector3 from;
        Quaternion rotation;
        Vector3 position, up;
    };
    const std::vector<Case> cases = {
        {"north pole, from inside", {0, 10, 0}, Quat::Identity(), {0, 50, 0}, {0, 1, 0}},
        {"south pole, upside down", {0, -80, 0}, Quat::Identity(), {0, -50, 0}, {0, -1, 0}},
        {"equator, from outside", {200, 0, 0}, Quat::Euler(0, 90, 0), {50, 0, 0}, {1, 0, 0}},
        {"diagonal, tilted", {3, 0, 3}, Quat::Euler(30, 0, 10), {s, 0, s}, {0.70710678f, 0, 0.70710678f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.from, c.rotation);
        // Only the direction from the centre counts, not the distance: (0, -80, 0) has direction
        // (0, -1, 0) and ends at (0, -50, 0).
        Planet::Attract(*body, true);
        ExpectVec(body->Position(), c.position);
        ExpectVec(body->GetTransform().Up(), c.up);
        // Only the tilt needed: the rotation moved exactly as far as its up axis had to.
        const Vector3 oldUp = c.rotation * Vec::Up();
        // Any extra spin about the new up axis would make the first angle larger. For the equator
        // case a turn about y leaves the old up at +y and the new up is +x, so both angles are 90
        // degrees.
        EXPECT_NEAR(Quat::Angle(c.rotation, body->Rotation()), Vec::Angle(oldUp, c.up), 1e-2f);
    }
}

TEST_F(PlanetTest, AttractKeepsHeadingAroundNewUp) {
    // A body at the equator facing north (+y) after snapping keeps facing north.
    Place({0, 0, -70}, Quat::LookRotation({0, 1, 0}, {0, 0, -1}) * Quat::Euler(0, 0, 0));
    // The body's up already points away from the centre, so it should move from 70 to 50 units out
    // with no turn at all.
    Planet::Attract(*body, true);
    ExpectVec(body->Position(), {0, 0, -50});
    ExpectVec(body->GetTransform().Forward(), {0, 1, 0});
    ExpectVec(body->GetTransform().Up(), {0, 0, -1});
}

TEST_F(PlanetTest, AttractEdgeCases) {
    // At (or within 1e-5 of) the centre the direction is zero: the body goes to the centre, unturned.
    for (const Vector3& p : {Vector3(0, 0, 0), Vector3(0, 5e-6f, 0)}) {
        Place(p, Quat::Euler(10, 20, 30));
        Planet::Attract(*body, true);
        ExpectVec(body->Position(), {0, 0, 0});
        ExpectRot(body->Rotation(), Quat::Euler(10, 20, 30));
    }
    // Already on the surface and upright: nothing changes.
    const Quaternion upright = Quat::FromToRotation(Vec::Up(), Vec::Forward()) * Quat::Euler(0, 40, 0);
    // The 40 degree turn about y applies first and leaves up at +y. The second rotation then
    // carries up to +z, the surface direction at this point.
    Place({0, 0, 50}, upright);
    Planet::Attract(*body, true);
    ExpectVec(body->Position(), {0, 0, 50});
    ExpectRot(body->Rotation(), upright);
    // Without rotate only the position changes: the body stays tilted.
    Place({0, 0, 20}, Quat::Identity());
    Planet::Attract(*body, false);
    ExpectVec(body->Position(), {0, 0, 50});
    ExpectRot(body->Rotation(), Quat::Identity());
}

TEST_F(PlanetTest, AttractOnPlainTransformMatchesGravityObject) {
    Transform& t = h.Create("Plain")->GetTransform();
    t.SetPositionAndRotation({-5, -5, 0}, Quat::Euler(0, 45, 0));
    Place({-5, -5, 0}, Quat::Euler(0, 45, 0));
    Planet::Attract(t, true);
    Planet::Attract(*body, true);
    ExpectVec(t.Position(), body->Position());
    ExpectRot(t.Rotation(), body->Rotation());
    // Comparing the two results would miss an error they share, so the up axis is also checked
    // against the known direction.
    ExpectVec(t.Up(), Vec::Normalized(Vector3(-1, -1, 0)));
}

TEST_F(PlanetTest, MoveOnPlanetLocalStepsInOwnAxesThenProjects) {
    struct Case {
        const char* name;
        Vector3 from;
        Quaternion rotation;
        Vector3 move, expectedDir;
    };
    const std::vector<Case> cases = {
        {"north pole, forward", {0, 50, 0}, Quat::Identity(), {0, 0, 1}, {0, 50, 1}},
        {"north pole, turned right", {0, 50, 0}, Quat::Euler(0, 90, 0), {0, 0, 1}, {1, 50, 0}},
        {"south pole, forward", {0, -50, 0}, Quat::Euler(180, 0, 0), {0, 0, 2}, {0, -50, -2}},
        // Tipped over onto +x: its local right now points down.
        {"equator, sideways",
         {50, 0, 0},
         Quat::FromToRotation(Vec::Up(), Vec::Right()),
         {-3, 0, 0},
         {50, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.from, c.rotation);
        Planet::MoveOnPlanetLocal(*body, c.move, true);
        // The expected directions are simply start plus step and are not unit length: (0, 50, 0)
        // plus one unit forward gives (0, 50, 1). Normalising and scaling by 50 puts the point
        // back on the sphere.
        const Vector3 dir = Vec::Normalized(c.expectedDir);
        ExpectVec(body->Position(), dir * 50.0f);
        EXPECT_NEAR(Vec::Magnitude(body->Position()), 50.0f, EPS);
        ExpectVec(body->GetTransform().Up(), dir);
        // The arc travelled is a little shorter than the step.
        const float arc = Vec::Angle(c.from, body->Position()) * Mathf::DEG2RAD * 50.0f;
        // The move follows the tangent before being projected, so the arc is 50 * atan(step / 50).
        // A step of 3 gives about 2.996, inside the allowed 1 percent.
        EXPECT_LT(arc, Vec::Magnitude(c.move));
        EXPECT_GT(arc, Vec::Magnitude(c.move) * 0.99f);
    }
}

TEST_F(PlanetTest, MoveOnPlanetWorldIgnoresOwnAxes) {
    Place({0, 50, 0}, Quat::Euler(0, 90, 0));  // facing +x
    // The body faces +x, so the same step taken in its own axes would have led to (1, 50, 0)
    // before projection instead of (0, 50, 1).
    Planet::MoveOnPlanetWorld(*body, {0, 0, 1}, true);
    ExpectVec(body->Position(), Vec::Normalized(Vector3(0, 50, 1)) * 50.0f);
    // The heading turned with the tilt only: still facing (about) +x.
    EXPECT_GT(Vec::Dot(body->GetTransform().Forward(), Vector3(1, 0, 0)), 0.999f);

    // rotate false leaves the rotation alone.
    Place({0, 50, 0}, Quat::Identity());
    Planet::MoveOnPlanetWorld(*body, {10, 0, 0}, false);
    // The point (10, 50, 0) is about 50.99 from the centre and is drawn back to about (9.81,
    // 49.03, 0).
    ExpectVec(body->Position(), Vec::Normalized(Vector3(10, 50, 0)) * 50.0f);
    ExpectRot(body->Rotation(), Quat::Identity());
}

TEST_F(PlanetTest, ZeroMoveResnapsAndRealigns) {
    Place({0, 0, 80}, Quat::Identity());
    // A move of zero must not return early: the body still has to come in from 80 to 50 and turn
    // its up axis from +y to +z.
    Planet::MoveOnPlanetLocal(*body, {0, 0, 0}, true);
    ExpectVec(body->Position(), {0, 0, 50});
    ExpectVec(body->GetTransform().Up(), {0, 0, 1});
}

TEST_F(PlanetTest, RadiusChangeMovesLaterOperationsOnly) {
    GravityTransform* other = h.Add<GravityTransform>("Other");
    Place({0, 10, 0});
    other->GetTransform().SetPosition({10, 0, 0});
    Planet::Attract(*body, true);
    Planet::SetRadius(30);
    ExpectVec(body->Position(), {0, 50, 0});  // already placed: stays
    Planet::Attract(*other, true);
    ExpectVec(other->Position(), {30, 0, 0});
    // Changing the radius moves no body by itself, so this zero step is what brings the first one
    // down from 50 to 30.
    Planet::MoveOnPlanetWorld(*body, {0, 0, 0}, true);
    ExpectVec(body->Position(), {0, 30, 0});
}

TEST_F(PlanetTest, GravityTransformWritesWorldValuesUnderAParent) {
    SceneObject* parent = h.Create("Parent");
    parent->GetTransform().SetPositionAndRotation({5, 0, 0}, Quat::Euler(0, 90, 0));
    body->GetTransform().SetParent(&parent->GetTransform(), false);
    // The parent is shifted by 5 along x. If this were written as a local position, it would read
    // back as (5, 20, 0).
    body->SetPosition({0, 20, 0});
    body->SetRotation(Quat::Euler(90, 0, 0));
    ExpectVec(body->Position(), {0, 20, 0});
    ExpectRot(body->Rotation(), Quat::Euler(90, 0, 0));
    EXPECT_EQ(&body->Transform(), &body->GetTransform());
}

TEST(PlanetMathTest, RotatePointAroundPivotUsesZThenXThenY) {
    struct Case {
        Vector3 point, pivot, angles, expected;
    };
    const std::vector<Case> cases = {
        {{1, 0, 0}, {0, 0, 0}, {0, 90, 0}, {0, 0, -1}},   // +90 about y: right becomes back
        {{0, 0, 1}, {0, 0, 0}, {0, 90, 0}, {1, 0, 0}},    // forward becomes right
        {{2, 1, 1}, {1, 1, 1}, {90, 0, 90}, {1, 1, 2}},   // z first (x -> y), then x (y -> z)
        {{3, 4, 5}, {3, 4, 5}, {10, 20, 30}, {3, 4, 5}},  // the pivot itself stays
    };
    // In the third case the offset from the pivot is (1, 0, 0). Turning about z gives (0, 1, 0),
    // then about x gives (0, 0, 1), and adding the pivot gives (1, 1, 2). With x before z the
    // result would be (1, 2, 1), so this case pins the order of those two axes.
    for (const Case& c : cases)
        ExpectVec(Planet::RotatePointAroundPivot(c.point, c.pivot, c.angles), c.expected);
}

}  // namespace
