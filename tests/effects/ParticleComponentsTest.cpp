#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "src/effects/DetachedEffect.h"
#include "src/effects/EasyEmitParticles.h"
#include "src/effects/ParticleAttractorMove.h"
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
    ps->shape = ParticleShape::Point;
    ps->randomSeed = 3;
    ps->Stop(true, true);  // it played when it woke, before these settings
    return ps;
}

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
    starter->Burst(*marker->AddComponent<TriggerEvents>());
    starter->Burst(Vector3(7, 0, 0));
    starter->Burst(withContact);
    EXPECT_FALSE(ps->IsPlaying());  // only queued so far
    ASSERT_EQ(starter->bursts.size(), 3u);
    EXPECT_EQ(starter->bursts[0], Vector3(1, 2, 3));
    EXPECT_EQ(starter->bursts[2], Vector3(4, 0, 0));

    h.Step();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(starter->bursts.empty());
    EXPECT_EQ(ps->GetTransform().Position(), Vector3(4, 0, 0));  // the last one queued

    // Not just playing: every queued position gets a burst of `burstAmount` where the system stands.
    ps->Stop(true, true);
    starter->justPlay = false;
    starter->burstAmount = 4;
    starter->Burst(Vector3(-5, 0, 0));
    starter->Burst(Vector3(5, 0, 0));
    h.Step();
    ASSERT_EQ(ps->ParticleCount(), 8);
    EXPECT_NEAR(ps->Particles()[0].position.x, -5, 1e-4);
    EXPECT_NEAR(ps->Particles()[7].position.x, 5, 1e-4);
}

TEST(ParticleStarterTest, TimedBurstsFollowTheirDelays) {
    FrameHarness h;
    ParticleSystem* ps = QuietSystem(h);
    ParticleStarter* starter = StarterOn(ps);
    starter->emitBursts = {{-1, 2}, {0.5f, 3}, {-1, 4}};
    starter->Burst();
    EXPECT_EQ(ps->ParticleCount(), 2);  // at once
    h.StepSeconds(0.45f);
    EXPECT_EQ(ps->ParticleCount(), 2);
    h.StepSeconds(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 9);  // the second, and the third right after it
}

TEST(ParticleStarterTest, ADelayBetweenParticlesEmitsThemOneByOne) {
    FrameHarness h;
    ParticleSystem* ps = QuietSystem(h);
    ParticleStarter* starter = StarterOn(ps);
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
    h.StepSeconds(1.6f);  // the last unit of the 10 at 6 per second, and the lifetime burnt there
    EXPECT_EQ(reached, 5);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST(ParticleSeekTest, ParticlesAccelerateTowardTheTargetAndDieOnlyWithADieDistance) {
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
        EXPECT_NEAR(ps->Particles()[0].velocity.z, 10.0f / 60.0f, 1e-4);
        EXPECT_EQ(ps->ParticleCount(), dieDistance < 0 ? 2 : 1) << dieDistance;
    }
}

TEST(EasyEmitParticlesTest, EmitsOneParticleAtTheGivenPointWithTheShapeTurned) {
    FrameHarness h;
    ParticleSystem* ps = QuietSystem(h);
    ps->shape = ParticleShape::Sphere;
    ps->radius = 0;
    auto* emit = ps->GetGameObject().AddComponent<EasyEmitParticles>();
    emit->system = ps;
    emit->EmitParticle(Vector3(3, 4, 5), Vector3(0, 90, 0));
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_NEAR(Vec::Distance(ps->Particles()[0].position, Vector3(3, 4, 5)), 0, 1e-4);
    EXPECT_EQ(ps->shapeRotation, Vector3(0, 90, 0));
    EXPECT_EQ(emit->param.position, Vector3(3, 4, 5));
}

TEST(DetachedEffectTest, LeavesItsOwnerAndGoesOnlyOnceTheOwnerAndItsParticlesAreGone) {
    FrameHarness h;
    SceneObject* owner = h.Create("Enemy");
    owner->GetTransform().SetPosition(Vector3(1, 2, 3));
    SceneObject* fx = h.Create("Burst", &owner->GetTransform());
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->startLifetime = {0.5f, 0.5f};
    fx->AddComponent<DetachedEffect>();
    fx->SetActive(true);
    EXPECT_EQ(fx->GetTransform().Parent(), nullptr);
    EXPECT_EQ(fx->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(fx->GetComponent<DetachedEffect>()->Owner(), owner);

    // The owner hidden (pooled): the effect plays on and stays for the owner's next death.
    ps->Emit(5);
    owner->SetActive(false);
    h.Step();
    EXPECT_EQ(ps->ParticleCount(), 5);
    h.StepSeconds(1);
    Ref<SceneObject> alive(fx);
    EXPECT_TRUE(alive);

    // The owner destroyed: the effect ends with its last particle.
    ps->Emit(5);
    Destroy(owner);
    h.StepSeconds(0.3f);
    EXPECT_TRUE(alive);
    h.StepSeconds(0.5f);
    EXPECT_FALSE(alive);
}

}  // namespace
