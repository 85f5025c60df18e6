/*
 * Checks launch velocities, a follower, direction helpers, and the components that turn physics
 * contacts into events. Launches are verified by flying the returned velocity with the equation of
 * motion, independently of how it was computed. The follower and the contact components live in a
 * FrameHarness scene: a test places objects, registers listeners, steps frames and then compares
 * positions or what the listeners recorded. Listeners have to be added before the steps that
 * produce the contacts, or the first events would be missed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "src/effects/Collision2DEventsWithStay.h"
#include "src/effects/CollisionEvents2D.h"
#include "src/effects/CollisionEventsWithStay.h"
#include "src/effects/CollisionEventsWithStay2D.h"
#include "src/effects/Directional.h"
#include "src/effects/Stalker.h"
#include "src/effects/Trajectory.h"
#include "src/effects/TriggerEvents.h"
#include "src/effects/TriggerZone.h"
#include "src/effects/TriggerZone2D.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

// Where a body launched at `v` from `start` is, under gravity `g`, once it has covered the horizontal
// way to `target`.
Vector3 LandingPoint(const Vector3& start, const Vector3& target, const Vector3& g, const Vector3& v) {
    // The way to the target is split into a part along gravity and a part across it, so gravity
    // may point anywhere, not just down the y axis.
    const Vector3 d = target - start;
    const Vector3 gn = Vec::Normalized(g);
    const Vector3 across = d - gn * Vec::Dot(d, gn);
    const Vector3 vAcross = v - gn * Vec::Dot(v, gn);
    // Nothing accelerates the body across gravity, so the time is distance over speed. A launch of
    // (10, 5, 0) toward (10, 0, 0) under (0, -10, 0) takes 10 / 10 = 1 second and ends at height 5
    // - 10 / 2 = 0. The speed across must not be zero, so each case has some way to cover across
    // gravity.
    const float t = Vec::Magnitude(across) / Vec::Magnitude(vAcross);
    return start + v * t + g * (t * t / 2);
}

TEST(TrajectoryTest, EveryLaunchLandsOnItsTarget) {
    enum Kind { AtTime, ByAngle, SpeedMin, SpeedMax };
    struct Case {
        const char* name;
        Kind kind;
        Vector3 start, target, g;
        // Seconds for AtTime, degrees for ByAngle, and launch speed for SpeedMin and SpeedMax.
        float arg;
    };
    const Case cases[] = {
        {"level in one second", AtTime, {0, 0, 0}, {10, 0, 0}, {0, -10, 0}, 1},
        {"above, slow", AtTime, {1, 2, 3}, {-4, 8, 9}, {0, -9.81f, 0}, 2.5f},
        {"below, sideways gravity", AtTime, {0, 0, 0}, {3, 0, 12}, {-5, 0, 0}, 0.7f},
        {"level at 45 degrees", ByAngle, {0, 0, 0}, {20, 0, 0}, {0, -10, 0}, 45},
        {"above at 60 degrees", ByAngle, {0, 0, 0}, {10, 5, 5}, {0, -10, 0}, 60},
        {"below at 10 degrees", ByAngle, {0, 10, 0}, {15, 0, 0}, {0, -10, 0}, 10},
        {"flat arc", SpeedMin, {0, 0, 0}, {20, 3, 0}, {0, -10, 0}, 18},
        {"high arc", SpeedMax, {0, 0, 0}, {20, 3, 0}, {0, -10, 0}, 18},
        {"high arc downhill", SpeedMax, {0, 5, 0}, {-8, 0, 6}, {0, -10, 0}, 12},
    };
    for (const Case& c : cases) {
        Vector3 v(0.0f);
        switch (c.kind) {
            case AtTime:
                v = Trajectory::HitTargetAtTime(c.start, c.target, c.g, c.arg);
                break;
            case ByAngle:
                v = Trajectory::HitTargetByAngle(c.start, c.target, c.g, c.arg);
                break;
            case SpeedMin:
                v = Trajectory::HitTargetBySpeedMin(c.start, c.target, c.g, c.arg);
                break;
            case SpeedMax:
                v = Trajectory::HitTargetBySpeedMax(c.start, c.target, c.g, c.arg);
                break;
        }
        EXPECT_LT(Vec::Distance(LandingPoint(c.start, c.target, c.g, v), c.target), 1e-3f) << c.name;
        // Landing alone would accept a launch at another speed, so the two speed kinds must also
        // keep the speed they were given. That holds only for targets within reach, as these are.
        if (c.kind == SpeedMin || c.kind == SpeedMax) {
            EXPECT_NEAR(Vec::Magnitude(v), c.arg, 1e-3) << c.name;
        }
    }
    // Worked by hand: 10 units across in one second need speed 10, and cancelling a drop of 10 * 1
    // * 1 / 2 = 5 needs an upward speed of 5.
    const Vector3 v = Trajectory::HitTargetAtTime({0, 0, 0}, {10, 0, 0}, {0, -10, 0}, 1);
    EXPECT_LT(Vec::Distance(v, Vector3(10, 5, 0)), 1e-4f);
}

TEST(TrajectoryTest, TheTwoArcsDifferAndOutOfReachLaunchesAtFortyFive) {
    const Vector3 g(0, -10, 0);
    // On level ground sin(2 * angle) = G * x / speed^2 = 10 * 20 / 324 = 0.617, which gives about
    // 19 and 71 degrees. At equal speed the steeper launch has the larger y.
    const Vector3 low = Trajectory::HitTargetBySpeedMin({0, 0, 0}, {20, 0, 0}, g, 18);
    const Vector3 high = Trajectory::HitTargetBySpeedMax({0, 0, 0}, {20, 0, 0}, g, 18);
    EXPECT_LT(low.y, high.y);
    // Speed sqrt(G x) reaches x exactly at 45 degrees: one arc only.
    const float s = std::sqrt(10.0f * 20.0f);
    const Vector3 a = Trajectory::HitTargetBySpeedMin({0, 0, 0}, {20, 0, 0}, g, s);
    const Vector3 b = Trajectory::HitTargetBySpeedMax({0, 0, 0}, {20, 0, 0}, g, s);
    EXPECT_LT(Vec::Distance(a, b), 1e-2f);
    // Too slow for 100 units: the farthest throw, at 45 degrees toward it.
    const Vector3 far = Trajectory::HitTargetBySpeedMin({0, 0, 0}, {0, 0, 100}, g, 10);
    // At speed 10 the farthest level throw is 100 / 10 = 10 units, far short of 100. Both
    // components are then 10 * cos(45) = 7.07, so the caller gets a usable throw and not a zero
    // vector.
    EXPECT_NEAR(far.z, 7.0710677f, 1e-4);
    EXPECT_NEAR(far.y, 7.0710677f, 1e-4);
    // Steeper than the angle allows, or straight up: no launch.
    EXPECT_EQ(Trajectory::HitTargetByAngle({0, 0, 0}, {1, 5, 0}, g, 45), Vector3(0.0f));
    // A launch straight up has no speed across gravity and can never cover the one unit to the
    // side.
    EXPECT_EQ(Trajectory::HitTargetByAngle({0, 0, 0}, {1, 5, 0}, g, 90), Vector3(0.0f));
    // Zero gravity has no direction to project on, and the result is a zero vector instead of a
    // division by zero length.
    EXPECT_EQ(Trajectory::GetVerticalVector({1, 2, 3}, Vector3(0.0f)), Vector3(0.0f));
    EXPECT_LT(Vec::Distance(Trajectory::GetHorizontalVector({1, 2, 3}, g), Vector3(1, 0, 3)), 1e-4f);
}

// The harness has to stay the first member: members are initialised in declaration order, and the
// other two are created through it.
struct StalkerScene {
    FrameHarness h;
    SceneObject* goal = h.Create("Goal");
    Stalker* stalker = h.Add<Stalker>("Follower");
};

TEST(StalkerTest, MovesTowardItsTargetAtItsSpeedAndReportsArrivalEveryFrame) {
    StalkerScene s;
    s.goal->GetTransform().SetPosition(Vector3(0.3f, 0, 0));
    int done = 0;
    s.stalker->onDone.AddListener([&] { ++done; });
    s.stalker->Stalk(s.goal);
    s.h.Step();
    // The default speed covers 0.05 in a sixtieth of a second, which is 3 units per second.
    EXPECT_NEAR(s.stalker->GetTransform().Position().x, 0.05f, 1e-5);
    EXPECT_EQ(done, 0);
    s.h.Step(3);  // 0.2: within 0.1 of the goal now
    EXPECT_EQ(done, 0);
    // The fourth step ends at 0.2, close enough, but the report comes only with the next one. From
    // then on each step reports again, so a listener has to cope with repeated calls.
    s.h.Step();
    EXPECT_EQ(done, 1);
    s.h.Step(3);
    EXPECT_EQ(done, 4);
    EXPECT_NEAR(s.stalker->GetTransform().Position().x, 0.2f, 1e-4);  // it stands once close enough

    s.stalker->Stop();
    s.goal->GetTransform().SetPosition(Vector3(9, 0, 0));
    s.h.Step(10);
    EXPECT_NEAR(s.stalker->GetTransform().Position().x, 0.2f, 1e-4);
    // The jump happens inside the call, with no step needed, and leaves movementType as it was for
    // later following.
    s.stalker->StalkAtOnce(s.goal);
    EXPECT_EQ(s.stalker->GetTransform().Position(), Vector3(9, 0, 0));
    EXPECT_EQ(s.stalker->movementType, StalkerMovementType::MoveTowards);
}

TEST(StalkerTest, IgnoredComponentsKeepTheFollowersOwn) {
    struct Case {
        // Bit flags, so rules for several axes can be combined with |.
        int32_t ignore;
        Vector3 start, goal, expected;
    };
    // An ignored axis keeps the follower's own value. LowerY only forbids going down: from 5 it
    // follows to 9 but not to 1. BelowY0 stops at the floor, so a goal at -4 gives 0.
    const Case cases[] = {
        {IgnoreY, {0, 5, 0}, {2, 9, 3}, {2, 5, 3}},  {IgnoreX | IgnoreZ, {1, 0, 1}, {2, 9, 3}, {1, 9, 1}},
        {LowerY, {0, 5, 0}, {2, 9, 3}, {2, 9, 3}},  // up is fine
        {LowerY, {0, 5, 0}, {2, 1, 3}, {2, 5, 3}},  // down is not
        {BelowY0, {0, 5, 0}, {2, -4, 3}, {2, 0, 3}},
    };
    for (const Case& c : cases) {
        StalkerScene s;
        // Instant movement reaches the goal in one step, so the position can be compared exactly
        // and shows nothing but the effect of the flags.
        s.stalker->movementType = StalkerMovementType::Instant;
        s.stalker->ignore = c.ignore;
        s.stalker->GetTransform().SetPosition(c.start);
        s.goal->GetTransform().SetPosition(c.goal);
        s.stalker->Stalk(s.goal);
        s.h.Step();
        EXPECT_EQ(s.stalker->GetTransform().Position(), c.expected) << c.ignore;
    }
}

TEST(StalkerTest, SmoothDampClosesInWithoutOvershooting) {
    StalkerScene s;
    s.stalker->movementType = StalkerMovementType::SmoothDamp;
    s.stalker->speed = 4;
    s.goal->GetTransform().SetPosition(Vector3(0, 0, 10));
    s.stalker->Stalk(s.goal);
    float last = 0;
    // Two seconds of frames. Each one has to come no lower than the last and never pass the goal
    // at 10; the small margins only absorb rounding.
    for (int n = 0; n < 120; ++n) {
        s.h.Step();
        const float z = s.stalker->GetTransform().Position().z;
        EXPECT_GE(z, last - 1e-5f);
        EXPECT_LE(z, 10 + 1e-4f);
        last = z;
    }
    EXPECT_GT(last, 9.8f);
}

// A trigger box at the origin with a zone and a relay, and a kinematic ball that can be moved through it.
struct TriggerScene {
    FrameHarness h;
    SceneObject* zoneObject = nullptr;
    TriggerZone* zone = nullptr;
    TriggerEvents* relay = nullptr;
    std::vector<std::string> seen;

    // The listeners capture this and append to seen, so a scene must not be copied or moved once
    // built. One shared list records the order between zone and relay as well as the events.
    TriggerScene() {
        zoneObject = h.Create("Zone");
        auto* box = zoneObject->AddComponent<BoxCollider>();
        box->SetSize(Vector3(2, 2, 2));
        box->SetTrigger(true);
        zone = zoneObject->AddComponent<TriggerZone>();
        relay = zoneObject->AddComponent<TriggerEvents>();
        zone->onEnter.AddListener(
            [&](Collider* c) { seen.push_back("enter " + c->GetGameObject().GetName()); });
        zone->onExit.AddListener(
            [&](Collider* c) { seen.push_back("exit " + c->GetGameObject().GetName()); });
        relay->onTriggerEnter.AddListener(
            [&](Collider* c) { seen.push_back("relay+ " + c->GetGameObject().GetName()); });
        relay->onTriggerExit.AddListener(
            [&](Collider* c) { seen.push_back("relay- " + c->GetGameObject().GetName()); });
    }
    SceneObject* Ball(const std::string& name, const Vector3& at) {
        SceneObject* o = h.Create(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<SphereCollider>()->SetRadius(0.4f);
        // Kinematic, so gravity and contacts do not push the ball and it moves only when a test
        // sets its position.
        o->AddComponent<RigidBody>()->SetKinematic(true);
        return o;
    }
};

TEST(TriggerZoneTest, TracksWhoIsInsideAndRelaysEveryContact) {
    TriggerScene s;
    SceneObject* a = s.Ball("A", Vector3(0, 0, 0));
    SceneObject* b = s.Ball("B", Vector3(0.5f, 0, 0));
    s.h.Step(3);
    // Both balls fit inside the box, whose half width is 1: B reaches 0.5 + 0.4 = 0.9. Three steps
    // give one entry each, as staying inside is not reported again.
    EXPECT_EQ(s.seen, (std::vector<std::string>{"enter A", "relay+ A", "enter B", "relay+ B"}));
    EXPECT_EQ(s.zone->targets.size(), 2u);
    EXPECT_FALSE(s.zone->isEmpty());

    // A second contact of a collider already listed is not a second entry.
    s.zone->OnTriggerEnter(*a->GetComponent<SphereCollider>());
    EXPECT_EQ(s.zone->targets.size(), 2u);
    // The handler was called on the zone alone, so a fifth entry could only come from the zone
    // counting A twice.
    EXPECT_EQ(s.seen.size(), 4u);

    s.seen.clear();
    a->GetTransform().SetPosition(Vector3(10, 0, 0));
    s.h.Step(2);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"exit A", "relay- A"}));
    EXPECT_EQ(s.zone->targets.size(), 1u);

    // Destroyed inside: gone from the list even without an exit contact.
    Destroy(b);
    s.h.Step();
    EXPECT_TRUE(s.zone->isEmpty());
}

TEST(CollisionEventsTest, RelaysEnterStayAndExitWithTheContact) {
    FrameHarness h;
    SceneObject* ground = h.Create("Ground");
    ground->GetTransform().SetPosition(Vector3(0, -1, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(10, 2, 10));
    SceneObject* ball = h.Create("Ball");
    // The ground's top is at -1 + 2 / 2 = 0 and the ball's lowest point at 0.45 - 0.5 = -0.05, so
    // they touch from the start and no fall has to be waited for.
    ball->GetTransform().SetPosition(Vector3(0, 0.45f, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* body = ball->AddComponent<RigidBody>();
    body->SetUseGravity(true);
    auto* relay = ball->AddComponent<CollisionEventsWithStay>();
    int enters = 0, stays = 0, exits = 0;
    std::string other;
    relay->onCollisionEnter.AddListener([&](Collision c) {
        ++enters;
        other = c.gameObject->GetName();
        // This runs while the frames are stepped; the count of enters below proves that it ran at
        // all.
        EXPECT_GT(c.ContactCount(), 0);
    });
    relay->onCollisionStay.AddListener([&](Collision) { ++stays; });
    relay->onCollisionExit.AddListener([&](Collision) { ++exits; });
    h.Step(10);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(other, "Ground");
    // Only a lower bound, as the exact number of stays depends on how the physics runs within the
    // ten frames.
    EXPECT_GT(stays, 3);
    ground->GetTransform().SetPosition(Vector3(0, -50, 0));
    // In ten frames, a sixth of a second, the ball falls far less than the 50 units to the ground,
    // so no second contact can start and exits stays at 1.
    h.Step(10);
    EXPECT_EQ(exits, 1);
}

TEST(DirectionalTest, OppositesTurnsAndVectors) {
    using D = Direction;
    struct Case {
        D d, opposite, cw, ccw;
        Vector3 v;
    };
    // Clockwise runs Left, Up, Right, Down and back to Left. Invalid turns into itself and has a
    // zero vector, yet its opposite is Down, so callers cannot rely on Invalid surviving
    // GetOpposite.
    const Case cases[] = {
        {D::Left, D::Right, D::Up, D::Down, {-1, 0, 0}},
        {D::Up, D::Down, D::Right, D::Left, {0, 1, 0}},
        {D::Right, D::Left, D::Down, D::Up, {1, 0, 0}},
        {D::Down, D::Up, D::Left, D::Right, {0, -1, 0}},
        {D::Invalid, D::Down, D::Invalid, D::Invalid, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Directional::GetOpposite(c.d), c.opposite);
        EXPECT_EQ(Directional::ClockWise(c.d), c.cw);
        // Passing true as the second argument reverses the turn.
        EXPECT_EQ(Directional::ClockWise(c.d, true), c.ccw);
        EXPECT_EQ(Directional::ToVector(c.d), c.v);
    }
    // The limit is inclusive: the distance is sqrt(9 + 16) = 5 exactly. Adding 0.1 in z makes it
    // about 5.001, just out of range.
    EXPECT_TRUE(Distance::IsInRange({0, 0, 0}, {3, 4, 0}, 5));
    EXPECT_FALSE(Distance::IsInRange({0, 0, 0}, {3, 4, 0.1f}, 5));
}

}  // namespace

namespace {

// A ball resting on the ground for a while, then the ground taken away; counts of what a relay heard.
template <class Relay>
std::vector<int> FlatRelayCounts() {
    FrameHarness h;
    SceneObject* ground = h.Create("Ground");
    ground->GetTransform().SetPosition(Vector3(0, -1, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(10, 2, 10));
    SceneObject* ball = h.Create("Ball");
    ball->GetTransform().SetPosition(Vector3(0, 0.45f, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    ball->AddComponent<RigidBody>()->SetUseGravity(true);
    auto* relay = ball->AddComponent<Relay>();
    // The slots hold enters, whether a stay was heard, and exits. An enter with anything but the
    // ground adds 100, so a wrong partner cannot pass for the expected 1, and stays are set rather
    // than counted because their number may vary.
    std::vector<int> counts(3, 0);
    relay->onCollisionEnter2D.AddListener(
        [&](Collision c) { counts[0] += c.gameObject == ground ? 1 : 100; });
    // Relays without a stay event must compile too. Since relay's type depends on the template
    // parameter, the branch is dropped for them and the slot stays 0.
    if constexpr (requires { relay->onCollisionStay2D; })
        relay->onCollisionStay2D.AddListener([&](Collision) { counts[1] = 1; });
    relay->onCollisionExit2D.AddListener([&](Collision) { ++counts[2]; });
    h.Step(10);
    ground->GetTransform().SetPosition(Vector3(0, -50, 0));
    h.Step(10);
    return counts;
}

TEST(FlatRelaysTest, TheTwoDimensionalNamesRelayTheSameContacts) {
    // These two have no stay event, hence the 0 in the middle; the two relays after them do, and
    // report 1.
    EXPECT_EQ(FlatRelayCounts<Collision2DEvents>(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(FlatRelayCounts<CollisionEvents2D>(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(FlatRelayCounts<Collision2DEventsWithStay>(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(FlatRelayCounts<CollisionEventsWithStay2D>(), (std::vector<int>{1, 1, 1}));

    // The flat trigger zone is the zone, under its content name.
    FrameHarness h;
    // Built from content, so the type name TriggerZone2D has to be known to the loader, and the
    // zone works with an ordinary SphereCollider as its trigger.
    SceneObject* zoneObject = h.Spawn(R"({ "name": "Zone", "components": [
        { "type": "SphereCollider", "radius": 2, "isTrigger": true }, { "type": "TriggerZone2D" } ] })");
    auto* zone = zoneObject->GetComponent<TriggerZone2D>();
    int enters = 0;
    zone->onEnter.AddListener([&](Collider*) { ++enters; });
    // Left where it is created, the ball has to overlap the zone's sphere of radius 2 without
    // being moved into it.
    SceneObject* a = h.Create("A");
    a->AddComponent<SphereCollider>()->SetRadius(0.4f);
    a->AddComponent<RigidBody>()->SetKinematic(true);
    h.Step(3);
    EXPECT_EQ(enters, 1);
    EXPECT_FALSE(zone->isEmpty());
}

}  // namespace
