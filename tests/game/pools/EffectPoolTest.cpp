/*
 * Checks the life of pooled effects: a pool hands one out at a position, its lifetime counts down
 * over the frames, and it goes back to be handed out again. The pool decides whether a finished
 * effect is hidden and whether its own time replaces the effect's. An array of pools picks one by
 * index, and a separate component destroys its object once the particles are gone. Time passes
 * only when a test steps the harness, at 60 frames per second, so effects stay active between
 * steps. Misuse is expected to be logged as an error, which the tests count.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "src/game/enemies/EffectPool.h"
#include "src/game/enemies/EffectPoolArray.h"
#include "src/game/enemies/ParticlesAutoClean.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;
using engine::testing::LogCapture;

namespace {

// The pool is set up first and then initialized by hand, so a test can call Handle at once without
// running a frame. The time argument matters only when overrideTime is set.
EffectPool* MakePool(FrameHarness& h, const char* name, bool overrideTime = false, float time = 3,
                     bool hide = true) {
    auto* pool = h.Add<EffectPool>(name);
    pool->itemTemplate.SetPath("pools/spark.json");  // lifetime 2 s of its own
    pool->overrideTime = overrideTime;
    pool->time = time;
    pool->hideEffectWhenDone = hide;
    pool->OnInitialize();
    return pool;
}

// Reads the object's own active flag. Handled effects have no parent, so no inactive ancestor can
// make the flag misleading.
bool Visible(const EffectPoolTimedObject* e) {
    return e->GetGameObject().ActiveSelf();
}

TEST(EffectPoolTest, HandledEffectShowsAtPositionThenReturnsHiddenAfterItsLifetime) {
    FrameHarness h;
    EffectPool* pool = MakePool(h, "Sparks");
    EffectPoolTimedObject* e = pool->Handle({1, 2, 3});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetGameObject().GetName(), "Spark");
    EXPECT_EQ(e->GetTransform().Parent(), nullptr);  // effects live at the scene root
    EXPECT_EQ(e->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(e->parent.Get(), pool);
    EXPECT_TRUE(Visible(e));
    EXPECT_TRUE(e->IsAnimating());
    EXPECT_FLOAT_EQ(e->time, 2.0f);  // no override: its own lifetime

    // The lifetime of 2 s is 120 frames. The checks at 115 and 125 leave a few frames of slack on
    // either side.
    h.Step(115);
    EXPECT_TRUE(Visible(e));
    EXPECT_EQ(pool->ActiveCount(), 1);
    h.Step(10);
    EXPECT_FALSE(Visible(e));
    EXPECT_FALSE(e->IsAnimating());
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->InactiveCount(), 1);
    EXPECT_EQ(pool->Handle({0, 0, 0}), e);  // and it is reused
}

TEST(EffectPoolTest, FinishedEffectStaysVisibleWhenNotHiddenUntilReused) {
    FrameHarness h;
    EffectPool* pool = MakePool(h, "Decals", false, 3, /*hide*/ false);
    EffectPoolTimedObject* e = pool->Handle({5, 0, 0});
    h.StepSeconds(2.2f);
    // The effect is already back among the inactive ones while it can still be seen. The next
    // request therefore moves this same object away from its old place instead of making a second
    // one.
    EXPECT_TRUE(Visible(e));
    EXPECT_EQ(e->GetTransform().Position(), Vector3(5, 0, 0));
    EXPECT_EQ(pool->InactiveCount(), 1);
    EXPECT_EQ(pool->Handle({0, 0, 7}), e);
    EXPECT_EQ(e->GetTransform().Position(), Vector3(0, 0, 7));
    EXPECT_TRUE(e->IsAnimating());
}

TEST(EffectPoolTest, AnimatingAgainRestartsTheLifetime) {
    FrameHarness h;
    EffectPool* pool = MakePool(h, "Sparks");
    EffectPoolTimedObject* e = pool->Handle({0, 0, 0});
    h.StepSeconds(1.5f);
    e->Animate();  // restarts: 2 s from now, not 0.5 s
    // By now 2.5 s have passed, so the first countdown would have ended at 2 s. The restarted one
    // ends at 3.5 s, and the last check comes at 3.6 s.
    h.StepSeconds(1.0f);
    EXPECT_TRUE(Visible(e));
    EXPECT_EQ(pool->ActiveCount(), 1);
    h.StepSeconds(1.1f);
    EXPECT_FALSE(Visible(e));
    EXPECT_EQ(pool->InactiveCount(), 1);  // released once, by the later wait
}

TEST(EffectPoolTest, ZeroOrNegativeLifetimeReturnsTheEffectAfterOneFrame) {
    // Even without a positive lifetime the release waits for the next frame, so the caller of
    // Handle gets an effect that is still active.
    for (float lifetime : {0.0f, -1.0f}) {
        SCOPED_TRACE(lifetime);
        FrameHarness h;
        EffectPool* pool = MakePool(h, "Flash", /*override*/ true, lifetime);
        EffectPoolTimedObject* e = pool->Handle({0, 0, 0});
        EXPECT_TRUE(Visible(e));  // shown for the frame it was handed out in
        EXPECT_EQ(pool->ActiveCount(), 1);
        h.Step();
        EXPECT_FALSE(Visible(e));
        EXPECT_EQ(pool->InactiveCount(), 1);
    }
}

TEST(EffectPoolTest, OverrideTimeSetsLifetimeThatTheCopyKeeps) {
    FrameHarness h;
    EffectPool* longPool = MakePool(h, "Long", /*override*/ true, 4);
    EffectPool* plainPool = MakePool(h, "Plain");
    EffectPoolTimedObject* e = longPool->Handle({0, 0, 0});
    EXPECT_FLOAT_EQ(e->time, 4.0f);
    h.StepSeconds(3.0f);
    EXPECT_TRUE(Visible(e));
    h.StepSeconds(1.1f);
    EXPECT_FALSE(Visible(e));

    // Handed out again once the pool stops overriding, it keeps the lifetime it was given.
    longPool->overrideTime = false;
    // The override was written into the copy's own time, and handing the copy out again does not
    // restore the template's 2 s.
    EXPECT_EQ(longPool->Handle({0, 0, 0}), e);
    EXPECT_FLOAT_EQ(e->time, 4.0f);
    // A second pool using the same template still gets 2 s, so the override did not leak into what
    // the pools share.
    EffectPoolTimedObject* fresh = plainPool->Handle({0, 0, 0});
    EXPECT_FLOAT_EQ(fresh->time, 2.0f);
}

TEST(EffectPoolTest, LocalRotationIsSetBeforeShowing) {
    FrameHarness h;
    EffectPool* pool = MakePool(h, "Sparks");
    EffectPoolTimedObject* e = pool->Handle({0, 1, 0}, {0, 90, 0});
    // A yaw of 90 degrees turns forward from +z to +x. No frame has run, so the rotation is in
    // place when Handle returns.
    EXPECT_NEAR(e->GetTransform().Forward().x, 1.0f, 1e-5f);
}

TEST(EffectPoolTest, RestartWhileCountingDownHidesAndEndsTheRoutine) {
    FrameHarness h;
    EffectPool* pool = MakePool(h, "Sparks");
    EffectPoolTimedObject* e = pool->Handle({0, 0, 0});
    h.StepSeconds(1.0f);
    LogCapture log;
    // Initializing again takes back the effect that is still out, hiding it and ending its
    // countdown.
    pool->OnInitialize();
    EXPECT_FALSE(Visible(e));
    EXPECT_FALSE(e->IsAnimating());
    EXPECT_EQ(pool->InactiveCount(), 1);
    // This runs to 4 s, well past the old end at 2 s. A countdown left alive would release the
    // effect a second time, which the inactive count and the error log are there to catch.
    h.StepSeconds(3.0f);  // the old wait never fires
    EXPECT_EQ(pool->InactiveCount(), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST(EffectPoolTest, EffectWithoutPoolLogsOnRelease) {
    FrameHarness h;
    auto* e = h.Add<EffectPoolTimedObject>("Loose");
    LogCapture log;
    // Without a pool the countdown still ends, but there is nowhere to return to. That gives one
    // error, and the object stays visible because hiding is up to the pool.
    e->Animate(0.5f);
    h.StepSeconds(0.6f);
    EXPECT_FALSE(e->IsAnimating());
    EXPECT_TRUE(Visible(e));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

// Two pools with the default settings make it possible to tell from the active counts which one
// the array chose.
class EffectPoolArrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        first = MakePool(h, "First");
        second = MakePool(h, "Second");
        array = h.Add<EffectPoolArray>("Array");
        array->array = {first, second};
    }
    FrameHarness h;
    EffectPool* first = nullptr;
    EffectPool* second = nullptr;
    EffectPoolArray* array = nullptr;
};

TEST_F(EffectPoolArrayTest, IndexMinusOffsetIsClampedIntoTheArray) {
    struct Case {
        int index, offset, expected;  // 0 first pool, 1 second
    };
    // With offset 1, index 2 gives 1 and so the second pool, while 9 gives 8 and is clamped to 1.
    // The last two cases go beyond the int range when subtracted: wrapped around, the lowest int
    // minus 1 would become the highest and pick the wrong pool. The lowest int is written as a
    // subtraction because its digits alone do not fit an int.
    const Case cases[] = {
        {0, 1, 0}, {1, 1, 0}, {2, 1, 1}, {9, 1, 1}, {1, 0, 1}, {-2147483647 - 1, 1, 0}, {2147483647, -5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "index " << c.index << " offset " << c.offset);
        array->offset = c.offset;
        EffectPool* pool = c.expected == 0 ? first : second;
        const int before = pool->ActiveCount();
        array->Handle({c.index, {1, 1, 1}});
        EXPECT_EQ(pool->ActiveCount(), before + 1);
        // The loop variable is a reference into the array, so the pointer difference is the case's
        // index. No frame runs in between, and the effects of earlier cases are all still active.
        EXPECT_EQ(first->ActiveCount() + second->ActiveCount(),
                  int(&c - cases) + 1);  // exactly one effect per request
    }
}

TEST_F(EffectPoolArrayTest, EmptyArrayOrMissingPoolIsALoggedNoOp) {
    LogCapture log;
    array->array.clear();
    array->Handle({1, {0, 0, 0}});
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    array->array = {first, second};
    // The array still has its entry for the second pool, but the pool behind it is gone. The
    // request must not fall back to the first pool, whose count stays at zero.
    DestroyImmediate(&second->GetGameObject());
    array->Handle({2, {0, 0, 0}});
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_EQ(first->ActiveCount(), 0);
}

TEST(ParticlesAutoCleanTest, DestroysItsObjectOnceParticlesAreGone) {
    FrameHarness h;
    SceneObject* o = h.Spawn(R"({ "name": "Puff", "components": [
        { "type": "ParticleSystem", "duration": 0.25, "looping": false, "rateOverTime": 0,
          "bursts": [ { "count": 3 } ], "startLifetime": { "min": 0.5, "max": 0.5 } },
        { "type": "ParticlesAutoClean" } ] })");
    Ref<SceneObject> ref(o);
    auto* clean = o->GetComponent<ParticlesAutoClean>();
    h.Step(2);
    EXPECT_TRUE(clean->isPlayNow);
    // The spawned description does not link the two components, so the cleaner has found the
    // particle system on its own object.
    EXPECT_EQ(clean->SelfParticle.Get(), o->GetComponent<ParticleSystem>());
    h.StepSeconds(0.4f);
    EXPECT_TRUE(ref);  // the system stopped at 0.25 s, but the burst's particles live for 0.5 s
    h.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST(ParticlesAutoCleanTest, WaitsForTheParticlesOfChildSystems) {
    FrameHarness h;
    SceneObject* o = h.Spawn(R"({ "name": "Puff", "components": [
        { "type": "ParticleSystem", "duration": 0.1, "looping": false, "rateOverTime": 0 },
        { "type": "ParticlesAutoClean" } ],
      "children": [ { "name": "Sparks", "components": [
        { "type": "ParticleSystem", "duration": 0.1, "looping": false, "rateOverTime": 0,
          "bursts": [ { "count": 2 } ], "startLifetime": { "min": 1, "max": 1 } } ] } ] })");
    Ref<SceneObject> ref(o);
    // The parent system has no bursts and a rate of zero, so it has nothing to wait for. The
    // child's particles live for 1 s, and the second check comes at 1.1 s.
    h.StepSeconds(0.5f);
    EXPECT_TRUE(ref);  // its own system is long done; the child's sparks are not
    h.StepSeconds(0.6f);
    EXPECT_FALSE(ref);
}

TEST(ParticlesAutoCleanTest, WithoutParticleSystemLogsAndKeepsTheObject) {
    FrameHarness h;
    LogCapture log;
    auto* clean = h.Add<ParticlesAutoClean>("NoParticles");
    Ref<SceneObject> ref(&clean->GetGameObject());
    h.Step(3);
    EXPECT_TRUE(ref);
    // The component switches itself off after the first failure, which is why three frames log
    // only one error.
    EXPECT_FALSE(clean->Enabled());
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

}  // namespace
