// World queries (overlap, sphere cast, ray) and the single-collider ray test.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "PhysicsTestSupport.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using engine::testing::FrameHarness;
using namespace physicstest;

namespace {

std::string Names(const std::vector<Collider*>& found) {
    std::string out;
    for (Collider* c : found)
        out += (out.empty() ? "" : " ") + c->GetGameObject().GetName();
    return out;
}

std::string Names(std::span<const RaycastHit> hits) {
    std::string out;
    for (const RaycastHit& hit : hits)
        out += (out.empty() ? "" : " ") + hit.collider->GetGameObject().GetName();
    return out;
}

// Along +x from the origin: Near (solid, layer 8), Trigger (layer 8), Far (solid, layer 9), Body (a
// kinematic body, layer 9), all radius 0.5; Away is off the line.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        far = MakeSphere(h, "Far", Vector3(6, 0, 0), 0.5f, false, BodyKind::None);
        near = MakeSphere(h, "Near", Vector3(2, 0, 0), 0.5f, false, BodyKind::None);
        trigger = MakeSphere(h, "Trigger", Vector3(4, 0, 0), 0.5f, true, BodyKind::None);
        body = MakeSphere(h, "Body", Vector3(8, 0, 0), 0.5f, false, BodyKind::Kinematic);
        MakeSphere(h, "Away", Vector3(0, 5, 0), 0.5f, false, BodyKind::None);
        near.object->SetLayer(8);
        trigger.object->SetLayer(8);
        far.object->SetLayer(9);
        body.object->SetLayer(9);
        h.Step();
    }
    FrameHarness h;
    Piece near, trigger, far, body;
};

TEST_F(QueryTest, OverlapSphereFiltersByMaskAndTriggersNearestFirst) {
    const uint32_t L8 = 1u << 8, L9 = 1u << 9;
    struct Case {
        uint32_t mask;
        QueryTriggerInteraction q;
        bool globalHitsTriggers;
        const char* expected;
    } cases[] = {
        {Physics::ALL_LAYERS, QueryTriggerInteraction::UseGlobal, true, "Trigger Near Far"},
        {Physics::ALL_LAYERS, QueryTriggerInteraction::UseGlobal, false, "Near Far"},
        {Physics::ALL_LAYERS, QueryTriggerInteraction::Collide, false, "Trigger Near Far"},
        {Physics::ALL_LAYERS, QueryTriggerInteraction::Ignore, true, "Near Far"},
        {L8, QueryTriggerInteraction::UseGlobal, true, "Trigger Near"},
        {L9, QueryTriggerInteraction::UseGlobal, true, "Far"},
        {1u, QueryTriggerInteraction::UseGlobal, true, ""},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        // Around (3.5, 0, 0) with radius 2: Trigger (touching), Near (1 away), Far (2 away), not Body (4).
        EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(3.5f, 0, 0), 2.0f, c.mask, c.q)), c.expected)
            << "mask " << c.mask << " q " << int(c.q);
    }
    Physics::SetQueriesHitTriggers(true);
    // Touching the surface counts; just short of it does not.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(2, 1.5f, 0), 1.0f)), "Near");
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(2, 1.52f, 0), 1.0f)), "");
}

TEST_F(QueryTest, OverlapIntoCallerBufferKeepsTheNearestAndReportsHowManyItWrote) {
    std::array<Collider*, 2> buffer{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(5, 0, 0), 3.6f, buffer), 2);
    // Trigger and Far tie at 0.5 (the order they joined breaks it), Near and Body at 2.5.
    EXPECT_EQ(Names({buffer.begin(), buffer.end()}), "Far Trigger");
    std::array<Collider*, 8> big{};
    const int n = Physics::OverlapSphereNonAlloc(Vector3(5, 0, 0), 3.6f, big);
    EXPECT_EQ(Names({big.begin(), big.begin() + n}), "Far Trigger Near Body");
    EXPECT_TRUE(Physics::CheckSphere(Vector3(8, 0.9f, 0), 0.5f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(8, 0.9f, 0), 0.3f));
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(5, 0, 0), 3.6f, std::span<Collider*>()), 0);
}

TEST_F(QueryTest, SphereCastHitsTheNearestAcceptedColliderWithDistancePointAndNormal) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.25f, Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, near.collider);
    EXPECT_NEAR(hit.distance, 2 - 0.5f - 0.25f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &near.object->GetTransform());

    // Masked to layer 9 it passes Near and Trigger and meets Far; a body's hit names the body.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.25f, Vector3(1, 0, 0), hit, 100, 1u << 9));
    EXPECT_EQ(hit.collider, far.collider);
    ASSERT_TRUE(Physics::SphereCast(Vector3(7, 0, 0), 0.25f, Vector3(1, 0, 0), hit, 100, 1u << 9));
    EXPECT_EQ(hit.rigidbody, body.body);
    EXPECT_EQ(hit.transform, &body.object->GetTransform());

    // Too short, a zero direction, or a miss to the side find nothing.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), 0.25f, Vector3(1, 0, 0), hit, 1.2f));
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), 0.25f, Vector3(0), hit));
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 0.8f, 0), 0.25f, Vector3(1, 0, 0), hit));
    // A grazing cast that the wider sphere still touches.
    EXPECT_TRUE(Physics::SphereCast(Vector3(0, 0.7f, 0), 0.25f, Vector3(1, 0, 0), hit));

    // A cast that starts inside a collider does not report it.
    ASSERT_TRUE(Physics::SphereCast(Vector3(2, 0, 0), 0.25f, Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, trigger.collider);
}

TEST_F(QueryTest, CastIntoCallerBufferAndCastAllListNearestFirst) {
    const Ray ray(Vector3(0), Vector3(1, 0, 0));
    EXPECT_EQ(Names(Physics::SphereCastAll(ray, 0.1f)), "Near Trigger Far Body");
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 100, Physics::ALL_LAYERS, QueryTriggerInteraction::Ignore)),
              "Near Far Body");
    std::array<RaycastHit, 2> buffer;
    const int n = Physics::SphereCastNonAlloc(ray, 0.1f, buffer, 7.0f);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(Names(buffer), "Near Trigger");
    EXPECT_EQ(Physics::SphereCastNonAlloc(ray, 0.1f, buffer, 1.0f), 0);
}

TEST_F(QueryTest, RaycastSkipsTheIgnoreRaycastLayerByDefault) {
    near.object->SetLayer(2);
    h.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0), Vector3(1, 0, 0)), hit));
    EXPECT_EQ(hit.collider, trigger.collider);
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit, 100, Physics::ALL_LAYERS));
    EXPECT_EQ(hit.collider, near.collider);
}

TEST_F(QueryTest, StaticCollidersFollowTheirTransformsAtTheNextStepOrSync) {
    // Queries see the world of the last step: a moved transform counts after the next sync.
    near.object->GetTransform().SetPosition(Vector3(0, -5, 0));
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(2, 0, 0), 0.1f)), "Near");
    Physics::SyncTransforms();
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(2, 0, 0), 0.1f)), "");
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0, -5, 0), 0.1f)), "Near");

    // A child collider follows its parent, also through scale.
    SceneObject* parent = h.Create("Parent");
    SceneObject* child = h.Create("Child", &parent->GetTransform());
    child->GetTransform().SetLocalPosition(Vector3(1, 0, 0));
    child->AddComponent<SphereCollider>()->SetRadius(0.5f);
    h.Step();
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(1, 0, 0), 0.1f)), "Child");
    parent->GetTransform().SetPosition(Vector3(0, 0, 10));
    parent->GetTransform().SetLocalScale(Vector3(2));
    h.Step();
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(1, 0, 0), 0.1f)), "");
    // Centre at (2, 0, 10) with radius 1 now.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(2, 0.95f, 10), 0.01f)), "Child");

    // A disabled collider leaves the queries; enabled again it is back.
    child->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(2, 0, 10), 0.1f)), "");
    child->GetComponent<SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(2, 0, 10), 0.1f)), "Child");
}

TEST_F(QueryTest, DynamicBodiesAreQueriedWhereTheStepLeftThem) {
    Piece ball = MakeSphere(h, "Ball", Vector3(0, 20, 0), 0.5f, false, BodyKind::Dynamic, true);
    h.Step(60);
    const Vector3 p = ball.object->GetTransform().Position();
    ASSERT_LT(p.y, 16.0f);
    EXPECT_EQ(Names(Physics::OverlapSphere(p, 0.01f)), "Ball");
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0, 20, 0), 0.01f)), "");
}

// A falling body's broadphase bounds are renewed by the next step only; what the game asks in between (rays,
// overlaps) and what meets it once it is put to sleep must still see it where it is.
TEST_F(QueryTest, AFallingBodyIsFoundWhereItIsBetweenStepsAndWhenPutToSleep) {
    Piece ball = MakeSphere(h, "Ball", Vector3(20, 40, 0), 0.25f, false, BodyKind::Dynamic, true);
    ball.body->SetVelocity(Vector3(0, -30, 0));  // more than its size each step
    h.Step(20);
    const Vector3 p = ball.object->GetTransform().Position();
    ASSERT_LT(p.y, 30.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(10, p.y, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, ball.collider);
    EXPECT_NEAR(hit.distance, 9.75f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vector3(10, p.y + 1.0f, 0), Vector3(1, 0, 0), hit)) << "not where it was";
    EXPECT_FALSE(Physics::Raycast(Vector3(10, p.y, 0), Vector3(1, 0, 0), hit, 100, 1u << 9))
        << "a ray for another layer";

    ball.body->Sleep();
    Piece probe = MakeSphere(h, "Probe", Vector3(20, p.y + 5.0f, 0), 0.25f, true, BodyKind::Kinematic);
    h.Step();
    probe.body->MovePosition(p);
    h.Step();
    EXPECT_TRUE(ball.body->IsSleeping());
    EXPECT_EQ(probe.log->Count("TriggerEnter"), 1) << probe.log->Summary();
    EXPECT_EQ(Names(Physics::OverlapSphere(p, 0.01f)), "Ball Probe");
}

TEST_F(QueryTest, MasksSeeEachColliderOfABodyOnItsOwnLayer) {
    // A body on layer 8 whose child collider sits on layer 10.
    SceneObject* ship = h.Create("Ship");
    ship->SetLayer(8);
    ship->GetTransform().SetPosition(Vector3(0, 0, 20));
    ship->AddComponent<SphereCollider>();
    ship->AddComponent<RigidBody>()->SetKinematic(true);
    SceneObject* magnet = h.Create("Magnet", &ship->GetTransform());
    magnet->SetLayer(10);
    magnet->GetTransform().SetLocalPosition(Vector3(1, 0, 0));
    magnet->AddComponent<SphereCollider>();
    h.Step();
    const Vector3 around(0.5f, 0, 20);
    EXPECT_EQ(Names(Physics::OverlapSphere(around, 1, 1u << 10)), "Magnet");
    EXPECT_EQ(Names(Physics::OverlapSphere(around, 1, 1u << 8)), "Ship");
    magnet->SetLayer(8);
    h.Step();
    EXPECT_EQ(Names(Physics::OverlapSphere(around, 1, 1u << 10)), "");
    EXPECT_EQ(Names(Physics::OverlapSphere(around, 1, 1u << 8)), "Ship Magnet");
    ship->SetLayer(10);
    magnet->SetLayer(10);
    h.Step();
    EXPECT_EQ(Names(Physics::OverlapSphere(around, 1, 1u << 10)), "Ship Magnet");
    EXPECT_EQ(Names(Physics::OverlapSphere(around, 1, 1u << 8)), "");
}

TEST(WorldShapeQueryTest, BoxesAndCapsulesAreQueriedWhereBulletHasThem) {
    FrameHarness h;
    // A static box 4 x 1 x 1 turned 90 degrees about y: its long side runs along z.
    SceneObject* wall = h.Create("Wall");
    wall->GetTransform().SetPosition(Vector3(10, 0, 0));
    wall->GetTransform().SetEulerAngles(Vector3(0, 90, 0));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(4, 1, 1));
    // A body whose child capsule (radius 0.5, height 3, along x) sits 2 to its right: a compound part.
    SceneObject* ship = h.Create("Ship");
    ship->GetTransform().SetPosition(Vector3(-10, 0, 0));
    ship->AddComponent<RigidBody>()->SetKinematic(true);
    ship->AddComponent<SphereCollider>();
    SceneObject* wing = h.Create("Wing", &ship->GetTransform());
    wing->GetTransform().SetLocalPosition(Vector3(2, 0, 0));
    auto* capsule = wing->AddComponent<CapsuleCollider>();
    capsule->SetDirection(CapsuleCollider::X_AXIS);
    capsule->SetHeight(3);
    h.Step();

    struct Case {
        Vector3 centre;
        float radius;
        const char* expected;
    } cases[] = {
        {Vector3(10, 0, 1.9f), 0.05f, "Wall"},  // inside the long side
        {Vector3(10.6f, 0, 0), 0.05f, ""},      // just past the short side
        {Vector3(10, 0, 2.1f), 0.15f, "Wall"},  // reaches the end face
        {Vector3(-6.6f, 0, 0), 0.05f, "Wing"},  // the capsule's far cap, 3.5 from the body
        {Vector3(-8, 0.6f, 0), 0.05f, ""},      // above its middle
        {Vector3(-8, 0.6f, 0), 0.15f, "Wing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(Physics::OverlapSphere(c.centre, c.radius)), c.expected)
            << c.centre.x << " " << c.centre.y << " " << c.centre.z;

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(10, 0, 8), 0.5f, Vector3(0, 0, -1), hit));
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), "Wall");
    EXPECT_NEAR(hit.distance, 8 - 2 - 0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 1, 1e-3f);

    // The body turns; its wing goes with it.
    ship->GetComponent<RigidBody>()->MoveRotation(Quat::Euler(Vector3(0, 90, 0)));
    h.Step();
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(-8, 0, 0), 0.05f)), "");
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(-10, 0, -3.4f), 0.05f)), "Wing");
}

struct ShapeRayCase {
    const char* name;
    Ray ray;
    float maxDistance;
    bool hits;
    float distance;
    Vector3 normal;
};

// Each shape alone at the origin: sphere radius 1; box 2 x 1 x 1; capsule radius 0.5, height 3 along y.
TEST(ColliderRaycastTest, TestsOnlyThatColliderWhateverIsInFront) {
    FrameHarness h;
    MakeSphere(h, "Blocker", Vector3(-3, 0, 0), 1.0f, false,
               BodyKind::None);  // in front of every ray from -x
    Piece sphere = MakeSphere(h, "Sphere", Vector3(0), 1.0f, false, BodyKind::None);
    RaycastHit hit;
    const ShapeRayCase sphereCases[] = {
        {"head-on", Ray(Vector3(-5, 0, 0), Vector3(1, 0, 0)), 10, true, 4, Vector3(-1, 0, 0)},
        {"too short", Ray(Vector3(-5, 0, 0), Vector3(1, 0, 0)), 3.9f, false, 0, Vector3(0)},
        {"from above", Ray(Vector3(0, 5, 0), Vector3(0, -1, 0)), 10, true, 4, Vector3(0, 1, 0)},
        {"passes by", Ray(Vector3(-5, 1.01f, 0), Vector3(1, 0, 0)), 10, false, 0, Vector3(0)},
        {"starts inside", Ray(Vector3(0.5f, 0, 0), Vector3(1, 0, 0)), 10, false, 0, Vector3(0)},
        {"points away", Ray(Vector3(-5, 0, 0), Vector3(-1, 0, 0)), 10, false, 0, Vector3(0)},
    };
    for (const auto& c : sphereCases) {
        EXPECT_EQ(sphere.collider->Raycast(c.ray, hit, c.maxDistance), c.hits) << c.name;
        if (!c.hits) continue;
        EXPECT_EQ(hit.collider, sphere.collider) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(hit.point - c.ray.GetPoint(c.distance)), 0, 1e-4f) << c.name;
    }

    SceneObject* boxObj = h.Create("Box");
    boxObj->GetTransform().SetPosition(Vector3(0, 0, 10));
    boxObj->GetTransform().SetEulerAngles(Vector3(0, 90, 0));  // its 2-long x axis now lies along z
    auto* box = boxObj->AddComponent<BoxCollider>();
    box->SetSize(Vector3(2, 1, 1));
    EXPECT_TRUE(box->Raycast(Ray(Vector3(0, 0, 5), Vector3(0, 0, 1)), hit, 10));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    EXPECT_TRUE(box->Raycast(Ray(Vector3(-5, 0, 10), Vector3(1, 0, 0)), hit, 10));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    SceneObject* capObj = h.Create("Capsule");
    capObj->GetTransform().SetPosition(Vector3(0, 0, -10));
    auto* capsule = capObj->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3);
    EXPECT_TRUE(capsule->Raycast(Ray(Vector3(0, 5, -10), Vector3(0, -1, 0)), hit, 10));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_TRUE(capsule->Raycast(Ray(Vector3(-5, 0.9f, -10), Vector3(1, 0, 0)), hit, 10));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);  // the straight part
    EXPECT_FALSE(capsule->Raycast(Ray(Vector3(-5, 1.6f, -10), Vector3(1, 0, 0)), hit, 10));  // above the cap
}

}  // namespace

// An overlap finds what reaches into the sphere however far its centre is (a long box, a body whose
// collider sits off its origin) and nothing that only reaches into the corners of the sphere's box, moved
// or not.
TEST(QueryLayerTest, OverlapSphereFindsWhatReachesInAndNothingInItsBoxCorners) {
    FrameHarness h;
    const float d = 1.6f / std::sqrt(3.0f);  // 1.6 from the centre along a diagonal: in the box, outside
    for (int k = 0; k < 8; ++k) {
        const Vector3 corner((k & 1) ? d : -d, (k & 2) ? d : -d, (k & 4) ? d : -d);
        MakeSphere(h, "Corner", corner, 0.1f, false, k % 2 ? BodyKind::Kinematic : BodyKind::None);
    }
    MakeBox(h, "Long", Vector3(10.9f, 0, 0), Vector3(20, 0.2f, 0.2f), false, BodyKind::None);
    Piece offset = MakeSphere(h, "Offset", Vector3(0, 0, -6), 0.3f, false, BodyKind::Kinematic);
    static_cast<SphereCollider*>(offset.collider)->SetCenter(Vector3(0, 0, 5));
    h.Step();
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0.0f), 1.2f)), "Offset Long");
    // Moved within their leaves' margins and beyond: the same.
    for (int step = 0; step < 3; ++step) {
        offset.body->SetPosition(Vector3(0, 0, -6.0f + 0.1f * float(step)));
        h.Step();
    }
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0.0f), 1.2f)), "Offset Long");
    offset.body->SetPosition(Vector3(0, 0, -8));
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0.0f), 1.2f)), "Long");
}

TEST(QueryLayerTest, AMaskedQueryOpensOnlyItsLayersAndFollowsEveryWayABodyMoves) {
    FrameHarness h;
    // A swarm of shots (triggers on layer 10) around three enemies (solid, layer 9), all kinematic.
    for (int k = 0; k < 60; ++k) {
        const float a = float(k) * 0.37f;
        const float r = 0.2f + 0.02f * float(k);
        Piece shot = MakeSphere(h, "Shot", Vector3(r * std::cos(a), r * std::sin(a), 30), 0.2f, true,
                                BodyKind::Kinematic);
        shot.object->SetLayer(10);
    }
    std::vector<Piece> enemies;
    for (int k = 0; k < 3; ++k) {
        enemies.push_back(MakeSphere(h, "E" + std::to_string(k), Vector3(float(k) - 1, 0, 30), 0.4f, false,
                                     BodyKind::Kinematic));
        enemies.back().object->SetLayer(9);
    }
    h.Step();
    PhysicsWorld* world = Physics::World();
    const Vector3 swarm(0, 0, 30);
    EXPECT_EQ(Names(Physics::OverlapSphere(swarm, 3, 1u << 9)), "E1 E0 E2");
    EXPECT_EQ(world->LastQueryCandidateCount(), 3u) << "no shot is looked at";
    EXPECT_EQ(Physics::OverlapSphere(swarm, 3, 1u << 10).size(), 60u);
    EXPECT_EQ(Physics::OverlapSphere(swarm, 3, (1u << 9) | (1u << 10)).size(), 63u);

    // A body moved by the step, one teleported at once, and one put on another layer.
    enemies[0].body->MovePosition(Vector3(0, 40, 30));
    h.Step();
    enemies[1].body->SetPosition(Vector3(0, -40, 30));
    EXPECT_EQ(Names(Physics::OverlapSphere(swarm, 3, 1u << 9)), "E2");
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0, 40, 30), 1, 1u << 9)), "E0");
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0, -40, 30), 1, 1u << 9)), "E1");
    enemies[2].object->SetLayer(10);
    h.Step();
    EXPECT_EQ(Names(Physics::OverlapSphere(swarm, 3, 1u << 9)), "");
    EXPECT_EQ(Physics::OverlapSphere(swarm, 3, 1u << 10).size(), 61u);

    // Out of the world and back.
    enemies[0].collider->SetEnabled(false);
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0, 40, 30), 1, 1u << 9)), "");
    enemies[0].collider->SetEnabled(true);
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0, 40, 30), 1, 1u << 9)), "E0");
    DestroyImmediate(enemies[0].object);
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0, 40, 30), 1, Physics::ALL_LAYERS)), "");
}
