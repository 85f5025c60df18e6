/*
 * Runs particle systems, the feedback player and line renderers inside a frame harness and checks
 * their state after a known number of steps. Objects are mostly spawned from JSON, so loading the
 * fields is exercised along with the behaviour. Sixty steps make one second, and the expected
 * counts follow from that.
 */
#include <gtest/gtest.h>

#include "engine/fx/FeedbackPlayer.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

// The extra text must start with a comma, because it is pasted after the last default. Repeating a
// key there, such as a rateOverTime of 0, relies on the later value winning over the 20 above.
ParticleSystem* MakeSystem(FrameHarness& h, const char* extra = "") {
    std::string json =
        std::string(R"({ "name": "Fx", "components": [ { "type": "ParticleSystem", "randomSeed": 7,
        "startLifetime": { "min": 0.5, "max": 0.5 }, "rateOverTime": 20, "duration": 1)") +
        extra + " } ] }";
    return h.Spawn(json)->GetComponent<ParticleSystem>();
}

TEST(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    FrameHarness h;
    ParticleSystem* ps = MakeSystem(h);
    EXPECT_TRUE(ps->IsPlaying());
    h.Step(15);  // a quarter second at 20 per second
    EXPECT_EQ(ps->ParticleCount(), 5);
    // One second in all, well past the first deaths. The tolerance of one allows for a birth and a
    // death falling on neighbouring steps.
    h.Step(45);  // steady state: lifetime 0.5 s x 20/s
    EXPECT_NEAR(ps->ParticleCount(), 10, 1);
    ps->Stop();
    // 31 steps are about 0.517 s, just longer than the 0.5 s lifetime, so even a particle born
    // right before Stop is gone.
    h.Step(31);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemTest, BurstsMaximumAndStopActions) {
    FrameHarness h;
    ParticleSystem* ps = MakeSystem(h, R"(, "rateOverTime": 0, "looping": false, "maxParticles": 8,
        "bursts": [ { "time": 0, "count": 5 }, { "time": 0.2, "count": 5 } ], "stopAction": 1)");
    h.Step(1);
    EXPECT_EQ(ps->ParticleCount(), 5);
    // 13 steps are about 0.217 s, past the second burst at 0.2 s. The first five are still alive,
    // so five more would make ten.
    h.Step(12);
    EXPECT_EQ(ps->ParticleCount(), 8);  // capped at the maximum
    h.Step(60);
    // Not looping: it stopped, its particles died, and it switched its object off.
    EXPECT_FALSE(ps->GetGameObject().ActiveSelf());
}

TEST(ParticleSystemTest, ASystemThatPlaysOnAwakePlaysAgainEachTimeItIsShown) {
    FrameHarness h;
    ParticleSystem* jets = MakeSystem(h);
    ParticleSystem* quiet = MakeSystem(h, R"(, "playOnAwake": false)");
    h.Step(6);
    jets->GetGameObject().SetActive(false);
    quiet->GetGameObject().SetActive(false);
    // Checked without a step in between: hiding the object must drop its particles at once.
    EXPECT_EQ(jets->ParticleCount(), 0);
    jets->GetGameObject().SetActive(true);
    quiet->GetGameObject().SetActive(true);
    EXPECT_TRUE(jets->IsPlaying());
    EXPECT_FALSE(quiet->IsPlaying());
    h.Step(6);
    EXPECT_GT(jets->ParticleCount(), 0);
    EXPECT_EQ(quiet->ParticleCount(), 0);
}

TEST(ParticleSystemTest, ParticlesReadAndWrittenBack) {
    FrameHarness h;
    ParticleSystem* ps = MakeSystem(h, R"(, "rateOverTime": 0, "playOnAwake": false)");
    // Emit has to work on a system that isn't playing.
    ps->Emit(4);
    std::vector<Particle> buffer(16);
    int n = ps->GetParticles(buffer);
    ASSERT_EQ(n, 4);
    buffer[1].remainingLifetime = -1;  // kills it
    buffer[2].position = Vector3(9, 9, 9);
    ps->SetParticles(buffer, n);
    // Survivors keep their order, so the particle written at index 2 moves down to index 1 when
    // its neighbour dies.
    EXPECT_EQ(ps->ParticleCount(), 3);
    EXPECT_EQ(ps->Particles()[1].position, Vector3(9, 9, 9));
}

TEST(ParticleSystemTest, PlayingTheParentPlaysItsChildren) {
    FrameHarness h;
    SceneObject* root =
        h.Spawn(R"({ "name": "P", "components": [ { "type": "ParticleSystem", "playOnAwake": false } ],
        "children": [ { "name": "C", "components": [ { "type": "ParticleSystem", "playOnAwake": false } ] } ] })");
    // Neither system plays on awake, so the child can have been started only by this call.
    root->GetComponent<ParticleSystem>()->Play();
    EXPECT_TRUE(root->GetTransform().Find("C")->GetGameObject().GetComponent<ParticleSystem>()->IsPlaying());
}

struct Counter : Component {
    ENGINE_TYPE(Counter, Component)
public:
    int calls = 0;
    void Hit() { ++calls; }
    void Reflect(Reflector& r) override { r.Method("Hit", &Counter::Hit); }
};
ENGINE_REGISTER_TYPE(Counter)

TEST(FeedbackPlayerTest, PlaysParticlesSoundVibrationAndWiredCalls) {
    FrameHarness h;
    // The output log is static, so entries from earlier tests would otherwise show up in the
    // comparison below.
    FeedbackOutput::Clear();
    h.LoadSceneText(R"({ "objects": [
        { "name": "Sparks", "components": [ { "type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 0,
                                              "bursts": [ { "time": 0, "count": 3 } ] } ] },
        { "name": "Cam", "components": [ { "type": "Counter" } ] },
        { "name": "Hit", "position": [4, 0, 0], "components": [ { "type": "FeedbackPlayer", "particles": ["Sparks"],
            "sound": "hit", "vibrate": true, "moveParticlesToPlayer": true, "cooldown": 0.5,
            "onPlay": [ { "target": "Cam", "component": "Counter", "call": "Hit" } ] } ] } ] })");
    auto* fb = h.GetEngine().Find("Hit")->GetComponent<FeedbackPlayer>();
    auto* sparks = h.GetEngine().Find("Sparks")->GetComponent<ParticleSystem>();
    fb->Play();
    fb->Play();  // within the cooldown: ignored
    h.Step();
    EXPECT_EQ(fb->PlayCount(), 1);
    EXPECT_EQ(sparks->ParticleCount(), 3);
    EXPECT_EQ(sparks->GetTransform().Position(), Vector3(4, 0, 0));
    EXPECT_EQ(FeedbackOutput::Played(), (std::vector<std::string>{"hit", "vibrate"}));
    EXPECT_EQ(h.GetEngine().Find("Cam")->GetComponent<Counter>()->calls, 1);
    // With the step above this makes 32 steps, about 0.533 s, which is past the 0.5 s cooldown.
    h.Step(31);
    fb->Play();
    EXPECT_EQ(fb->PlayCount(), 2);
}

TEST(LineRendererTest, LocalPointsFollowTheTransform) {
    FrameHarness h;
    auto* line = h.Add<LineRenderer>("L");
    line->useWorldSpace = false;
    // Point 0 is never set and must start at the origin, which is why it lands exactly on the
    // transform's position.
    line->SetPositionCount(2);
    line->SetPosition(1, Vector3(0, 0, 1));
    line->GetTransform().SetPosition(Vector3(1, 2, 3));
    auto world = line->WorldPoints();
    EXPECT_EQ(world[0], Vector3(1, 2, 3));
    EXPECT_EQ(world[1], Vector3(1, 2, 4));
    line->SetPosition(5, Vector3(1));  // out of range: ignored
    EXPECT_EQ(line->PositionCount(), 2);
}

}  // namespace
