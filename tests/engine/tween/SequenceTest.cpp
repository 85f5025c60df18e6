/*
 * Checks how sequences lay tweens, intervals and callbacks on one timeline and play them back.
 * Each test builds a sequence through the chained calls, moves the global TweenManager by hand
 * with Step, and compares the animated floats and the log of fired callbacks at chosen times. The
 * layout has to be finished before the first step, because a started sequence takes no more items.
 * Once nested, a tween is controlled through its sequence and no longer through its own handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// TweenManager is a singleton, so each test clears it before and after. Tweens here hold
// references to x and y, which die with the fixture, and none may be left for the next test to
// update.
class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Instance().KillAll(); }
    void TearDown() override { TweenManager::Instance().KillAll(); }

    // Passes the same delta as scaled and unscaled time, so these tests run at time scale 1.
    static void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            TweenManager::Instance().Update(dt, dt);
    }
    // Captures the caller's variable by reference, so it has to outlive the tween.
    static TweenHandle Linear(float& f, float to, float duration) {
        return Tweens::To([&f] { return f; }, [&f](float v) { f = v; }, to, duration).SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string s) {
        return [this, s] { log.push_back(s); };
    }

    float x = 0, y = 0;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendRunsInTurnAndLaterTweensStartFromTheCurrentValue) {
    // Both tweens are created while x is 0. The second still runs from 10 to 0, because its start
    // value is read when its turn comes, not when it is created.
    SequenceHandle s =
        Tweens::Sequence().Append(Linear(x, 10, 1)).Append(Linear(x, 0, 1)).OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Step(0.5f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    Step(1.0f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);  // second tween, half way from 10 back to 0
    Step(0.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinInsertIntervalAndCallbacksLayOutTheTimeline) {
    float z = 0;
    SequenceHandle s = Tweens::Sequence()
                           .AppendCallback(Note("begin"))
                           .Append(Linear(x, 10, 1))
                           .Join(Linear(y, 10, 0.5f))
                           .AppendInterval(0.5f)
                           .AppendCallback(Note("after interval"))
                           .Insert(0.25f, Linear(z, 1, 0.25f))
                           .InsertCallback(0.75f, Note("at 0.75"));
    // Layout: x runs 0 to 1, y joins it at 0 and ends at 0.5, the interval extends the end to 1.5,
    // and z runs 0.25 to 0.5. Insert and InsertCallback use absolute times and leave the append
    // position alone.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Step(0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    EXPECT_NEAR(y, 5.0f, 1e-4f);
    EXPECT_EQ(z, 0.0f);
    Step(0.25f);
    EXPECT_EQ(y, 10.0f);
    EXPECT_EQ(z, 1.0f);
    Step(0.5f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "at 0.75"}));
    // Now at 1.4, just short of the callback at 1.5.
    Step(0.4f);
    EXPECT_EQ(log.size(), 2u);
    Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "at 0.75", "after interval"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedDelaysAndLoopsTakeTheirPlaceInTheTimeline) {
    SequenceHandle s =
        Tweens::Sequence().Append(Linear(x, 10, 0.5f).SetDelay(0.5f).SetLoops(2)).AppendCallback(Note("end"));
    // 0.5 delay + 2 * 0.5 of loops: the delay counts once, not per loop.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Step(0.25f);
    EXPECT_EQ(x, 0.0f);
    Step(0.5f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    Step(0.5f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);  // second loop restarts
    Step(0.25f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(log, std::vector<std::string>{"end"});
}

TEST_F(SequenceTest, RestartLoopsReplayTweensAndCallbacks) {
    int steps = 0;
    Tweens::Sequence()
        .AppendCallback(Note("a"))
        .Append(Linear(x, 10, 1))
        .AppendCallback(Note("b"))
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; });
    Step(0.5f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    Step(1.0f);  // crosses the end of the first loop: b, then a again
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    // At 1.5 the first pass has fired both callbacks and the second has fired only its opening
    // one.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(steps, 1);
    Step(0.5f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_EQ(steps, 2);
}

TEST_F(SequenceTest, YoyoWalksBackAndFiresEachCrossingOnce) {
    Tweens::Sequence()
        .Append(Linear(x, 10, 1))
        .InsertCallback(0.5f, Note("mid"))
        .AppendCallback(Note("end"))
        .SetLoops(3, LoopType::Yoyo);
    // Lands exactly on the turning point. "end" fires here and must not fire again when the way
    // back begins from the same time.
    Step(1.0f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "end"}));
    Step(0.25f);
    EXPECT_NEAR(x, 7.5f, 1e-4f);  // going back
    Step(0.5f);
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "end", "mid"}));
    Step(0.5f);  // turns at the start and runs forwards again
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    // Time goes from 2.25 to 3.0, so this step crosses "mid" at 2.5 and "end" at 3.0, in that
    // order.
    Step(0.75f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "end", "mid", "mid", "end"}));
}

TEST_F(SequenceTest, SequenceInsideSequence) {
    SequenceHandle inner = Tweens::Sequence().Append(Linear(y, 4, 0.5f)).AppendCallback(Note("inner"));
    Tweens::Sequence().Append(Linear(x, 1, 0.5f)).Append(inner).AppendCallback(Note("outer"));
    // The inner sequence starts at 0.5, so y is half way through its 0.5 s run at 0.75.
    Step(0.75f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(y, 2.0f, 1e-4f);
    EXPECT_TRUE(log.empty());
    Step(0.25f);
    EXPECT_EQ(y, 4.0f);
    // Both callbacks are due at 1.0; the nested one comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, CompleteJumpsToTheEndAndFiresInnerCallbacksOnlyWhenAsked) {
    SequenceHandle quiet = Tweens::Sequence()
                               .Append(Linear(x, 10, 1))
                               .AppendCallback(Note("inner"))
                               .Append(Linear(y, 5, 1))
                               .OnComplete(Note("quiet done"));
    Step(0.5f);
    // Without an argument, Complete sets all end values and skips callbacks placed on the
    // timeline, but the sequence's own OnComplete still runs.
    quiet.Complete();
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 5.0f);
    EXPECT_EQ(log, std::vector<std::string>{"quiet done"});
    EXPECT_FALSE(quiet.IsActive());

    log.clear();
    SequenceHandle loud = Tweens::Sequence().Append(Linear(x, 0, 1)).AppendCallback(Note("inner"));
    // Passing true also fires the timeline callbacks, here on a sequence that has never been
    // stepped.
    loud.Complete(true);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(log, std::vector<std::string>{"inner"});
}

TEST_F(SequenceTest, TargetOfANestedTweenKillsOrCompletesTheWholeSequence) {
    int target = 0;
    SequenceHandle s =
        Tweens::Sequence().Append(Linear(x, 10, 1).SetTarget(&target)).Append(Linear(y, 10, 1));
    Step(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(&target));
    // Only the first tween carries the target, yet the whole sequence is completed, including y's
    // tween that had not begun. It counts as one.
    EXPECT_EQ(Tweens::Complete(&target), 1);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 10.0f);
    EXPECT_FALSE(s.IsActive());

    x = 0;
    SequenceHandle t = Tweens::Sequence().Append(Linear(x, 10, 1).SetTarget(&target));
    Step(0.5f);
    EXPECT_EQ(Tweens::Kill(&target), 1);
    EXPECT_FALSE(t.IsActive());
    // Kill leaves the value where the last step put it.
    EXPECT_NEAR(x, 5.0f, 1e-4f);
}

TEST_F(SequenceTest, DeadNestedTargetIsSkippedAndTheRestGoesOn) {
    bool alive = true;
    int writes = 0;
    TweenHandle doomed = Tweens::To([&] { return x; },
                                    [&](float v) {
                                        x = v;
                                        ++writes;
                                    },
                                    10.0f, 1.0f)
                             .SetTarget(&x, [&] { return alive; });
    Tweens::Sequence().Append(doomed).Join(Linear(y, 10, 2)).OnComplete(Note("done"));
    Step(0.5f);
    const int before = writes;
    alive = false;
    // Three more steps reach 2.0, the end of the y tween. The dropped tween neither shortens the
    // sequence nor stops it from completing.
    Step(0.5f, 3);
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_EQ(y, 10.0f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    TweenHandle child = Linear(x, 10, 1);
    SequenceHandle s = Tweens::Sequence().Append(child);
    // All three calls on a nested tween are ignored; x still advances below.
    child.Kill();
    child.Pause();
    child.Complete();
    EXPECT_TRUE(child.IsActive());
    Step(0.5f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    EXPECT_TRUE(child.IsPlaying());
    // The child's playing and active states follow those of its sequence.
    s.Pause();
    EXPECT_FALSE(child.IsPlaying());
    s.Kill();
    EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, ItemsAreRefusedOnceStartedOrWhenAlreadyTaken) {
    TweenHandle a = Linear(x, 10, 1);
    SequenceHandle first = Tweens::Sequence().Append(a);
    SequenceHandle second = Tweens::Sequence().Append(a);  // a already belongs to first
    EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
    Step(0.1f);
    // Already stepped, so both additions are refused; had they counted, the duration would be 5.
    first.Append(Linear(y, 10, 1)).AppendInterval(3.0f);
    EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
    TweenHandle running = Linear(y, 5, 1);
    Step(0.1f);
    SequenceHandle third = Tweens::Sequence().Append(running);  // already started
    EXPECT_FLOAT_EQ(third.Duration(), 0.0f);
}

TEST_F(SequenceTest, EmptyOrCallbackOnlySequenceFinishesOnItsFirstStep) {
    SequenceHandle s = Tweens::Sequence().AppendCallback(Note("only")).OnComplete(Note("done"));
    // Even a zero delta counts as a first step and fires callbacks at time 0.
    Step(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"only", "done"}));
    EXPECT_FALSE(s.IsActive());
    // Endless loops over a zero-length timeline would never use up any time, so the sequence ends
    // instead of looping.
    SequenceHandle empty = Tweens::Sequence().SetLoops(-1);
    Step(0.1f);
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(SequenceTest, CallbackThatKillsItsSequenceStopsIt) {
    // Declared before the assignment because the callback captures it by reference and uses it
    // later, during Step.
    SequenceHandle s;
    s = Tweens::Sequence()
            .Append(Linear(x, 1, 1))
            .AppendCallback([&] { s.Kill(); })
            .AppendCallback(Note("never"))
            .Append(Linear(y, 1, 1));
    // Covers the whole timeline in one update, so the kill at 1.0 has to stop the items still
    // pending within that same step.
    Step(2.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(y, 0.0f);
}

}  // namespace
}  // namespace engine
