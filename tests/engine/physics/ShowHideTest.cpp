// Bodies switched off and on again (pooled objects): a body shown again is where it was placed, at once,
// with whatever changed about it while it was off; a hidden one is not found, touched or touching.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using engine::testing::FrameHarness;
using namespace physicstest;

namespace {

constexpr int LAYER = 8;
constexpr uint32_t LAYER_MASK = 1u << LAYER;

// A pooled piece: the body first, then a sphere collider off the body's origin (so the body's shape is a
// compound), as the game's templates make them; or the collider first.
struct Pooled {
    SceneObject* object;
    RigidBody* body;
    SphereCollider* collider;
};

Pooled MakePooled(FrameHarness& h, const std::string& name, const Vector3& at, bool bodyFirst) {
    SceneObject* o = h.Create(name);
    o->SetLayer(LAYER);
    o->GetTransform().SetPosition(at);
    Pooled p{o, nullptr, nullptr};
    if (bodyFirst) p.body = o->AddComponent<RigidBody>();
    p.collider = o->AddComponent<SphereCollider>();
    p.collider->SetRadius(0.5f);
    p.collider->SetCenter(Vector3(0, 1, 0));
    if (!bodyFirst) p.body = o->AddComponent<RigidBody>();
    p.body->SetUseGravity(false);
    return p;
}

size_t Found(const Vector3& at, float radius = 0.1f, uint32_t mask = Physics::ALL_LAYERS,
             QueryTriggerInteraction q = QueryTriggerInteraction::Collide) {
    return Physics::OverlapSphere(at, radius, mask, q).size();
}

class ShowHide : public ::testing::TestWithParam<bool> {};

TEST_P(ShowHide, HiddenIsGoneAndShownAgainIsFoundWhereItWasPlacedBeforeAnyStep) {
    FrameHarness h;
    Pooled p = MakePooled(h, "Piece", Vector3(0, 0, 0), GetParam());
    h.Step();
    p.body->SetVelocity(Vector3(3, 0, 0));
    h.Step(5);
    p.object->SetActive(false);
    EXPECT_EQ(Found(p.object->GetTransform().Position() + Vector3(0, 1, 0), 0.6f), 0u);
    EXPECT_EQ(Physics::World()->BodyCount(), 0u);
    EXPECT_EQ(Physics::World()->ColliderCount(), 0u);
    h.Step();

    // Placed and shown: the next query finds it there (its collider one up), and only there.
    p.object->GetTransform().SetPosition(Vector3(20, 0, 0));
    p.object->SetActive(true);
    EXPECT_EQ(Found(Vector3(20, 1, 0)), 1u);
    EXPECT_EQ(Found(Vector3(20, 0, 0), 0.4f), 0u);
    EXPECT_EQ(Found(Vector3(0, 1, 0), 3.0f), 0u);
    EXPECT_EQ(p.body->Velocity(), Vector3(0.0f)) << "shown again at rest";
    h.Step(10);
    EXPECT_EQ(p.object->GetTransform().Position(), Vector3(20, 0, 0));

    // Shown and hidden again within one frame, twice: nothing is left behind.
    for (int i = 0; i < 2; ++i) {
        p.object->SetActive(false);
        p.object->SetActive(true);
    }
    p.object->SetActive(false);
    EXPECT_EQ(Found(Vector3(20, 1, 0)), 0u);
    h.Step();
    EXPECT_EQ(Physics::World()->BodyCount(), 0u);
}

// A body hidden and shown again moves exactly as a new one would: same shape, mass and settings, and
// nothing left of the speed, spin or sleep it had. The two fall side by side in one place, on layers that
// do not meet, each onto its own ground.
TEST_P(ShowHide, ShownAgainMovesExactlyAsANewOne) {
    FrameHarness h;
    Physics::IgnoreLayerCollision(LAYER, LAYER + 1);
    Piece groundA = MakeBox(h, "GroundA", Vector3(0, -1, 0), Vector3(10, 1, 10), false, BodyKind::None);
    Piece groundB = MakeBox(h, "GroundB", Vector3(0, -1, 0), Vector3(10, 1, 10), false, BodyKind::None);
    groundA.object->SetLayer(LAYER);
    groundB.object->SetLayer(LAYER + 1);
    const Quaternion tilt = Quat::Euler(Vector3(20, 0, 30));
    Pooled old = MakePooled(h, "Old", Vector3(0, 3, 0), GetParam());
    old.body->SetUseGravity(true);
    old.object->GetTransform().SetRotation(tilt);
    h.Step();
    old.body->SetVelocity(Vector3(1, 4, -2));
    old.body->SetAngularVelocity(Vector3(5, 0, 1));
    old.body->AddForce(Vector3(0, 50, 0));
    h.Step(3);
    old.body->Sleep();
    old.object->SetActive(false);
    old.object->GetTransform().SetPositionAndRotation(Vector3(0, 3, 0), tilt);

    Pooled fresh = MakePooled(h, "Fresh", Vector3(0, 3, 0), GetParam());
    fresh.object->SetActive(false);
    fresh.object->SetLayer(LAYER + 1);
    fresh.body->SetUseGravity(true);
    fresh.object->GetTransform().SetRotation(tilt);
    fresh.object->SetActive(true);
    old.object->SetActive(true);
    for (int i = 0; i < 90; ++i) {
        h.Step();
        ASSERT_EQ(old.object->GetTransform().Position(), fresh.object->GetTransform().Position()) << i;
        ASSERT_EQ(old.object->GetTransform().Rotation(), fresh.object->GetTransform().Rotation()) << i;
    }
    EXPECT_LT(old.object->GetTransform().Position().y, 2.0f) << "it fell onto its ground";
}

INSTANTIATE_TEST_SUITE_P(Physics, ShowHide, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BodyFirst" : "ColliderFirst"; });

// What may change while a piece is off, and what a query must see once it is shown again.
struct OffChange {
    const char* name;
    std::function<void(FrameHarness&, Pooled&)> change;
    std::function<void(FrameHarness&, Pooled&)> check;  // right after it is shown, and again after steps
};

std::vector<OffChange> OffChanges() {
    return {
        {"Radius", [](FrameHarness&, Pooled& p) { p.collider->SetRadius(1.5f); },
         [](FrameHarness&, Pooled&) {
             EXPECT_EQ(Found(Vector3(1.3f, 1, 0)), 1u);
             EXPECT_EQ(Found(Vector3(1.7f, 1, 0)), 0u);
         }},
        {"Center", [](FrameHarness&, Pooled& p) { p.collider->SetCenter(Vector3(0, -3, 0)); },
         [](FrameHarness&, Pooled&) {
             EXPECT_EQ(Found(Vector3(0, -3, 0)), 1u);
             EXPECT_EQ(Found(Vector3(0, 1, 0)), 0u);
         }},
        {"Trigger", [](FrameHarness&, Pooled& p) { p.collider->SetTrigger(true); },
         [](FrameHarness&, Pooled&) {
             EXPECT_EQ(Found(Vector3(0, 1, 0), 0.1f, Physics::ALL_LAYERS, QueryTriggerInteraction::Ignore),
                       0u);
             EXPECT_EQ(Found(Vector3(0, 1, 0)), 1u);
         }},
        {"Scale", [](FrameHarness&, Pooled& p) { p.object->GetTransform().SetLocalScale(Vector3(3.0f)); },
         [](FrameHarness&, Pooled&) {
             EXPECT_EQ(Found(Vector3(0, 3, 0)), 1u) << "the centre scales too";
             EXPECT_EQ(Found(Vector3(1.3f, 3, 0)), 1u);
             EXPECT_EQ(Found(Vector3(1.7f, 3, 0)), 0u);
         }},
        {"Layer", [](FrameHarness&, Pooled& p) { p.object->SetLayer(LAYER + 1); },
         [](FrameHarness&, Pooled&) {
             EXPECT_EQ(Found(Vector3(0, 1, 0), 0.1f, LAYER_MASK), 0u);
             EXPECT_EQ(Found(Vector3(0, 1, 0), 0.1f, LAYER_MASK << 1), 1u);
         }},
        {"Kinematic",
         [](FrameHarness&, Pooled& p) {
             p.body->SetUseGravity(true);
             p.body->SetKinematic(true);
         },
         [](FrameHarness& h, Pooled& p) {
             EXPECT_EQ(Found(Vector3(0, 1, 0)), 1u);
             h.Step(10);
             EXPECT_EQ(p.object->GetTransform().Position(), Vector3(0.0f))
                 << "kinematic: gravity does nothing";
         }},
        {"ColliderRemoved", [](FrameHarness&, Pooled& p) { DestroyImmediate(p.collider); },
         [](FrameHarness& h, Pooled&) {
             EXPECT_EQ(Found(Vector3(0, 1, 0), 2.0f), 0u);
             EXPECT_EQ(Physics::World()->BodyCount(), 1u);
             h.Step(3);
         }},
        {"ColliderAdded",
         [](FrameHarness&, Pooled& p) {
             auto* second = p.object->AddComponent<SphereCollider>();
             second->SetRadius(0.25f);
             second->SetCenter(Vector3(0, -2, 0));
         },
         [](FrameHarness&, Pooled& p) {
             EXPECT_EQ(Found(Vector3(0, 1, 0)), 1u);
             EXPECT_EQ(Found(Vector3(0, -2, 0)), 1u);
             EXPECT_EQ(p.collider->AttachedRigidbody(), p.body);
         }},
        {"ColliderDisabled", [](FrameHarness&, Pooled& p) { p.collider->SetEnabled(false); },
         [](FrameHarness&, Pooled&) { EXPECT_EQ(Found(Vector3(0, 1, 0), 2.0f), 0u); }},
        {"BodyDisabled", [](FrameHarness&, Pooled& p) { p.body->SetEnabled(false); },
         [](FrameHarness&, Pooled& p) {
             EXPECT_EQ(Found(Vector3(0, 1, 0)), 1u) << "a static collider now";
             EXPECT_EQ(p.collider->AttachedRigidbody(), nullptr);
             EXPECT_EQ(Physics::World()->BodyCount(), 0u);
         }},
    };
}

class ChangedWhileOff : public ::testing::TestWithParam<size_t> {};

TEST_P(ChangedWhileOff, ShownAgainWithTheChange) {
    const std::vector<OffChange> changes = OffChanges();
    const OffChange& c = changes[GetParam()];
    for (bool bodyFirst : {true, false}) {
        SCOPED_TRACE(bodyFirst ? "body first" : "collider first");
        FrameHarness h;
        Pooled p = MakePooled(h, "Piece", Vector3(0, 0, 0), bodyFirst);
        h.Step(2);
        p.object->SetActive(false);
        c.change(h, p);
        h.Step();
        p.object->SetActive(true);
        c.check(h, p);
        h.Step(2);
        c.check(h, p);
        // And once more without a change: still the changed piece.
        p.object->SetActive(false);
        p.object->SetActive(true);
        c.check(h, p);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, ChangedWhileOff, ::testing::Range<size_t>(0, OffChanges().size()),
                         [](const auto& info) { return std::string(OffChanges()[info.param].name); });

TEST(ShowHideTest, DestroyedWhileOffLeavesNothing) {
    FrameHarness h;
    Pooled a = MakePooled(h, "A", Vector3(0, 0, 0), true);
    Pooled b = MakePooled(h, "B", Vector3(5, 0, 0), false);
    h.Step();
    a.object->SetActive(false);
    b.object->SetActive(false);
    DestroyImmediate(a.object);
    DestroyImmediate(b.body);  // its collider is shown again without it: static
    b.object->SetActive(true);
    EXPECT_EQ(Physics::World()->BodyCount(), 0u);
    EXPECT_EQ(Found(Vector3(5, 1, 0)), 1u);
    h.Step(3);
    EXPECT_EQ(Found(Vector3(0, 1, 0), 2.0f), 0u);
}

// A body switched off alone leaves its collider static; on again, it takes the collider back and carries it.
TEST(ShowHideTest, BodyBackOnTakesBackItsStaticCollider) {
    for (bool bodyFirst : {true, false}) {
        SCOPED_TRACE(bodyFirst ? "body first" : "collider first");
        FrameHarness h;
        Pooled p = MakePooled(h, "Piece", Vector3(0, 0, 0), bodyFirst);
        h.Step();
        p.body->SetEnabled(false);
        h.Step();
        EXPECT_EQ(Found(Vector3(0, 1, 0)), 1u);
        p.body->SetEnabled(true);
        EXPECT_EQ(p.collider->AttachedRigidbody(), p.body);
        EXPECT_EQ(Found(Vector3(0, 1, 0)), 1u);
        p.body->SetVelocity(Vector3(0, 0, 60));
        h.Step();
        EXPECT_EQ(Found(Vector3(0, 1, 1)), 1u) << "moving with its body";
        EXPECT_EQ(Found(Vector3(0, 1, 0)), 0u);
    }
}

// A body shown without any collider enters Bullet on its own at the next step, with its settings: it falls,
// floats without gravity, or, put to sleep first, stays put until woken.
TEST(ShowHideTest, BodyShownWithoutCollidersKeepsItsSettingsAndSleep) {
    FrameHarness h;
    SceneObject* sleeper = h.Create("Sleeper");
    SceneObject* faller = h.Create("Faller");
    SceneObject* floater = h.Create("Floater");
    faller->GetTransform().SetPosition(Vector3(5, 0, 0));
    floater->GetTransform().SetPosition(Vector3(10, 0, 0));
    for (SceneObject* o : {sleeper, faller, floater})
        o->SetActive(false);
    auto* sleeping = sleeper->AddComponent<RigidBody>();
    faller->AddComponent<RigidBody>();
    floater->AddComponent<RigidBody>()->SetUseGravity(false);
    for (SceneObject* o : {sleeper, faller, floater})
        o->SetActive(true);
    sleeping->Sleep();
    h.Step(10);
    EXPECT_TRUE(sleeping->IsSleeping());
    EXPECT_EQ(sleeper->GetTransform().Position(), Vector3(0.0f));
    EXPECT_LT(faller->GetTransform().Position().y, -0.1f);
    EXPECT_EQ(floater->GetTransform().Position(), Vector3(10, 0, 0));
    sleeping->WakeUp();
    h.Step(10);
    EXPECT_LT(sleeper->GetTransform().Position().y, -0.1f);
}

// Contacts of a piece shown into a zone: entered at the next step; hidden inside it, no exit call and
// nothing more; shown again, a new enter.
TEST(ShowHideTest, ShownIntoATriggerEntersAndHiddenLeavesSilently) {
    FrameHarness h;
    Piece zone = MakeSphere(h, "Zone", Vector3(0, 1, 0), 2.0f, true, BodyKind::None);
    Pooled p = MakePooled(h, "Piece", Vector3(10, 0, 0), true);
    h.Step();
    p.object->SetActive(false);
    p.object->GetTransform().SetPosition(Vector3(0, 0, 0));
    h.Step();
    p.object->SetActive(true);
    h.Step(2);
    p.object->SetActive(false);
    h.Step(2);
    p.object->SetActive(true);
    h.Step();
    EXPECT_EQ(zone.log->Summary(), "TriggerEnter:Piece TriggerStay:Piece TriggerEnter:Piece");
}

// Pieces shown between two steps enter Bullet at the next one: the queries find them at once, also where
// their body is moved before then; the step meets what they touch; those hidden or destroyed before it
// leave nothing behind and are never met.
TEST(ShowHideTest, ShownBetweenStepsIsFoundAtOnceAndMeetsAtTheNextStep) {
    FrameHarness h;
    Piece zone = MakeSphere(h, "Zone", Vector3(40, 1, 0), 2.0f, true, BodyKind::None);
    std::vector<Pooled> pieces;
    for (int i = 0; i < 6; ++i)
        pieces.push_back(MakePooled(h, "P" + std::to_string(i), Vector3(float(i) * 4, 0, 0), i % 2 == 0));
    h.Step();
    for (const Pooled& p : pieces)
        p.object->SetActive(false);
    h.Step();
    for (const Pooled& p : pieces)
        p.object->SetActive(true);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Found(Vector3(float(i) * 4, 1, 0), 0.1f, LAYER_MASK), 1u) << "piece " << i;
    pieces[2].body->SetPosition(Vector3(40, 0, 0));
    pieces[3].body->SetPosition(Vector3(40, 0, 0));
    EXPECT_EQ(Found(Vector3(40, 1, 0), 0.1f, LAYER_MASK), 2u);
    EXPECT_EQ(Found(Vector3(8, 1, 0), 0.1f, LAYER_MASK), 0u);
    pieces[3].object->SetActive(false);
    DestroyImmediate(pieces[4].object);
    pieces[5].object->SetActive(false);
    pieces[5].object->SetActive(true);
    EXPECT_EQ(Found(Vector3(40, 1, 0), 0.1f, LAYER_MASK), 1u);
    h.Step();
    EXPECT_EQ(zone.log->Summary(), "TriggerEnter:P2");
    EXPECT_EQ(Physics::World()->BodyCount(), 4u);
    // Those that entered move with their bodies like any other.
    pieces[5].body->SetVelocity(Vector3(0, 0, 60));
    h.Step();
    EXPECT_EQ(Found(Vector3(20, 1, 1), 0.1f, LAYER_MASK), 1u);
    EXPECT_EQ(Found(Vector3(20, 1, 0), 0.1f, LAYER_MASK), 0u);
}

// Many bodies, some hidden, some switched between kinematic and dynamic, in any order: every dynamic body
// still on keeps being simulated, and the hidden ones stay put.
TEST(ShowHideTest, EveryBodyStillOnKeepsMovingWhateverWasHiddenOrSwitched) {
    FrameHarness h;
    std::vector<Pooled> pieces;
    for (int i = 0; i < 12; ++i) {
        pieces.push_back(MakePooled(h, "P" + std::to_string(i), Vector3(float(i) * 4, 0, 0), i % 2 == 0));
        pieces.back().body->SetUseGravity(true);
    }
    h.Step();
    for (int i : {3, 7, 0, 11})
        pieces[size_t(i)].object->SetActive(false);
    pieces[5].body->SetKinematic(true);
    pieces[8].body->SetKinematic(true);
    pieces[5].body->SetKinematic(false);
    pieces[7].object->SetActive(true);
    pieces[1].object->SetActive(false);
    pieces[1].object->SetActive(true);
    std::vector<float> before;
    for (const Pooled& p : pieces)
        before.push_back(p.object->GetTransform().Position().y);
    h.Step(10);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const bool hidden = i == 3 || i == 0 || i == 11;
        const float y = pieces[i].object->GetTransform().Position().y;
        if (hidden || i == 8)
            EXPECT_EQ(y, before[i]) << "piece " << i;
        else
            EXPECT_LT(y, before[i] - 0.1f) << "piece " << i;
    }
}

}  // namespace
