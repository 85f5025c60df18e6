/*
 * Exercises the effect components through the frame harness: random movers and their manager,
 * gradients, material colours, followers, sliding debris and animation helpers. Most tests build a
 * small scene, fix whatever would be random, step a known number of frames at 60 per second and
 * compare the pose or state with values worked out by hand. Some scenes are spawned from JSON,
 * which also checks that field names, object references and wired event calls reach the
 * components. Steps are often a few frames longer than a run, so the end has surely been
 * processed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "src/effects/AnimateMe.h"
#include "src/effects/AnimateRandomly.h"
#include "src/effects/AnimatedGradient.h"
#include "src/effects/AnimationEvent.h"
#include "src/effects/AnimatorExtension.h"
#include "src/effects/AnimatorParameter.h"
#include "src/effects/MaterialColorHelper.h"
#include "src/effects/MaterialProperty.h"
#include "src/effects/RandomRotation.h"
#include "src/effects/SetMaterialColors.h"
#include "src/effects/SlideAlongCollider.h"
#include "src/effects/SpriteLayerMeshRenderer.h"
#include "src/effects/StalkerRigidbody.h"
#include "src/effects/StalkerScreen.h"
#include "src/effects/TimedObjectsManager.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

// Compares by the distance between the two points, not axis by axis, and fails when the distance
// equals the tolerance.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what = "") {
    EXPECT_LT(Vec::Distance(a, b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z
                                              << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// A mover whose every draw is fixed (ranges of one value), on a straight curve.
AnimateRandomly* FixedMover(FrameHarness& h, const std::string& name) {
    // On a straight curve from (0, 0) to (1, 1), the share of the motion done equals the share of
    // the time passed, so expected poses can be computed by simple proportion.
    auto* a = h.Add<AnimateRandomly>(name);
    a->curve = AnimationCurve::Linear(0, 0, 1, 1);
    a->distanceX = {2, 2};
    a->distanceY = {-4, -4};
    a->distanceZ = {0, 0};
    a->rotation = {90, 90};
    a->scaling = {3, 3};
    return a;
}

TEST(AnimateRandomlyTest, MovesTurnsAndScalesFromItsSpawnPoseAlongTheCurve) {
    FrameHarness h;
    AnimateRandomly* a = FixedMover(h, "Deco");
    a->doRotations = true;
    a->hideWhenDone = true;
    a->GetTransform().SetLocalPosition(Vector3(1, 1, 1));
    a->Animate();
    h.Step(30);  // half way in time, and on a straight curve half way in pose
    // Half of the offset (2, -4, 0) added to the spawn position (1, 1, 1) is (2, -1, 1). The scale
    // is half way from 1 to 3, and the 90 degree turn has reached 45 on each axis.
    ExpectNear(a->GetTransform().LocalPosition(), Vector3(2, -1, 1), 0.05f, "position");
    ExpectNear(a->GetTransform().LocalScale(), Vector3(2), 0.05f, "scale");
    ExpectNear(a->GetTransform().LocalEulerAngles(), Vector3(45), 1.0f, "rotation");
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    // Takes the run to 62 frames, past its 60-frame length, so the final pose must be exact and
    // not one frame short.
    h.Step(32);
    ExpectNear(a->GetTransform().LocalPosition(), Vector3(3, -3, 1), 1e-4f, "position");
    ExpectNear(a->GetTransform().LocalScale(), Vector3(3), 1e-4f, "scale");
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());  // done, and hidden

    // Shown again from a hidden, disabled state: a fresh run from where it stands now.
    a->SetEnabled(false);
    // With positions off, the new run must leave the object where the first one ended, at (3, -3,
    // 1). Otherwise it would move on by another (2, -4, 0).
    a->doPositions = false;
    a->Animate();
    EXPECT_TRUE(a->IsActiveAndEnabled());
    h.Step(70);
    ExpectNear(a->GetTransform().LocalPosition(), Vector3(3, -3, 1), 1e-4f, "positions off");
}

TEST(AnimateRandomlyTest, AParentHiddenMidRunHidesItToo) {
    FrameHarness h;
    SceneObject* parent = h.Create("Menu");
    AnimateRandomly* a = FixedMover(h, "Deco");
    a->GetTransform().SetParent(&parent->GetTransform());
    a->hideWhenDone = true;
    a->Animate();
    h.Step(10);
    // Hiding the parent ends the run, and the mover clears its own active flag as well. Showing
    // the parent again therefore does not bring a half-finished mover back.
    parent->SetActive(false);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    parent->SetActive(true);
    EXPECT_FALSE(a->GetGameObject().ActiveInHierarchy());

    // Without hideWhenDone it stays switched on for when the parent returns.
    a->hideWhenDone = false;
    // The earlier hide cleared the mover's own flag, so it has to be set again before the check
    // that it survives the parent being hidden.
    a->GetGameObject().SetActive(true);
    parent->SetActive(false);
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
}

TEST(TimedObjectsManagerTest, ShowsTheNextObjectInTurnAtItsSpawnPointAndHidesFinishedOnes) {
    FrameHarness h;
    SceneObject* spawn = h.Create("Spawn");
    spawn->GetTransform().SetPosition(Vector3(10, 0, 0));
    std::vector<AnimateRandomly*> movers;
    for (int i = 0; i < 3; ++i)
        movers.push_back(FixedMover(h, "Deco" + std::to_string(i)));
    SceneObject* managerObject = h.Create("Manager");
    // The object is kept inactive while the manager is filled in, so that the manager's activation
    // sees the complete list. On activation it hides the movers, ready to be shown in turn.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<TimedObjectsManager>();
    manager->spawnPos = spawn;
    for (AnimateRandomly* m : movers)
        manager->animatedObjects.emplace_back(m);
    managerObject->SetActive(true);
    for (AnimateRandomly* m : movers)
        EXPECT_FALSE(m->GetGameObject().ActiveSelf());

    // The index is moved on before it is used: lastActive goes from 0 to 1, so the object at index
    // 0 is not shown until the count wraps.
    manager->NewTimedObject();
    EXPECT_EQ(manager->lastActive, 1);  // the first call takes the second object
    EXPECT_TRUE(movers[1]->GetGameObject().ActiveSelf());
    EXPECT_EQ(movers[1]->myManager.Get(), manager);
    // The mover starts from the spawn point, not from where it was created: (10, 0, 0) plus half
    // of (2, -4, 0) is (11, -2, 0).
    h.Step(30);
    ExpectNear(movers[1]->GetTransform().Position(), Vector3(11, -2, 0), 0.05f,
               "half way from the spawn point");
    h.Step(35);
    EXPECT_FALSE(movers[1]->GetGameObject().ActiveSelf());  // reported done: the manager hid it

    // Two more calls take the index from 1 to 2 and then, with three objects, back to 0.
    manager->NewTimedObject();
    manager->NewTimedObject();
    EXPECT_EQ(manager->lastActive, 0);  // wrapped
    EXPECT_TRUE(movers[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(movers[2]->GetGameObject().ActiveSelf());

    // A restart of a running object starts it over from the spawn point.
    h.Step(20);
    // Three calls go 1, 2, 0 and so reach object 0 again, 20 frames into its run. Without a
    // restart it would be about 1.5 units from the spawn point; after a restart and one frame it
    // is within 0.1.
    manager->NewTimedObject();
    manager->NewTimedObject();
    manager->NewTimedObject();
    h.Step();
    ExpectNear(movers[0]->GetTransform().Position(), Vector3(10, 0, 0), 0.2f, "started over");

    TimedObjectsManager empty;  // no objects: nothing to do, and no division by zero
    empty.NewTimedObject();
    EXPECT_EQ(empty.lastActive, 0);
}

// Gives the key times from the front of the list, the newest key, to the back.
std::vector<float> Times(const AnimatedGradient& g) {
    std::vector<float> out;
    for (const GradientColorKey& k : g.entries)
        out.push_back(k.time);
    return out;
}

TEST(AnimatedGradientTest, KeysFlowToTheEndAndAnArrivalReplacesTheLastKey) {
    struct Case {
        const char* name;
        std::vector<float> times;  // as added, each to the front
        float speed;
        std::vector<float> expected;
    };
    // Add puts keys at the front, so {0.9, 0.1} is stored as 0.1, 0.9. Moved by 0.25, the last key
    // would reach 1.15 and is held at 1. With a key already at 1, the one before it arrives at
    // 1.15, removes the old last key and keeps its overshoot. In the final case 0.95 replaces 0.99
    // and is then replaced by 0.9, which ends at 0.9 + 0.2 = 1.1.
    const Case cases[] = {
        {"every key moves on", {0.5f, 0.2f, 0.0f}, 0.25f, {0.25f, 0.45f, 0.75f}},
        {"the last key stops at the end", {0.9f, 0.1f}, 0.25f, {0.35f, 1.0f}},
        {"an arrival takes the last place", {1.0f, 0.9f, 0.1f}, 0.25f, {0.35f, 1.15f}},
        {"a lone key stops at the end", {0.95f}, 0.25f, {1.0f}},
        {"arrivals in a row each replace the one after them", {0.99f, 0.95f, 0.9f}, 0.2f, {1.1f}},
    };
    for (const Case& c : cases) {
        AnimatedGradient g;
        for (float t : c.times)
            g.Add(Color::Red(), t);
        g.Move(c.speed);
        const std::vector<float> got = Times(g);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-5) << c.name << " key " << i;
        // The gradient that gets drawn has to follow the entries, including the removal of
        // replaced keys.
        ASSERT_EQ(g.gradient.colorKeys.size(), got.size()) << c.name;
        EXPECT_NEAR(g.gradient.colorKeys.back().time, got.back(), 1e-6) << c.name;
    }
}

TEST(AnimatedGradientTest, KeepsTheEightKeysNearestTheStartAndEmptyMovesNothing) {
    AnimatedGradient g;
    g.gradient.colorKeys = {{Color::Blue(), 0.3f}};
    g.Move(1);
    EXPECT_EQ(g.gradient.colorKeys.size(), 1u);  // no keys of its own: the gradient is left alone
    // Ten keys with red from 0 to 0.9 go in at the front, so the newest is first. Keeping eight
    // drops the two oldest, 0 and 0.1, and leaves 0.2 at the back.
    for (int i = 0; i < 10; ++i)
        g.Add(Color(float(i) / 10, 0, 0, 1), 0);
    g.speedFactor = 0.5f;
    // The distance moved is the argument times speedFactor: 0.1 * 0.5 = 0.05.
    g.Move(0.1f);
    ASSERT_EQ(g.entries.size(), 8u);
    EXPECT_NEAR(g.entries.front().color.r, 0.9f, 1e-6);  // the newest
    EXPECT_NEAR(g.entries.back().color.r, 0.2f, 1e-6);
    EXPECT_NEAR(g.entries.front().time, 0.05f, 1e-6);
    g.Clear();
    EXPECT_TRUE(g.entries.empty());
}

TEST(MaterialColorHelperTest, WritesTheSharedMaterialOrAPrivateCopy) {
    FrameHarness h;
    Material shared;
    {
        MaterialColorHelper helper;
        helper.material = &shared;
        helper.SetColor("_Color", Color::Red());
        EXPECT_EQ(shared.color, Color::Red());
        EXPECT_EQ(helper.Target(), &shared);
    }
    {
        shared.color = Color::White();
        auto* component = h.Add<SetMaterialColors>("Colours");
        // With isShared off, writes go to a copy made from the material, so other users of the
        // shared one keep their colour.
        component->setColors.isShared = false;
        component->setColors.material = &shared;
        // The two known names set colour and emission; the unknown one is passed over without
        // stopping the others.
        component->SetColor(std::vector<std::string>{"_Color", "_EmissionColor", "_Unknown"}, Color::Green());
        Material* copy = component->setColors.Target();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, &shared);
        EXPECT_EQ(copy->color, Color::Green());
        EXPECT_EQ(copy->emission, Color::Green());
        EXPECT_EQ(shared.color, Color::White());
        component->SetColor(MaterialProperty::COLOR, Color::Blue());
        EXPECT_EQ(component->setColors.Target(), copy);  // made once
        EXPECT_EQ(copy->color, Color::Blue());

        // A copy of the helper does not write into the first one's private copy.
        MaterialColorHelper other = component->setColors;
        other.SetColor("_Color", Color::Red());
        EXPECT_EQ(copy->color, Color::Blue());
        EXPECT_NE(other.Target(), copy);
    }
    {
        MaterialColorHelper helper;
        auto instance = std::make_unique<Material>();
        // Despite the name, this turns isShared off, yet the helper writes straight into the given
        // instance and makes no further copy of it.
        helper.SetSharedMaterial(instance.get());
        EXPECT_FALSE(helper.isShared);
        helper.SetColor("_Color", Color::Red());
        EXPECT_EQ(instance->color, Color::Red());
        // The helper does not own this material. Once it is destroyed, the target reads as null
        // and a colour write does nothing, so no dangling pointer is used.
        instance.reset();  // its renderer went away
        helper.SetColor("_Color", Color::Green());
        EXPECT_EQ(helper.Target(), nullptr);
    }
    MaterialColorHelper none;  // no material: nothing to write, no failure
    none.SetColor("_Color", Color::Red());
    EXPECT_EQ(none.Target(), nullptr);
}

TEST(StalkerRigidbodyTest, MovesItsBodyThroughPhysicsOrJumpsByTransform) {
    FrameHarness h;
    SceneObject* goal = h.Create("Goal");
    goal->GetTransform().SetPosition(Vector3(3, 0, 0));
    SceneObject* follower = h.Create("Follower");
    follower->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* body = follower->AddComponent<RigidBody>();
    // A kinematic body is moved by the stalker alone; forces and gravity do not disturb the
    // distance measured below.
    body->SetKinematic(true);
    auto* stalker = follower->AddComponent<StalkerRigidbody>();
    stalker->Stalk(goal);
    h.Step(31);
    // 3 units per second: half a second of moves has landed (the last one lands in the next step).
    EXPECT_NEAR(body->Position().x, 1.5f, 0.06f);
    EXPECT_NEAR(stalker->Position().x, body->Position().x, 1e-5);

    // Instant movement sets the transform, and the body catches up only in the next physics step,
    // so the two are checked one frame apart.
    stalker->movementType = StalkerMovementType::Instant;
    h.Step();
    EXPECT_NEAR(follower->GetTransform().Position().x, 3, 1e-5);
    h.Step();
    EXPECT_NEAR(body->Position().x, 3, 1e-4);  // the body follows its transform
}

TEST(StalkerScreenTest, ConvertsItsTargetBetweenTheWorldAndTheScreen) {
    FrameHarness h;
    auto* camera = h.Add<Camera>("Camera");
    camera->GetGameObject().SetTag("MainCamera");
    SceneObject* goal = h.Create("Goal");
    goal->GetTransform().SetPosition(Vector3(0, 0, 10));  // straight ahead: the middle of the screen
    const Vector2 screen = Camera::ScreenSize();

    struct Case {
        ConversionType type;
        Vector3 goal, offset, expected;
    };
    // The offset is added after the conversion, in the units of the result. On the screen the 5 is
    // added to the middle's x coordinate, while from screen to world the 1 raises the point in
    // world units, giving (0, 1, 10). The third component carries the depth of 10 through each
    // conversion.
    const Case cases[] = {
        {ConversionType::WorldToScreen, {0, 0, 10}, {5, 0, 0}, {screen.x / 2 + 5, screen.y / 2, 10}},
        {ConversionType::WorldToView, {0, 0, 10}, {0, 0, 0}, {0.5f, 0.5f, 10}},
        {ConversionType::ScreenToWorld, {screen.x / 2, screen.y / 2, 10}, {0, 1, 0}, {0, 1, 10}},
    };
    for (const Case& c : cases) {
        // A new stalker is made for each case, because the camera is looked up before a
        // component's first frame and screenCamera is checked each time.
        auto* stalker = h.Add<StalkerScreen>("Mark");
        stalker->movementType = StalkerMovementType::Instant;
        stalker->conversionType = c.type;
        stalker->offset = c.offset;
        goal->GetTransform().SetPosition(c.goal);
        stalker->SetTarget(goal);
        h.Step();
        EXPECT_EQ(stalker->screenCamera.Get(), camera);  // the main camera, found before the first frame
        ExpectNear(stalker->GetTransform().Position(), c.expected, 1e-2f,
                   "conversion " + std::to_string(int(c.type)));
        // Switched off so that it does not keep following the goal when the next case moves it.
        stalker->GetGameObject().SetActive(false);
    }

    // No target: it stays put.
    auto* idle = h.Add<StalkerScreen>("Idle");
    idle->movementType = StalkerMovementType::Instant;
    idle->GetTransform().SetPosition(Vector3(7, 7, 7));
    idle->target = nullptr;
    h.Step();
    EXPECT_EQ(idle->GetTransform().Position(), Vector3(7, 7, 7));
}

// A box two units high, centred at the origin, with the slide component on it and a small ball of
// debris at height 0.5. The ball is at x = 5, clear of the box, so contacts do not affect its path
// and Slide is called by hand.
struct SlideScene {
    FrameHarness h;
    SlideAlongCollider* slide = nullptr;
    RigidBody* body = nullptr;
    SphereCollider* ball = nullptr;

    SlideScene() {
        SceneObject* ramp = h.Create("Ramp");
        ramp->GetTransform().SetPosition(Vector3(0, 0, 0));
        auto* box = ramp->AddComponent<BoxCollider>();
        box->SetSize(Vector3(2, 2, 2));  // its bottom at y = -1
        slide = ramp->AddComponent<SlideAlongCollider>();
        slide->boxCollider = box;
        SceneObject* debris = h.Create("Debris");
        debris->GetTransform().SetPosition(Vector3(5, 0.5f, 0));
        ball = debris->AddComponent<SphereCollider>();
        ball->SetRadius(0.1f);
        body = debris->AddComponent<RigidBody>();
        // Gravity starts off, so finding it on later proves that the end of the slide switched it
        // on.
        body->SetUseGravity(false);
    }
};

TEST(SlideAlongColliderTest, SlidesTheBodyDownUntilBelowTheBoxThenLetsItFall) {
    SlideScene s;
    // Sliding takes the body away from the physics simulation by making it kinematic; the
    // component then moves it each frame.
    s.slide->Slide(s.ball);
    EXPECT_TRUE(s.body->IsKinematic());
    EXPECT_EQ(s.slide->SlidingCount(), 1);
    s.slide->Slide(s.ball);  // already sliding: not a second slide
    EXPECT_EQ(s.slide->SlidingCount(), 1);
    s.h.Step(20);  // 3 units per second along local down: 1 unit in 20 frames
    EXPECT_NEAR(s.ball->GetTransform().Position().y, -0.5f, 0.02f);
    EXPECT_NEAR(s.ball->GetTransform().Position().x, 5, 1e-5);
    EXPECT_TRUE(s.body->IsKinematic());
    // 32 frames at 3 units per second are 1.6 units, from 0.5 down to -1.1. That is below the
    // bottom of the box at -1, where the slide ends and the body becomes dynamic again.
    s.h.Step(12);
    EXPECT_LT(s.ball->GetTransform().Position().y, -1);
    EXPECT_FALSE(s.body->IsKinematic());
    EXPECT_TRUE(s.body->UseGravity());
    EXPECT_EQ(s.slide->SlidingCount(), 0);
}

TEST(SlideAlongColliderTest, ASlideEndsWhenTheBodyIsFreedOrTheSlidesAreRestarted) {
    // Runs the same slide twice, ended once from outside by making the body dynamic and once by
    // Restart. Both must leave the body dynamic, with gravity on and nothing counted as sliding.
    for (bool restart : {false, true}) {
        SlideScene s;
        s.slide->GetTransform().SetEulerAngles(Vector3(0, 0, 90));  // local down is world +x
        s.slide->Slide(s.ball);
        // Ten frames at 3 units per second are 0.5 units, so x is near 5.5, while the height stays
        // at 0.5 because the slide follows the box's own axes.
        s.h.Step(10);
        EXPECT_GT(s.ball->GetTransform().Position().x, 5.3f);
        EXPECT_NEAR(s.ball->GetTransform().Position().y, 0.5f, 1e-4);
        if (restart)
            s.slide->Restart();
        else
            s.body->SetKinematic(false);
        s.h.Step(2);
        EXPECT_FALSE(s.body->IsKinematic()) << restart;
        EXPECT_TRUE(s.body->UseGravity()) << restart;
        EXPECT_EQ(s.slide->SlidingCount(), 0) << restart;
        const float x = s.ball->GetTransform().Position().x;
        // Any speed left over is removed, and gravity acts on y alone, so a further change in x
        // could only come from a slide that still runs.
        s.body->SetVelocity(Vector3(0.0f));
        s.h.Step(5);
        EXPECT_NEAR(s.ball->GetTransform().Position().x, x, 1e-3) << "no longer slid, restart " << restart;
    }
    SlideScene s;
    s.slide->Slide(nullptr);  // nothing to slide, nor a collider without a body
    // The ramp's own box has no RigidBody, so it is ignored just like null.
    s.slide->Slide(s.slide->boxCollider.Get());
    EXPECT_EQ(s.slide->SlidingCount(), 0);
}

TEST(RandomRotationTest, TurnsItsObjectBeforeTheFirstFrameOnlyWhenAsked) {
    FrameHarness h;
    // A fixed seed makes the drawn rotations the same on each run, so the comparisons below cannot
    // fail by an unlucky draw.
    Random::InitState(7);
    auto* still = h.Add<RandomRotation>("Still");
    auto* turned = h.Add<RandomRotation>("Turned");
    // Set after the component is added but before the first step, which works because the turn is
    // made at the first frame and not on adding.
    turned->atStart = true;
    h.Step();
    EXPECT_EQ(still->GetTransform().Rotation(), Quat::Identity());
    const Quaternion first = turned->GetTransform().Rotation();
    EXPECT_GT(Quat::Angle(first, Quat::Identity()), 1.0f);
    turned->RotateNow();
    EXPECT_NE(turned->GetTransform().Rotation(), first);
}

TEST(AnimationEventTest, RelaysClipCallsAndCloseHidesAfterItsEvent) {
    FrameHarness h;
    SceneObject* panel = h.Spawn(R"({ "name": "Panel", "components": [ { "type": "AnimationEvent" } ] })");
    auto* relay = panel->GetComponent<AnimationEvent>();
    std::string seen;
    relay->eventA.AddListener([&] { seen += "A"; });
    relay->eventD.AddListener([&] { seen += "D"; });
    // Records whether the panel is still shown while the event runs. Listeners may rely on the
    // object being active, so Close must raise the event first and hide the panel after it.
    relay->onClose.AddListener([&] { seen += panel->ActiveSelf() ? "close(shown)" : "close(hidden)"; });
    relay->EventA();
    // No listener is attached to this event; raising it must do nothing and leave the sequence
    // unchanged.
    relay->EventB();
    relay->EventD();
    relay->Close();
    EXPECT_EQ(seen, "ADclose(shown)");
    EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace

namespace {

// A minimal component that holds an AnimatorParameter, used to show that the parameter's name can
// be read from content as a nested field.
struct AnimatedShip : Component {
    ENGINE_TYPE(AnimatedShip, Component)
public:
    AnimatorParameter speed;
    void Reflect(Reflector& r) override {
        // The base class reflects its own fields first; leaving this out would drop them when the
        // component is read from content.
        Super::Reflect(r);
        r.Field("speed", speed);
    }
};
// Registration lets the JSON below create the component by its type name.
ENGINE_REGISTER_TYPE(AnimatedShip)

TEST(AnimatorParameterTest, NamesReachTheAnimatorByHashAndSetupKeepsADesignersName) {
    FrameHarness h;
    SceneObject* o = h.Spawn(R"({ "name": "Ship", "components": [
        { "type": "Animator", "parameters": [ { "name": "Thrust", "type": 1 }, { "name": "Boost", "type": 9 },
                                              { "name": "Speed", "type": 1 } ] },
        { "type": "AnimatedShip", "speed": { "parameter": "Thrust" } } ] })");
    auto* animator = o->GetComponent<Animator>();
    auto* ship = o->GetComponent<AnimatedShip>();

    ship->speed.Setup("Speed");  // the designer named another parameter: that one stays
    EXPECT_EQ(ship->speed.Parameter(), "Thrust");
    // The value must arrive under the name from content, "Thrust". "Speed" also exists in the
    // animator, so writing to the wrong one would show as a non-zero value there.
    AnimatorExtension::SetFloat(*animator, ship->speed, 4);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Thrust")), 4);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 0);

    AnimatorParameter unnamed;
    unnamed.Setup("Speed");
    unnamed.Setup("Boost");  // only the first default is taken
    EXPECT_EQ(unnamed.parameterHash, Animator::StringToHash("Speed"));
    AnimatorExtension::SetFloat(*animator, unnamed, 2);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 2);

    // A trigger reads as a bool in the animator: true once set, false after the reset.
    AnimatorParameter boost("Boost");
    AnimatorExtension::SetTrigger(*animator, boost);
    EXPECT_TRUE(animator->GetBool(boost.parameterHash));
    AnimatorExtension::ResetTrigger(*animator, boost);
    EXPECT_FALSE(animator->GetBool(boost.parameterHash));
    // Changing the name must renew the stored hash too, since the animator is addressed by hash
    // and would otherwise still get the old parameter.
    boost.SetParameter("Thrust");
    EXPECT_EQ(boost.parameterHash, Animator::StringToHash("Thrust"));
}

}  // namespace

namespace {

TEST(AnimateMeTest, RestartsAndPlaysClipsAndHidesWhenSwitchedOff) {
    FrameHarness h;
    // The clip does not play by itself, so the motion seen below comes from the calls on
    // AnimateMe. Its curve rises from 0 to 1 in half a second.
    SceneObject* badge = h.Spawn(R"({ "name": "Badge", "components": [
        { "type": "Animation", "playAutomatically": false, "clips": [
            { "name": "pop", "curves": [ { "property": 7,
                "curve": { "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 1 } ] } } ] } ] },
        { "type": "AnimateMe" } ] })");
    auto* me = badge->GetComponent<AnimateMe>();
    auto* clips = badge->GetComponent<Animation>();
    // The content does not name the animation; the component has found the one on its own object.
    EXPECT_EQ(me->animate.Get(), clips);
    me->Play("pop");
    // 40 frames are 0.67 s, past the clip's half second, so the value rests at its last key.
    h.Step(40);
    EXPECT_NEAR(badge->GetTransform().LocalScale().y, 1, 1e-5);

    badge->SetActive(false);  // the object hidden: nothing more to do
    h.Step();
    // Restarting also shows the hidden object, and the clip's first value is applied at once,
    // before another frame is stepped.
    me->RestartAnimation();
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_NEAR(badge->GetTransform().LocalScale().y, 0, 1e-5);  // back at the clip's start

    // Disabling the component hides its object in the next frame, not at once, so the object is
    // still active directly after the call.
    me->SetEnabled(false);
    EXPECT_TRUE(badge->ActiveSelf());
    h.Step();
    EXPECT_FALSE(badge->ActiveSelf());

    me->hideOnDisable = false;
    badge->SetActive(true);
    // The component is still disabled from the step above. It has to be enabled first, or the next
    // call would change nothing and the check would pass without testing hideOnDisable.
    me->SetEnabled(true);
    me->SetEnabled(false);
    h.Step();
    EXPECT_TRUE(badge->ActiveSelf());
}

}  // namespace

namespace {

TEST(EffectContentTest, TemplatesCanUseTheComponentsWithTheirFields) {
    FrameHarness h;
    // One template holds the components with fields of several kinds: numbers, flags, vectors,
    // ranges, an enum given as a number, references by object name, "." references and a wired
    // call. A field name that no longer matches would show up in the checks below or in the motion
    // at the end.
    SceneObject* o = h.Spawn(R"({ "name": "Decor", "components": [
        { "type": "TimedObjectsManager", "animatedObjects": ["Chunk"], "spawnPos": "." },
        { "type": "SetMaterialColors", "setColors": { "isShared": false } },
        { "type": "RandomRotation", "atStart": true },
        { "type": "SlideAlongCollider", "gravity": [0, -2, 0] },
        { "type": "StalkerScreen", "conversionType": 0, "speed": 5 },
        { "type": "SpriteLayerMeshRenderer" },
        { "type": "AnimationEvent", "eventA": [ { "target": "Chunk", "component": "AnimateRandomly", "call": "Animate" } ] } ],
      "children": [ { "name": "Chunk", "components": [ { "type": "AnimateRandomly", "speed": 2, "doRotations": true,
          "distanceX": { "min": 1, "max": 2 }, "scaling": { "min": 0.5, "max": 0.5 }, "myManager": ".",
          "hideWhenDone": true } ] } ] })");
    auto* manager = o->GetComponent<TimedObjectsManager>();
    ASSERT_EQ(manager->animatedObjects.size(), 1u);
    AnimateRandomly* chunk = manager->animatedObjects[0].Get();
    ASSERT_NE(chunk, nullptr);
    // The child's myManager is written as "." and must end up as the manager on the root object.
    EXPECT_EQ(chunk->myManager.Get(), manager);
    EXPECT_FLOAT_EQ(chunk->scaling.min, 0.5f);
    EXPECT_FALSE(o->GetComponent<SetMaterialColors>()->setColors.isShared);
    EXPECT_EQ(o->GetComponent<StalkerScreen>()->conversionType, ConversionType::WorldToScreen);

    // The wired call starts the chunk's motion, which hides it once done.
    o->GetComponent<AnimationEvent>()->EventA();
    // The manager hides its objects when it becomes active, so a visible chunk shows that the
    // wired call reached Animate.
    EXPECT_TRUE(chunk->GetGameObject().ActiveSelf());
    // At speed 2 the run is over within 40 frames, where the movers in the tests above need 60.
    h.Step(40);
    EXPECT_FALSE(chunk->GetGameObject().ActiveSelf());
}

}  // namespace
