/*
 * Checks single tweens: values over time, easing, delays, loops, callbacks, targets and handles.
 * Each test creates tweens through Tweens::To or a shortcut, sets them up by chained calls on the
 * returned handle, then drives TweenManager::Instance().Update by hand and compares values at
 * known times. Nothing moves between updates, except that Complete and Kill(true) write end values
 * at once. Handles stay usable after their tween ends: they read as inactive, and calls on them do
 * nothing. All tests share the one manager, so the fixture empties it around each of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Several tests end with tweens still running that hold references to locals already out of scope.
// TearDown removes them before any further Update could reach those locals.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Instance().KillAll(); }
    void TearDown() override { TweenManager::Instance().KillAll(); }

    // Feeds the same delta to both clocks; tests about the time scale call Update directly with
    // two different values.
    static void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            TweenManager::Instance().Update(dt, dt);
    }
    // Linear, so the expected value is simply start plus elapsed share of the distance.
    TweenHandle ToX(float end, float duration) {
        return Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    float x = 0.0f;
    std::vector<std::string> log;
};

TEST_F(TweenTest, RunsToTheEndValueThenReadsDead) {
    int completes = 0;
    TweenHandle t = ToX(10.0f, 1.0f).OnComplete([&] { ++completes; });
    EXPECT_TRUE(t.IsActive());
    Step(0.25f, 2);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-6f);
    Step(0.25f, 3);  // overshoots the duration; the value is clamped to the end
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Another update after the end must not complete the tween a second time.
    Step(1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, EasesShapeTheValue) {
    float a = 0, b = 0, c = 0;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 10.0f, 1.0f);  // default ease: OutQuad
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 10.0f, 1.0f).SetEase(Ease::OutBack);
    Tweens::To([&] { return c; }, [&](float v) { c = v; }, 10.0f, 1.0f)
        .SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    Step(0.5f);
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(a, 7.5f, 1e-4f);
    EXPECT_NEAR(b, 10.876975f, 1e-4f);  // overshoots the end
    EXPECT_NEAR(c, 5.0f, 1e-4f);
    Step(0.25f);
    // The curve is 3t^2 - 2t^3, which at 0.75 gives 1.6875 - 0.84375 = 0.84375.
    EXPECT_NEAR(c, 8.4375f, 1e-4f);
    Step(0.25f);
    // The exact end value is written even by an ease that overshoots on the way.
    EXPECT_EQ(b, 10.0f);
}

TEST_F(TweenTest, CustomEaseFunction) {
    // Any callable from float to float can serve as an ease: 0.5 cubed is 0.125, a share of 10.
    ToX(10.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Step(0.5f);
    EXPECT_NEAR(x, 1.25f, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenTheTweenStarts) {
    bool started = false;
    ToX(10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { started = true; });
    Step(0.25f);
    EXPECT_FALSE(started);
    EXPECT_EQ(x, 0.0f);
    x = 6.0f;     // changed during the delay: the tween starts from here
    Step(0.35f);  // 0.1 s past the delay is already run
    EXPECT_TRUE(started);
    // A tenth of the way from 6 to 10; starting from the value at creation would give 1.
    EXPECT_NEAR(x, 6.4f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartYoyoIncremental) {
    float restart = 0, yoyo = 0, inc = 0;
    int steps = 0;
    Tweens::To([&] { return restart; }, [&](float v) { restart = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; });
    Tweens::To([&] { return yoyo; }, [&](float v) { yoyo = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    TweenHandle incremental = Tweens::To([&] { return inc; }, [&](float v) { inc = v; }, 10.0f, 1.0f)
                                  .SetEase(Ease::Linear)
                                  .SetLoops(3, LoopType::Incremental);
    // A quarter into the second loop. Restart begins again at 0, yoyo comes back from 10, and
    // incremental goes on from where the first loop ended, 10 + 2.5.
    Step(1.25f);
    EXPECT_NEAR(restart, 2.5f, 1e-4f);
    EXPECT_NEAR(yoyo, 7.5f, 1e-4f);
    EXPECT_NEAR(inc, 12.5f, 1e-4f);
    EXPECT_EQ(steps, 1);
    // Duration counts all loops by default; passing false gives the length of one.
    EXPECT_FLOAT_EQ(incremental.Duration(), 3.0f);
    EXPECT_FLOAT_EQ(incremental.Duration(false), 1.0f);
    Step(0.75f);
    EXPECT_EQ(restart, 10.0f);
    EXPECT_EQ(yoyo, 0.0f);  // two yoyo runs end where they began
    EXPECT_EQ(steps, 2);
    Step(1.0f);
    // Three incremental loops add up to three times the distance.
    EXPECT_EQ(inc, 30.0f);
    EXPECT_FALSE(incremental.IsActive());
}

TEST_F(TweenTest, OneLargeStepCrossesSeveralLoops) {
    int steps = 0;
    ToX(10.0f, 0.1f).SetLoops(5).OnStepComplete([&] { ++steps; });
    // 0.35 s over loops of 0.1 s completes three and leaves half of the fourth. Each crossed loop
    // reports its own step, even within a single update.
    Step(0.35f);
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(x, 5.0f, 1e-3f);
}

TEST_F(TweenTest, EndlessLoopsIgnoreCompleteButNotKill) {
    TweenHandle t = ToX(10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Step(0.25f, 41);  // 10.25 s: run 11 goes forwards again
    EXPECT_NEAR(x, 2.5f, 1e-3f);
    Step(1.0f);  // run 12 goes backwards
    EXPECT_NEAR(x, 7.5f, 1e-3f);
    // An endless tween has no end value to jump to, so Complete leaves it running, and its
    // duration reads as infinite.
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(std::isinf(t.Duration()));
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ValueTypes) {
    int count = 0;
    Vector3 v(0, 0, 0);
    Color c(0, 0, 0, 1);
    Color faded(0.2f, 0.4f, 0.6f, 1.0f);
    Tweens::To([&] { return count; }, [&](int n) { count = n; }, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v; }, [&](Vector3 n) { v = n; }, Vector3(2, 4, -8), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color n) { c = n; }, Color(1, 0.5f, 0, 0), 1.0f).SetEase(Ease::Linear);
    Tweens::Fade([&] { return faded; }, [&](Color n) { faded = n; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    // Halves go to the even neighbour, so 2.5 gives 2 here while 3.5 gives 4 below.
    EXPECT_EQ(count, 2);  // 2.5 rounds to even
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.z, -2.0f, 1e-5f);
    EXPECT_NEAR(c.r, 0.25f, 1e-5f);
    EXPECT_NEAR(c.g, 0.125f, 1e-5f);
    EXPECT_NEAR(c.a, 0.75f, 1e-5f);
    // Fade animates alpha alone; red keeps its exact initial value.
    EXPECT_NEAR(faded.a, 0.75f, 1e-5f);
    EXPECT_EQ(faded.r, 0.2f);
    Step(0.1f);
    EXPECT_EQ(count, 4);  // 3.5 rounds to even
    Step(1.0f);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(faded, Color(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST_F(TweenTest, AxisAndVirtualValueTweens) {
    Vector2 anchored(3, 7);
    float seen = -1.0f;
    Tweens::AnchorPosX([&] { return anchored; }, [&](Vector2 p) { anchored = p; }, 13.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::Value(100.0f, 200.0f, 1.0f, [&](float v) { seen = v; }).SetEase(Ease::Linear);
    Step(0.5f);
    // AnchorPosX reads the whole vector again for each write and replaces only x. Had y been
    // cached at the start, this 9 would go back to 7.
    anchored.y = 9;  // another writer of the other axis is not overwritten
    Step(0.25f);
    // Three quarters of the way from 3 to 13.
    EXPECT_NEAR(anchored.x, 10.5f, 1e-4f);
    EXPECT_EQ(anchored.y, 9.0f);
    EXPECT_NEAR(seen, 175.0f, 1e-3f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0, real = 0;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // The first argument is scaled time and the second is real time; SetUpdate(true) selects the
    // second.
    TweenManager::Instance().Update(0.0f, 0.5f);  // time scale 0: paused game, running UI
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-5f);
}

TEST_F(TweenTest, CallbackOrder) {
    ToX(1.0f, 0.5f)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    // Each step ends exactly on a loop boundary. OnStart fires once, not per loop, OnUpdate comes
    // before OnStepComplete, and the last loop adds OnComplete and then OnKill.
    Step(0.5f, 2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"start", "update", "step", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, KillAndComplete) {
    float y = 0;
    int completes = 0, kills = 0;
    TweenHandle a = ToX(10.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    TweenHandle b = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .OnComplete([&] { ++completes; });
    Step(0.5f);
    // A plain Kill runs OnKill but not OnComplete.
    a.Kill();
    EXPECT_NEAR(x, 5.0f, 1e-4f);  // left where it was
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(a.IsActive());
    // Passing true writes the end value and runs OnComplete before the tween goes away.
    b.Kill(true);
    EXPECT_EQ(y, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(b.IsActive());

    // Complete during the delay starts the tween first.
    float z = 0;
    Tweens::To([&] { return z; }, [&](float v) { z = v; }, 4.0f, 1.0f)
        .SetDelay(5.0f)
        .OnStart([&] { log.push_back("start"); })
        .OnComplete([&] { log.push_back("complete"); })
        .Complete();
    // Reached without any update, although the delay was 5 s.
    EXPECT_EQ(z, 4.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, PauseAndPlay) {
    TweenHandle t = ToX(10.0f, 1.0f);
    Step(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // Time that passes during a pause is not made up later: after Play, the tween goes on from
    // 2.5.
    Step(0.5f);
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    t.Play();
    Step(0.25f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    int a = 0, b = 0;
    float ax = 0, ay = 0, bx = 0;
    // Capturing the reference parameter refers to the caller's variable, not to the parameter, so
    // it stays valid after the lambda returns.
    auto tween = [](float& f, float to) {
        return Tweens::To([&f] { return f; }, [&f](float v) { f = v; }, to, 1.0f).SetEase(Ease::Linear);
    };
    // Targets are matched by address; the integers' values play no part.
    tween(ax, 10).SetTarget(&a);
    tween(ay, 10).SetTarget(&a).OnComplete([&] { log.push_back("ay"); });
    tween(bx, 10).SetTarget(&b);
    Step(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::Complete(&a), 2);
    EXPECT_EQ(ax, 10.0f);
    EXPECT_EQ(ay, 10.0f);
    EXPECT_EQ(log, std::vector<std::string>{"ay"});
    EXPECT_FALSE(Tweens::IsTweening(&a));
    // Completed tweens are gone, so nothing is left under this target to kill.
    EXPECT_EQ(Tweens::Kill(&a), 0);
    EXPECT_EQ(Tweens::Kill(&b), 1);
    EXPECT_NEAR(bx, 5.0f, 1e-4f);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, DeadTargetIsNeverTouched) {
    // The predicate given to SetTarget is asked before the tween is touched. Once it returns
    // false, neither the setter nor any callback may run, OnKill included.
    bool alive = true;
    int writes = 0, callbacks = 0;
    TweenHandle t = Tweens::To([&] { return x; },
                               [&](float v) {
                                   x = v;
                                   ++writes;
                               },
                               10.0f, 1.0f)
                        .SetTarget(&x, [&] { return alive; })
                        .OnComplete([&] { ++callbacks; })
                        .OnKill([&] { ++callbacks; });
    Step(0.25f);
    EXPECT_EQ(writes, 1);
    alive = false;
    Step(0.25f);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(callbacks, 0);

    // Nor by Complete: a tween whose target died is dropped, not finished.
    alive = true;
    TweenHandle u = ToX(3.0f, 1.0f).SetTarget(&x, [&] { return alive; }).OnComplete([&] { ++callbacks; });
    alive = false;
    // The dropped tween is still counted in the result, although its end value is never written.
    EXPECT_EQ(Tweens::Complete(&x), 1);
    EXPECT_FALSE(u.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_NE(x, 3.0f);
}

TEST_F(TweenTest, OldHandleStaysDeadWhenItsSlotIsReused) {
    TweenHandle old = ToX(1.0f, 0.1f);
    // Runs past the 0.1 s duration, so the tween ends and its slot becomes free.
    Step(0.2f);
    ASSERT_FALSE(old.IsActive());
    float y = 0;
    TweenHandle fresh = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
    // Both ids share this index, so the index alone cannot tell the old tween from the new one,
    // and calls through the old handle must not reach the new tween.
    EXPECT_EQ(fresh.Id().index, old.Id().index);  // the slot was recycled
    old.Kill();
    old.SetDelay(3.0f).SetLoops(4);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    // Would read 4 if the SetLoops call on the dead handle had reached the recycled slot.
    EXPECT_FLOAT_EQ(fresh.Duration(), 1.0f);
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, CallbacksMayCreateKillAndCompleteTweens) {
    // The handles are declared before their tweens because the callbacks capture them by reference
    // and read them only during Step, once they are assigned.
    TweenHandle self;
    // Kills itself from its own update.
    self = ToX(10.0f, 1.0f).OnUpdate([&] { self.Kill(); });
    // Completes itself from its own start; replaces its own callback while running.
    float y = 0;
    TweenHandle second;
    second = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 5.0f, 1.0f).OnStart([&] {
        // Clears the very callback that is running, so the manager must keep the running function
        // alive until it returns.
        second.OnStart(nullptr);
        second.Complete();
    });
    // Chains another tween from its completion; that one first moves on the next update.
    float z = 0;
    TweenHandle next;
    Tweens::DelayedCall(0.1f, [&] {
        next = Tweens::To([&] { return z; }, [&](float v) { z = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Step(0.25f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(y, 5.0f);
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(next.IsActive());
    // The update went 0.15 s past the delayed call, but a tween created during an update does not
    // receive the rest of that time.
    EXPECT_EQ(z, 0.0f);
    Step(0.25f);
    EXPECT_NEAR(z, 0.25f, 1e-5f);
}

TEST_F(TweenTest, DelayedCallUsesItsClock) {
    int calls = 0;
    // The last argument puts the call on the unscaled clock. The updates below pass 0 as scaled
    // time, so on the scaled clock it would never fire.
    Tweens::DelayedCall(
        1.0f, [&] { ++calls; }, true);
    TweenManager::Instance().Update(0.0f, 0.6f);
    EXPECT_EQ(calls, 0);
    // Real time adds up to 1.2 s, past the 1 s delay.
    TweenManager::Instance().Update(0.0f, 0.6f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
