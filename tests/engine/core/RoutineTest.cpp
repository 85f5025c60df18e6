/*
 * Checks when a routine started on a component resumes and what ends it. The coroutines below
 * write to a counter or log passed in by reference; a test starts one, which runs at once to its
 * first wait, then steps the harness a known number of frames and reads what was written. Endings
 * covered are a stop by handle, from outside or from within, an exception, and the destruction or
 * deactivation of the host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/RoutineScheduler.h"
#include "tests/engine/core/TestComponents.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

struct Host : Component {
    const TypeInfo& GetType() const override { return Component::StaticType(); }
};

// Counts before it waits, so the start itself gives the first tick. It has no end of its own and
// must be stopped or go with its host.
Routine Count(int& ticks, float seconds) {
    while (true) {
        ++ticks;
        co_await WaitForSeconds(seconds);
    }
}

Routine Sequence(std::vector<std::string>& log, bool& gate) {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("frame");
    // Capturing by reference leaves the lambda without a destructor to run, which is what lets it
    // be written in place here, unlike the one in HoldShare.
    co_await WaitUntil([&] { return gate; });
    log.push_back("gate");
    co_await WaitForSeconds(0);
    log.push_back("zero");
}

// A condition that owns a share of `token`, named before the wait (the form the awaitables accept for
// conditions with destructors).
Routine HoldShare(std::shared_ptr<int> token) {
    auto held = [token] { return *token > 0; };
    co_await WaitUntil(held);
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child-start");
    co_await WaitForSeconds(0.5f);
    log.push_back("child-end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent-start");
    co_await Child(log);
    log.push_back("parent-end");
}

TEST(RoutineTest, RunsAtOnceToItsFirstWaitThenOnScaledTime) {
    FrameHarness h;
    auto* host = h.Add<Host>();
    int ticks = 0;
    host->StartRoutine(Count(ticks, 0.5f));
    EXPECT_EQ(ticks, 1);
    h.Step(29);
    // The counts fit a frame of 1/60 s: 29 frames make about 0.483 s, short of the 0.5 s wait, and
    // the 30th completes it.
    EXPECT_EQ(ticks, 1);
    h.Step(1);
    EXPECT_EQ(ticks, 2);
    // Scaled time stops with the time scale; real-time waits do not.
    Time::SetTimeScale(0);
    h.Step(120);
    EXPECT_EQ(ticks, 2);
}

TEST(RoutineTest, NextFrameConditionAndZeroWaits) {
    FrameHarness h;
    auto* host = h.Add<Host>();
    std::vector<std::string> log;
    bool gate = false;
    host->StartRoutine(Sequence(log, gate));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    h.Step();
    EXPECT_EQ(log.back(), "frame");
    h.Step(5);
    EXPECT_EQ(log.back(), "frame");
    gate = true;
    h.Step();
    EXPECT_EQ(log.back(), "gate");
    h.Step();  // a wait of zero seconds still waits one frame
    EXPECT_EQ(log.back(), "zero");
}

Routine CountReal(int& ticks, float seconds) {
    while (true) {
        ++ticks;
        co_await WaitForSecondsRealtime(seconds);
    }
}

TEST(RoutineTest, ZeroOrNegativeWaitsResumeEveryFrame) {
    // Negative waits count as zero, however large, so each value gives the same numbers: one tick
    // at the start and one for each of the three frames.
    for (float seconds : {0.0f, -1.0f, -1e9f}) {
        SCOPED_TRACE(seconds);
        FrameHarness h;
        auto* host = h.Add<Host>();
        int scaled = 0, real = 0;
        host->StartRoutine(Count(scaled, seconds));
        host->StartRoutine(CountReal(real, seconds));
        EXPECT_EQ(scaled, 1);  // not resumed again within the frame it waited in
        EXPECT_EQ(real, 1);
        h.Step(3);
        EXPECT_EQ(scaled, 4);
        EXPECT_EQ(real, 4);
    }
}

TEST(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
    FrameHarness h;
    auto* host = h.Add<Host>();
    std::vector<std::string> log;
    host->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    h.Step(30);
    // The child ends within the 30th frame, but its parent is not resumed in that same frame;
    // "parent-end" takes one more step.
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start", "child-end"}));
    h.Step();
    EXPECT_EQ(log.back(), "parent-end");
}

TEST(RoutineTest, StopsWithItsComponentAndOnDeactivation) {
    FrameHarness h;
    auto* a = h.Add<Host>("A");
    auto* b = h.Add<Host>("B");
    int ta = 0, tb = 0;
    a->StartRoutine(Count(ta, 0));
    b->StartRoutine(Count(tb, 0));
    h.Step(2);
    // One tick at the start and one for each of the two frames. Both counters must still read 3
    // after the next steps, so neither routine runs again once its host is destroyed or switched
    // off.
    EXPECT_EQ(ta, 3);
    Destroy(&a->GetGameObject());
    b->GetGameObject().SetActive(false);
    h.Step(3);
    EXPECT_EQ(ta, 3);
    EXPECT_EQ(tb, 3);
    EXPECT_EQ(h.GetEngine().Routines().Count(), 0u);
    // Reactivating does not bring stopped routines back.
    b->GetGameObject().SetActive(true);
    h.Step(2);
    EXPECT_EQ(tb, 3);
}

// Takes the handle by reference because StartRoutine returns it only after the body has reached
// its first wait. The leading NextFrame gives the caller time to store it before it is read.
Routine StopsItself(Component& host, RoutineHandle& self, int& after) {
    co_await NextFrame();
    host.StopRoutine(self);
    ++after;  // the stop takes effect at the next wait, not here
    co_await NextFrame();
    ++after;
}

TEST(RoutineTest, AStopFromInsideTakesEffectAtTheNextWait) {
    FrameHarness h;
    auto* host = h.Add<Host>();
    RoutineHandle handle;
    int after = 0;
    handle = host->StartRoutine(StopsItself(*host, handle, after));
    h.Step(4);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(h.GetEngine().Routines().IsRunning(handle));
}

TEST(RoutineTest, StopRoutineByHandleFromOutside) {
    FrameHarness h;
    auto* host = h.Add<Host>();
    int ticks = 0;
    RoutineHandle r = host->StartRoutine(Count(ticks, 0));
    h.Step(2);
    host->StopRoutine(r);
    h.Step(2);
    EXPECT_EQ(ticks, 3);
}

// Waits first, so the exception is thrown while a frame is being stepped and not inside
// StartRoutine.
Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    FrameHarness h;
    engine::testing::LogCapture logs;
    auto* host = h.Add<Host>();
    host->StartRoutine(Throws());
    h.Step(2);
    EXPECT_TRUE(logs.Contains(LogType::Exception, "boom"));
    EXPECT_EQ(h.GetEngine().Routines().Count(), 0u);
}

// g++ 12 destroys a co_await's temporaries twice when the routine is destroyed while suspended there, so a
// condition lambda with a destructor is refused in place; named, it is kept once and released once.
static_assert(
    !std::is_constructible_v<WaitUntil, decltype([p = std::shared_ptr<int>()] { return bool(p); })>);
static_assert(!std::is_constructible_v<WaitWhile, decltype([s = std::string()] { return s.empty(); })>);
// A captured double needs no destructor, so this condition may be written in place.
static_assert(std::is_constructible_v<WaitUntil, decltype([n = 1.0] { return n > 0; })>);

TEST(RoutineTest, AConditionOwningAShareReleasesItOnceWhenItsHostIsDestroyedMidWait) {
    FrameHarness h;
    auto* host = h.Add<Host>();
    // Zero keeps the condition false, so the routine is still waiting when its host is destroyed.
    auto token = std::make_shared<int>(0);
    host->StartRoutine(HoldShare(token));
    h.Step(2);
    EXPECT_GT(token.use_count(), 1);
    DestroyImmediate(&host->GetGameObject());
    // Back to the test's own share without another step: the routine's copies are released during
    // DestroyImmediate itself.
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
