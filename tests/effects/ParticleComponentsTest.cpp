/*
 * Drives the particle helper components frame by frame through a test harness and checks where and
 * when particles appear, move and vanish. The tests up to the easy-emit one share a system that
 * emits nothing by itself, so each particle counted comes from the call under test. Several
 * helpers only queue work when called and carry it out in the next frame, so those tests check the
 * state before and after a step. Where a component does its setup on waking, the test builds the
 * object inactive, fills in the fields, then activates it.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "src/effects/ComplexParticleSystem.h"
#include "src/effects/DetachedEffect.h"
#include "src/effects/EasyEmitParticles.h"
#include "src/effects/ParticleAttractorMove.h"
#include "src/effects/ParticleEffectStarter.h"
#include "src/effects/ParticleSeek.h"
#include "src/effects/ParticleStarter.h"
#include "src/effects/TriggerEvents.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

// A world-space system that emits only when told to, with particles that outlive every test.
ParticleSystem* QuietSystem(FrameHarness& h, int maxParticles = 100) {
    auto* ps = h.Add<ParticleSystem>("Fx");
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->maxParticles = maxParticles;
    ps->startLifetime = {100, 100};
    ps->startSpeed = {0, 0};
    ps->simulationSpace = ParticleSimulationSpace::World;
    // A point shape and zero start speed keep each particle exactly where it was emitted, which is
    // what lets the tests compare positions directly.
    ps->shape = ParticleShape::Point;
    ps->randomSeed = 3;
    ps->Stop(true, true);  // it played when it woke, before these settings
    return ps;
}

// The starter sits on the system's own object, so moving the effect to a queued position moves
// that same transform.
ParticleStarter* StarterOn(ParticleSystem* ps) {
    return ps->GetGameObject().AddComponent<ParticleStarter>();
}

TEST(ParticleStarterTest, ABurstOfMinusOneEmitsTheSystemsMaximum) {
    FrameHarness h;
    ParticleSystem* ps = QuietSystem(h, 37);
    ParticleStarter* starter = StarterOn(ps);
    starter->Burst(-1);
    EXPECT_EQ(ps->ParticleCount(), 37);
    starter->Burst(5);
    EXPECT_EQ(ps->ParticleCount(), 37);  // full: nothing more fits
}

TEST(ParticleStarterTest, QueuedPositionsArePlayedInOrderInTheNextFrame) {
    FrameHarness h;
    ParticleSystem* ps = QuietSystem(h);
    ParticleStarter* starter = StarterOn(ps);
    SceneObject* marker = h.Create("Marker");
    marker->GetTransform().SetPosition(Vector3(1, 2, 3));

    Collision withContact;
    withContact.contacts.push_back(ContactPoint{Vector3(4, 0, 0)});
    // Each overload is reduced to one position: a component gives its object's position (1, 2, 3),
    // a vector is taken as it is, and a collision gives its contact point (4, 0, 0).
    starter->Burst(*marker->AddComponent<TriggerEvents>());
    starter->Burst(Vector3(7, 0, 0));
    starter->Burst(withContact);
    EXPECT_FALSE(ps->IsPlaying());  // only queued so far
    // Stops the test here if the size is wrong, because the lines below index into the list.
    ASSERT_EQ(starter->bursts.size(), 3u);
    EXPECT_EQ(starter->bursts[0], Vector3(1, 2, 3));
    EXPECT_EQ(starter->bursts[2], Vector3(4, 0, 0));

    h.Step();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(starter->bursts.empty());
    EXPECT_EQ(ps->GetTransform().Position(), Vector3(4, 0, 0));  // the last one queued

    // Not just playing: every queued position gets a burst of `burstAmount` where the system stands.
    ps->Stop(true, true);
    // With justPlay on, as in the first half, a frame only moves the system and plays it; off, it
    // emits a counted burst at each position.
    starter->justPlay = false;
    starter->burstAmount = 4;
    starter->Burst(Vector3(-5, 0, 0));
    starter->Burst(Vector3(5, 0, 0));
    h.Step();
    // Two positions times four particles. World space keeps the first four at -5 when the system
    // moves on to 5, so indices 0 to 3 belong to the first burst and 4 to 7 to the second.
    ASSERT_EQ(ps->ParticleCount(), 8);
    EXPECT_NEAR(ps->Particles()[0].position.x, -5, 1e-4);
    EXPECT_NEAR(ps->Particles()[7].position.x, 5, 1e-4);
}

TEST(ParticleStarterTest, TimedBurstsFollowTheirDelays) {
    FrameHarness h;
    ParticleSystem* ps = QuietSystem(h);
    ParticleStarter* starter = StarterOn(ps);
    // Each entry is a delay and a count. A negative delay means no wait after the entry before it,
    // so 2 come at once, 3 at 0.5 s and 4 directly after those: 2 + 3 + 4 = 9.
    starter->emitBursts = {{-1, 2}, {0.5f, 3}, {-1, 4}};
    starter->Burst();
    EXPECT_EQ(ps->ParticleCount(), 2);  // at once
    // The checks fall at 0.45 s and 0.55 s, either side of the 0.5 s delay, so frame rounding
    // cannot tip them.
    h.StepSeconds(0.45f);
    EXPECT_EQ(ps->ParticleCount(), 2);
    h.StepSeconds(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 9);  // the second, and the third right after it
}

TEST(ParticleStarterTest, ADelayBetweenParticlesEmitsThemOneByOne) {
    FrameHarness h;
    ParticleSystem* ps = QuietSystem(h);
    ParticleStarter* starter = StarterOn(ps);
    // The first particle comes at once and the others at 0.1, 0.2, 0.3 and 0.4 s. Checking at
    // 0.15, 0.35 and 1.35 s gives 2, 4 and 5, each time well away from a due moment.
    starter->betweenDelay = 0.1f;
    starter->Burst(5);
    EXPECT_EQ(ps->ParticleCount(), 1);
    h.StepSeconds(0.15f);
    EXPECT_EQ(ps->ParticleCount(), 2);
    h.StepSeconds(0.2f);
    EXPECT_EQ(ps->ParticleCount(), 4);
    h.StepSeconds(1);
    EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST(ParticleAttractorMoveTest, ParticlesFlyToTheTargetAndReportEachArrival) {
    FrameHarness h;
    ParticleSystem* ps = QuietSystem(h);
    SceneObject* ship = h.Create("Ship");
    ship->GetTransform().SetPosition(Vector3(10, 0, 0));
    auto* pull = ps->GetGameObject().AddComponent<ParticleAttractorMove>();
    pull->FindRequiredComponents();
    pull->target = ship;
    pull->speed = 6;
    // Three seconds outlast the flight of 10 / 6 = 1.67 s, so a particle that vanishes earlier was
    // burnt at the target. At 100 s of lifetime per second, 3 s are used up in 0.03 s, just under
    // two frames.
    ps->startLifetime = {3, 3};
    int reached = 0;
    pull->onTargetReached.AddListener([&] { ++reached; });
    ps->Play();
    EmitParams at;
    at.hasPosition = true;
    at.position = Vector3(0, 0, 0);
    ps->Emit(at, 3);
    at.position = Vector3(9.5f, 0, 0);  // already within reach of the ship
    ps->Emit(at, 2);

    h.Step();
    EXPECT_EQ(pull->NumParticlesAlive(), 5);
    EXPECT_NEAR(ps->Particles()[0].position.x, 0.1f, 1e-3);  // 6 units per second
    h.Step();
    EXPECT_EQ(reached, 2);  // 100 s of lifetime per second: gone within two frames
    EXPECT_EQ(ps->ParticleCount(), 3);
    // The first two frames covered 0.2 units and this adds about 9.6, enough to bring the
    // remaining three within reach and burn them.
    h.StepSeconds(1.6f);  // the last unit of the 10 at 6 per second, and the lifetime burnt there
    EXPECT_EQ(reached, 5);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST(ParticleSeekTest, ParticlesAccelerateTowardTheTargetAndDieOnlyWithADieDistance) {
    // A negative dieDistance switches dying off. With 1, the second particle, 0.5 from the goal,
    // dies in the first frame, while the one 5 away survives.
    for (float dieDistance : {-1.0f, 1.0f}) {
        FrameHarness h;
        ParticleSystem* ps = QuietSystem(h);
        SceneObject* goal = h.Create("Goal");
        goal->GetTransform().SetPosition(Vector3(0, 0, 5));
        auto* seek = ps->GetGameObject().AddComponent<ParticleSeek>();
        seek->target = goal;
        seek->dieDistance = dieDistance;
        ps->Play();
        EmitParams at;
        at.hasPosition = true;
        at.position = Vector3(0, 0, 0);
        ps->Emit(at, 1);
        at.position = Vector3(0, 0, 4.5f);
        ps->Emit(at, 1);
        h.Step();
        ASSERT_GE(ps->ParticleCount(), 1);
        // The goal lies straight along z, so the whole pull shows there: an acceleration of 10
        // adds 10/60 in one frame of a sixtieth of a second.
        EXPECT_NEAR(ps->Particles()[0].velocity.z, 10.0f / 60.0f, 1e-4);
        EXPECT_EQ(ps->ParticleCount(), dieDistance < 0 ? 2 : 1) << dieDistance;
    }
}

TEST(EasyEmitParticlesTest, EmitsOneParticleAtTheGivenPointWithTheShapeTurned) {
    FrameHarness h;
    ParticleSystem* ps = QuietSystem(h);
    ps->shape = ParticleShape::Sphere;
    // With no radius the sphere emits from its centre, so turning the shape cannot shift the
    // particle away from the requested point.
    ps->radius = 0;
    auto* emit = ps->GetGameObject().AddComponent<EasyEmitParticles>();
    emit->system = ps;
    emit->EmitParticle(Vector3(3, 4, 5), Vector3(0, 90, 0));
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_NEAR(Vec::Distance(ps->Particles()[0].position, Vector3(3, 4, 5)), 0, 1e-4);
    // The rotation is written to the system's shape and stays there after the call.
    EXPECT_EQ(ps->shapeRotation, Vector3(0, 90, 0));
    EXPECT_EQ(emit->param.position, Vector3(3, 4, 5));
}

TEST(DetachedEffectTest, LeavesItsOwnerAndGoesOnlyOnceTheOwnerAndItsParticlesAreGone) {
    FrameHarness h;
    SceneObject* owner = h.Create("Enemy");
    owner->GetTransform().SetPosition(Vector3(1, 2, 3));
    SceneObject* fx = h.Create("Burst", &owner->GetTransform());
    // Activation is what makes the effect leave its parent, so the object stays inactive until the
    // system is set up and the component is in place.
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->startLifetime = {0.5f, 0.5f};
    fx->AddComponent<DetachedEffect>();
    fx->SetActive(true);
    EXPECT_EQ(fx->GetTransform().Parent(), nullptr);
    // The world position survives the change of parent, and the former parent is remembered as the
    // owner.
    EXPECT_EQ(fx->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(fx->GetComponent<DetachedEffect>()->Owner(), owner);

    // The owner hidden (pooled): the effect plays on and stays for the owner's next death.
    ps->Emit(5);
    owner->SetActive(false);
    h.Step();
    EXPECT_EQ(ps->ParticleCount(), 5);
    h.StepSeconds(1);
    // A Ref turns false once its object is destroyed, which the raw pointer cannot show. By now
    // the 0.5 s particles are gone, yet the object stays because its owner still exists.
    Ref<SceneObject> alive(fx);
    EXPECT_TRUE(alive);

    // The owner destroyed: the effect ends with its last particle.
    ps->Emit(5);
    Destroy(owner);
    // At 0.3 s the last particles still live and hold the effect; at 0.8 s their 0.5 s are over
    // and it is destroyed.
    h.StepSeconds(0.3f);
    EXPECT_TRUE(alive);
    h.StepSeconds(0.5f);
    EXPECT_FALSE(alive);
}

}  // namespace

namespace {

// A hit effect: every queued point gets a burst of three particles there.
class PointBursts : public ParticleEffectStarter<Vector3> {
    ENGINE_TYPE(PointBursts, ParticleEffectStarter<Vector3>)
public:
    // Records the points in the order they were handled, so the test can check both order and
    // repetition.
    std::vector<Vector3> handled;

protected:
    void HandleBurst(const Vector3& at) override {
        handled.push_back(at);
        EmitParams p;
        p.hasPosition = true;
        p.position = at;
        control->Emit(p, 3);
    }
};
ENGINE_REGISTER_TYPE(PointBursts)

TEST(ParticleEffectStarterTest, HandlesWhatWasQueuedInTheNextFrameThenRestsUntilTheNextHit) {
    FrameHarness h;
    ParticleSystem* ps = QuietSystem(h);
    // Both settings are deliberately the opposite of what the starter needs, so the checks below
    // prove that waking it changed them.
    ps->simulationSpace = ParticleSimulationSpace::Local;
    ps->playOnAwake = true;
    SceneObject* fx = h.Create("HitFx");
    // The starter must not wake before control is set; without a system it would disable itself,
    // as the orphan at the end does.
    fx->SetActive(false);
    auto* starter = fx->AddComponent<PointBursts>();
    starter->control = ps;
    fx->SetActive(true);
    // Set up to burst on demand: world space, not playing by itself.
    EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_FALSE(ps->playOnAwake);
    EXPECT_TRUE(ps->IsStopped());
    // The transform kept is that of the system's object, not of the starter's own object.
    EXPECT_EQ(starter->effectTransform.Get(), &ps->GetGameObject());
    ASSERT_TRUE(starter->particleBrain.has_value());

    h.Step();
    EXPECT_FALSE(starter->Enabled());  // nothing queued: it rests
    starter->Queue(Vector3(1, 0, 0));
    starter->Queue(Vector3(2, 0, 0));
    // Queueing switches the component back on, but emission still waits for the next frame.
    EXPECT_TRUE(starter->Enabled());
    EXPECT_EQ(ps->ParticleCount(), 0);
    h.Step();
    EXPECT_EQ(starter->handled, (std::vector<Vector3>{{1, 0, 0}, {2, 0, 0}}));
    // Two points times three particles; index 5 is the last of the second burst, at x = 2.
    ASSERT_EQ(ps->ParticleCount(), 6);
    EXPECT_NEAR(ps->Particles()[5].position.x, 2, 1e-4);
    EXPECT_FALSE(starter->Enabled());
    EXPECT_TRUE(starter->bursts.empty());
    h.Step(3);
    EXPECT_EQ(starter->handled.size(), 2u);

    // Without a system it switches itself off for good.
    auto* orphan = h.Add<PointBursts>("Orphan");
    EXPECT_FALSE(orphan->Enabled());
    EXPECT_FALSE(orphan->particleBrain.has_value());
}

// Adds nothing of its own; it gives the template, with its default arguments, a concrete type that
// can be registered and named in the spawn text.
struct Blast : ComplexParticleSystem<> {
    ENGINE_TYPE(Blast, ComplexParticleSystem<>)
};
ENGINE_REGISTER_TYPE(Blast)

TEST(ComplexParticleSystemTest, FindsTheSystemsOfItsObjectAndItsShownChildren) {
    FrameHarness h;
    SceneObject* root =
        h.Spawn(R"({ "name": "Blast", "components": [ { "type": "ParticleSystem" }, { "type": "Blast" } ],
        "children": [ { "name": "Sparks", "components": [ { "type": "ParticleSystem" } ] },
                      { "name": "Off", "active": false, "components": [ { "type": "ParticleSystem" } ] } ] })");
    auto* blast = root->GetComponent<Blast>();
    blast->Get();
    // The root's own system comes first, then Sparks; Off is left out because its object is
    // inactive.
    ASSERT_EQ(blast->systems.size(), 2u);
    EXPECT_EQ(blast->systems[1]->GetGameObject().GetName(), "Sparks");
    ASSERT_EQ(blast->brains.size(), 2u);
    // The two lists run in parallel: brain 1 reads and writes the start colour of system 1.
    blast->brains[1].SetStartColor(Color::Red());
    EXPECT_EQ(blast->systems[1]->startColor.color, Color::Red());
    EXPECT_EQ(blast->brains[1].StartColor(), Color::Red());
    blast->Get();  // a second call does not add them twice
    EXPECT_EQ(blast->systems.size(), 2u);
}

}  // namespace
