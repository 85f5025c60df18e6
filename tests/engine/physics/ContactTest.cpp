// Enter/stay/exit calls from the contact pairs of each step.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using engine::testing::FrameHarness;
using namespace physicstest;

namespace {

// Moves a piece by dx along x for one frame the way gameplay does: a kinematic body by MovePosition, a
// dynamic one by its velocity, a static collider by its transform.
void Push(Piece& p, float dx) {
    // A static piece has no body, so its transform is written directly and the next step picks up
    // the new place.
    if (!p.body) {
        p.object->GetTransform().SetPosition(p.object->GetTransform().Position() + Vector3(dx, 0, 0));
    } else if (p.body->IsKinematic()) {
        // The target is relative to where the body stands now, so Push must be called once before
        // each step to keep the piece moving.
        p.body->MovePosition(p.body->Position() + Vector3(dx, 0, 0));
    } else {
        // Speed is distance over frame time, so one step of FRAME seconds covers dx. The
        // assignment also replaces whatever velocity the last step left, including its y and z
        // parts.
        p.body->SetVelocity(Vector3(dx / engine::testing::FRAME, 0, 0));
    }
}

// One pairing for PassThrough. In each row at least one side is a trigger and at least one side
// has a body, which is what a pair needs here to be reported without the two pushing each other.
struct PassCase {
    const char* name;
    bool moverTrigger;
    BodyKind mover;
    bool standTrigger;
    BodyKind stand;
};

class PassThrough : public ::testing::TestWithParam<PassCase> {};

// The mover starts 3 to the left of the stand and gets 60 pushes of 0.1, ending near x = 3.
// Contact spans only about x = -1 to 1, so enter, stays and exit all fall inside the loop.
TEST_P(PassThrough, TriggerPairEntersStaysAndExitsOnceOnBothSides) {
    const PassCase& c = GetParam();
    FrameHarness h;
    Piece stand = MakeSphere(h, "Stand", Vector3(0), 0.5f, c.standTrigger, c.stand);
    Piece mover = MakeSphere(h, "Mover", Vector3(-3, 0, 0), 0.5f, c.moverTrigger, c.mover);
    for (int i = 0; i < 60; ++i) {
        Push(mover, 0.1f);
        h.Step();
    }
    // The limit of 2 leaves slack below the expected 3, yet lies well past the stand, so a mover
    // stopped by contact would fail.
    EXPECT_GT(mover.object->GetTransform().Position().x, 2.0f) << "the mover was held up";
    // The star folds the run of stays, so this checks order and that enter and exit came once, and
    // the number of stays is checked separately below. The enter call uses up one of the touching
    // frames, hence 19 there and not 20.
    EXPECT_EQ(mover.log->Summary(), "TriggerEnter:Stand TriggerStay:Stand* TriggerExit:Stand");
    EXPECT_EQ(stand.log->Summary(), "TriggerEnter:Mover TriggerStay:Mover* TriggerExit:Mover");
    // Touching while the centres are within 1 of each other: about 20 frames of 0.1.
    EXPECT_NEAR(mover.log->Count("TriggerStay"), 19, 2);
}

// The name field becomes the test's suffix, so it must be unique in the list and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Physics, PassThrough,
    ::testing::Values(
        PassCase{"KinematicTriggerThroughStaticSolid", true, BodyKind::Kinematic, false, BodyKind::None},
        PassCase{"KinematicSolidThroughStaticTrigger", false, BodyKind::Kinematic, true, BodyKind::None},
        PassCase{"KinematicTriggerThroughKinematicSolid", true, BodyKind::Kinematic, false,
                 BodyKind::Kinematic},
        PassCase{"KinematicTriggersBoth", true, BodyKind::Kinematic, true, BodyKind::Kinematic},
        PassCase{"DynamicSolidThroughStaticTrigger", false, BodyKind::Dynamic, true, BodyKind::None},
        PassCase{"DynamicTriggerThroughDynamicSolid", true, BodyKind::Dynamic, false, BodyKind::Dynamic},
        PassCase{"StaticTriggerMovedOverKinematicSolid", true, BodyKind::None, false, BodyKind::Kinematic}),
    [](const auto& info) { return std::string(info.param.name); });

// Pairings that stay silent even while overlapping: neither side has a body, trigger or not, or
// both sides are solid and neither is dynamic.
struct NeverCase {
    const char* name;
    bool aTrigger;
    BodyKind a;
    bool bTrigger;
    BodyKind b;
};

class NeverMeet : public ::testing::TestWithParam<NeverCase> {};

TEST_P(NeverMeet, OverlappingPairMakesNoCalls) {
    const NeverCase& c = GetParam();
    FrameHarness h;
    Piece a = MakeSphere(h, "A", Vector3(0), 0.5f, c.aTrigger, c.a);
    // The centres are 0.2 apart and the radii add up to 1, so silence can't be put down to
    // distance.
    Piece b = MakeSphere(h, "B", Vector3(0.2f, 0, 0), 0.5f, c.bTrigger, c.b);
    // Several steps, so that a late enter or a stay would show up as well.
    h.Step(5);
    EXPECT_EQ(a.log->Summary(), "");
    EXPECT_EQ(b.log->Summary(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Physics, NeverMeet,
    ::testing::Values(NeverCase{"TwoStatic", false, BodyKind::None, false, BodyKind::None},
                      NeverCase{"StaticTriggerAndStatic", true, BodyKind::None, false, BodyKind::None},
                      NeverCase{"TwoKinematicSolids", false, BodyKind::Kinematic, false, BodyKind::Kinematic},
                      NeverCase{"KinematicSolidAndStaticSolid", false, BodyKind::Kinematic, false,
                                BodyKind::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContactTest, CollisionEntersOnceStaysWhileRestingAndExitsWhenTheGroundMovesAway) {
    FrameHarness h;
    // The box is 1 high and centred at -0.5, which puts its top at y = 0. The ball's lowest point
    // starts 0.2 above that, so the first contact comes from falling and not from the starting
    // layout.
    Piece ground = MakeBox(h, "Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10), false, BodyKind::None);
    Piece ball = MakeSphere(h, "Ball", Vector3(0, 0.7f, 0), 0.5f, false, BodyKind::Dynamic, true);
    h.Step(60);
    EXPECT_NEAR(ball.object->GetTransform().Position().y, 0.5f, 0.05f) << "the ball rests on the ground";
    EXPECT_EQ(ball.log->Summary(), "CollisionEnter:Ground CollisionStay:Ground*");
    EXPECT_EQ(ground.log->Summary(), "CollisionEnter:Ball CollisionStay:Ball*");

    // Seen from each side: the other collider, the other's body, normals towards the receiver.
    const Collision& onBall = ball.log->collisions.back();
    EXPECT_EQ(onBall.collider, ground.collider);
    // The ground was made with BodyKind::None, so there is no body to report. On the ground's side
    // the ball's body is expected instead.
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_EQ(onBall.transform, &ground.object->GetTransform());
    // An assertion that ends the test, because GetContact(0) below needs at least one contact.
    ASSERT_GT(onBall.ContactCount(), 0);
    EXPECT_NEAR(onBall.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(onBall.GetContact(0).point.y, 0.0f, 0.05f);
    // Zero or negative separation means the surfaces touch or overlap slightly.
    EXPECT_LE(onBall.GetContact(0).separation, 0.0f);
    EXPECT_EQ(onBall.GetContact(0).thisCollider, ball.collider);
    // Both references point into the logs' vectors. The step further down appends to those vectors
    // and may move their storage, so neither reference may be used after it; the exit checks call
    // back() afresh.
    const Collision& onGround = ground.log->collisions.back();
    EXPECT_EQ(onGround.collider, ball.collider);
    EXPECT_EQ(onGround.rigidbody, ball.body);
    ASSERT_GT(onGround.ContactCount(), 0);
    // The same contact seen from below: the ball got a normal of +1 along y, the ground gets -1.
    EXPECT_NEAR(onGround.GetContact(0).normal.y, -1.0f, 1e-3f);

    // A static collider follows its transform: moved away, the pair ends.
    ground.object->GetTransform().SetPosition(Vector3(0, -100, 0));
    // More than one step, so an exit that was repeated on later steps would make the counts below
    // exceed 1.
    h.Step(3);
    EXPECT_EQ(ball.log->Count("CollisionExit"), 1);
    EXPECT_EQ(ground.log->Count("CollisionExit"), 1);
    EXPECT_EQ(ball.log->calls.back(), "CollisionExit:Ground");
    // An exit carries no contact points, so a receiver must not index into them.
    EXPECT_EQ(ball.log->collisions.back().ContactCount(), 0);
    EXPECT_LT(ball.object->GetTransform().Position().y, 0.5f) << "the ball falls once the ground is gone";
}

// Ship has the body and no collider; Hull has the collider and no body. Both objects hear the
// contact, but the stand is told of Hull, the collider's object, and not of Ship.
TEST(ContactTest, BodyOnAParentHearsItsChildCollidersContacts) {
    FrameHarness h;
    Piece stand = MakeSphere(h, "Stand", Vector3(0), 0.5f, true, BodyKind::None);
    SceneObject* ship = h.Create("Ship");
    ship->GetTransform().SetPosition(Vector3(0.3f, 0, 0));
    auto* body = ship->AddComponent<RigidBody>();
    body->SetKinematic(true);
    auto* shipLog = ship->AddComponent<ContactLog>();
    SceneObject* hull = h.Create("Hull", &ship->GetTransform());
    // Hull sits at its parent's position, 0.3 from the stand, and the radii add up to 1, so the
    // two overlap from the first step.
    hull->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* hullLog = hull->AddComponent<ContactLog>();
    h.Step();
    EXPECT_EQ(shipLog->Summary(), "TriggerEnter:Stand");
    EXPECT_EQ(hullLog->Summary(), "TriggerEnter:Stand");
    EXPECT_EQ(stand.log->Summary(), "TriggerEnter:Hull");
}

enum class Kill { Destroy, DestroyImmediate, Deactivate, DisableCollider };

struct KillCase {
    const char* name;
    Kill kill;
};

class KilledDuringCalls : public ::testing::TestWithParam<KillCase> {};

// A, B and C overlap; A's enter call with B takes B out. B then hears nothing (not its side of A-B, not
// B-C), no exit follows later, and the others carry on.
TEST_P(KilledDuringCalls, NoCallsReachOrMentionTheVictim) {
    const Kill kill = GetParam().kill;
    FrameHarness h;
    // The centres lie at 0, 0.1 and -0.1, so even B and C are only 0.2 apart and all three pairs
    // overlap. All are triggers, so nothing is pushed out of place.
    Piece a = MakeSphere(h, "A", Vector3(0), 0.5f, true, BodyKind::Kinematic);
    Piece b = MakeSphere(h, "B", Vector3(0.1f, 0, 0), 0.5f, true, BodyKind::Kinematic);
    Piece c = MakeSphere(h, "C", Vector3(-0.1f, 0, 0), 0.5f, true, BodyKind::Kinematic);
    // In the two destroy cases b.log goes away with B, so what B heard has to be read from here
    // and not from the log.
    std::vector<std::string> heardByB;  // outlives B
    b.log->onCall = [&](const std::string& call, Collider& other) {
        heardByB.push_back(call + ":" + other.GetGameObject().GetName());
    };
    a.log->onCall = [&](const std::string& call, Collider& other) {
        // Acts only on the enter call about B. A's later calls about C must pass through without
        // touching B again.
        if (call != "TriggerEnter" || &other.GetGameObject() != b.object) return;
        switch (kill) {
            case Kill::Destroy:
                Destroy(b.object);
                break;
            case Kill::DestroyImmediate:
                DestroyImmediate(b.object);
                break;
            case Kill::Deactivate:
                b.object->SetActive(false);
                break;
            case Kill::DisableCollider:
                b.collider->SetEnabled(false);
                break;
        }
    };
    // A second listener on A, after the one that acts: the call about B no longer reaches it.
    auto* aSecond = a.object->AddComponent<ContactLog>();
    h.Step();
    // A's own log still holds the call about B, because Note records before it runs onCall.
    EXPECT_EQ(a.log->Summary(), "TriggerEnter:B TriggerEnter:C");
    EXPECT_EQ(aSecond->Summary(), "TriggerEnter:C");
    EXPECT_EQ(c.log->Summary(), "TriggerEnter:A");
    // The message is evaluated only when the check fails, and then the vector has an element, so
    // front() is never called on an empty one.
    EXPECT_TRUE(heardByB.empty()) << heardByB.front();

    // Two more steps give each surviving pair two stays, which Summary folds into a star, and
    // would bring out a delayed exit for B.
    h.Step(2);
    EXPECT_EQ(a.log->Summary(), "TriggerEnter:B TriggerEnter:C TriggerStay:C*");
    EXPECT_EQ(c.log->Summary(), "TriggerEnter:A TriggerStay:A*");
    EXPECT_TRUE(heardByB.empty()) << heardByB.front();

    // Back in the world, B meets them as new.
    if (kill == Kill::Deactivate || kill == Kill::DisableCollider) {
        // Without this, B's new enter call would take it out of the world again.
        a.log->onCall = nullptr;
        // Both switches are set whichever case runs; the one that was not turned off is simply set
        // to the value it already has.
        b.object->SetActive(true);
        b.collider->SetEnabled(true);
        h.Step();
        // The first enter is still in the log, so the one after the return makes two.
        EXPECT_EQ(a.log->Count("TriggerEnter:B"), 2);
        // B's log survives in these two cases and was empty until now, so it shows just the new
        // enters, with no exit or stay from before.
        EXPECT_EQ(b.log->Summary(), "TriggerEnter:A TriggerEnter:C");
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, KilledDuringCalls,
                         ::testing::Values(KillCase{"Destroy", Kill::Destroy},
                                           KillCase{"DestroyImmediate", Kill::DestroyImmediate},
                                           KillCase{"Deactivate", Kill::Deactivate},
                                           KillCase{"DisableCollider", Kill::DisableCollider}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContactTest, ReceiverDestroyingItselfStopsItsOtherCalls) {
    FrameHarness h;
    Piece a = MakeSphere(h, "A", Vector3(0), 0.5f, true, BodyKind::Kinematic);
    Piece b = MakeSphere(h, "B", Vector3(0.1f, 0, 0), 0.5f, true, BodyKind::Kinematic);
    // A second listener on A after the log: it must not run once A is gone.
    auto* second = a.object->AddComponent<ContactLog>();
    // After this call a.log and second are gone, so the checks below can look only at B.
    a.log->onCall = [&](const std::string&, Collider&) { DestroyImmediate(a.object); };
    h.Step();
    (void)second;  // freed with A
    EXPECT_EQ(b.log->Summary(), "") << "B's side of the pair is skipped once A is gone";
    // B never heard an enter, so no exit may follow on the next step either.
    h.Step();
    EXPECT_EQ(b.log->Summary(), "");
}

TEST(ContactTest, LayerMatrixAndIgnoredPairsKeepApartAndSeparateWithAnExit) {
    FrameHarness h;
    Piece a = MakeSphere(h, "A", Vector3(0), 0.5f, true, BodyKind::Kinematic);
    Piece b = MakeSphere(h, "B", Vector3(0.1f, 0, 0), 0.5f, false, BodyKind::Kinematic);
    // B and C overlap too, but as two kinematic solids they make no calls. Everything logged here
    // therefore involves A, the only trigger.
    Piece c = MakeSphere(h, "C", Vector3(-0.1f, 0, 0), 0.5f, false, BodyKind::Kinematic);
    a.object->SetLayer(8);
    b.object->SetLayer(9);
    c.object->SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped: the setting holds for the pair, not for an order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    h.Step();
    EXPECT_EQ(a.log->Summary(), "TriggerEnter:C");
    EXPECT_EQ(b.log->Summary(), "");

    // One step, then what A and B heard in it.
    auto step = [&] {
        // Emptying the logs first makes each returned string cover a single step. A side that
        // heard nothing leaves its half blank, as in "TriggerExit:C | ".
        a.log->calls.clear();
        b.log->calls.clear();
        h.Step();
        return a.log->Summary() + " | " + b.log->Summary();
    };
    b.object->SetLayer(10);  // a layer that meets 8
    EXPECT_EQ(step(), "TriggerEnter:B TriggerStay:C | TriggerEnter:A");
    b.object->SetLayer(9);  // ignored again: the pair ends with an exit
    EXPECT_EQ(step(), "TriggerExit:B TriggerStay:C | TriggerExit:A");

    // The pair is touching when it becomes ignored, so the next step reports one exit and later
    // steps nothing. B's half stays blank because layers 8 and 9 are still kept apart.
    Physics::IgnoreCollision(*a.collider, *c.collider);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*c.collider, *a.collider));
    EXPECT_EQ(step(), "TriggerExit:C | ");
    EXPECT_EQ(step(), " | ") << "no calls for an ignored pair";
    Physics::IgnoreCollision(*a.collider, *c.collider, false);
    // Lifting the rule while the two overlap counts as a new meeting, so an enter comes and not a
    // stay.
    EXPECT_EQ(step(), "TriggerEnter:C | ");
}

TEST(ContactTest, IgnoredPairKeepsSolidsFromPushing) {
    FrameHarness h;
    Piece ground = MakeBox(h, "Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10), false, BodyKind::None);
    Piece ball = MakeSphere(h, "Ball", Vector3(0, 0.5f, 0), 0.5f, false, BodyKind::Dynamic, true);
    // Set before the first step. The ball starts exactly on the ground's top, so a single
    // unfiltered step could already report a contact.
    Physics::IgnoreCollision(*ground.collider, *ball.collider);
    h.Step(30);
    // With a radius of 0.5, a centre below -0.5 means the whole ball is under the ground's top
    // face.
    EXPECT_LT(ball.object->GetTransform().Position().y, -0.5f) << "the ball falls through";
    EXPECT_EQ(ball.log->Summary(), "");
}

TEST(ContactTest, IgnoredPartOfACompoundBodyStaysApartWhileTheOtherPartMeets) {
    FrameHarness h;
    Piece stand = MakeSphere(h, "Stand", Vector3(0), 0.5f, true, BodyKind::None);
    SceneObject* snake = h.Create("Snake");
    auto* body = snake->AddComponent<RigidBody>();
    body->SetKinematic(true);
    SceneObject* head = h.Create("Head", &snake->GetTransform());
    head->GetTransform().SetLocalPosition(Vector3(0.2f, 0, 0));
    auto* headCollider = head->AddComponent<SphereCollider>();
    SceneObject* tail = h.Create("Tail", &snake->GetTransform());
    tail->GetTransform().SetLocalPosition(Vector3(-0.2f, 0, 0));
    tail->AddComponent<SphereCollider>();
    // The rule names one collider, not the body. Head and Tail are equally far from the stand and
    // share Snake's body, so only the rule can tell them apart.
    Physics::IgnoreCollision(*stand.collider, *headCollider);
    h.Step();
    EXPECT_EQ(stand.log->Summary(), "TriggerEnter:Tail");
}

TEST(ContactTest, NoStepAndNoCallsWhileTimeIsStoppedOrSimulationIsOff) {
    FrameHarness h;
    Piece a = MakeSphere(h, "A", Vector3(0), 0.5f, true, BodyKind::Kinematic);
    MakeSphere(h, "B", Vector3(0.1f, 0, 0), 0.5f, false, BodyKind::None);
    // A falling ball away from the pair shows whether time advanced at all: its y stays 0 unless a
    // step ran.
    Piece ball = MakeSphere(h, "Ball", Vector3(5, 0, 0), 0.5f, false, BodyKind::Dynamic, true);
    Time::SetTimeScale(0);
    h.Step(3);
    // Set back before the next part, which must be held still by the simulation switch alone.
    Time::SetTimeScale(1);
    EXPECT_EQ(a.log->Summary(), "");
    EXPECT_FLOAT_EQ(ball.object->GetTransform().Position().y, 0.0f);

    Physics::SetAutoSimulation(false);
    h.Step(3);
    EXPECT_EQ(a.log->Summary(), "");
    EXPECT_FLOAT_EQ(ball.object->GetTransform().Position().y, 0.0f);
    Physics::Simulate(engine::testing::FRAME);  // by hand
    // The manual step delivers its contact calls itself, before Simulate returns.
    EXPECT_EQ(a.log->Summary(), "TriggerEnter:B");
    EXPECT_LT(ball.object->GetTransform().Position().y, 0.0f);
    Physics::SetAutoSimulation(true);
    h.Step();
    // The pair met in the manual step is remembered by the automatic one, so it goes on with a
    // stay and not a second enter.
    EXPECT_EQ(a.log->Summary(), "TriggerEnter:B TriggerStay:B");
}

TEST(ContactTest, SimulateFromInsideAContactCallIsRefused) {
    FrameHarness h;
    engine::testing::LogCapture logs;
    Piece a = MakeSphere(h, "A", Vector3(0), 0.5f, true, BodyKind::Kinematic);
    MakeSphere(h, "B", Vector3(0.1f, 0, 0), 0.5f, false, BodyKind::None);
    a.log->onCall = [&](const std::string&, Collider&) { Physics::Simulate(engine::testing::FRAME); };
    h.Step();
    // A nested step would have added a stay for B, or another enter, to this log.
    EXPECT_EQ(a.log->Summary(), "TriggerEnter:B");
    EXPECT_TRUE(logs.Contains(LogType::Error, "Physics::Simulate"));
}

}  // namespace
