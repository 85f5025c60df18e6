/*
 * Checks how an interaction block starts, ends and reports itself. The controller from the shared
 * fixture calls HandleUpdate every frame, and the tests move time by stepping frames or by moving
 * the clock directly. Whether input is blocked follows from the time alone, but the reason is
 * cleared and the time-out raised only by an update. Core must be initialised first, or a block
 * has no effect.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/DateTime.h"
#include "tests/core/blocking/BlockingTestSupport.h"

namespace {

using R = InteractionBlockReason;

class InteractionBlockerTest : public BlockingTest {};

TEST_F(InteractionBlockerTest, ABlockLastsItsDurationThenTimesOutOnceAtTheNextUpdate) {
    core->Initialize();
    Listen();
    InteractionBlocker& b = controller->blocker;
    EXPECT_FALSE(b.Blocked());
    EXPECT_EQ(b.BlockTimeOut(), engine::DateTime::MinValue());

    b.Block(R::GenericButtonPress, 0.5f);
    EXPECT_TRUE(b.Blocked());
    EXPECT_EQ(b.BlockReason(), R::GenericButtonPress);
    EXPECT_EQ(raised.block, std::vector<R>{R::GenericButtonPress});

    // At 60 frames a second 27 frames are 0.45 s, and the 4 below make 31 frames or about 0.52 s.
    h.Step(27);  // 0.45 s
    EXPECT_TRUE(b.Blocked());
    EXPECT_TRUE(raised.timeOut.empty());

    h.Step(4);  // past 0.5 s
    EXPECT_FALSE(b.Blocked());
    EXPECT_EQ(b.BlockReason(), R::NotBlocked);
    EXPECT_EQ(raised.timeOut, std::vector<R>{R::GenericButtonPress});
    h.Step(60);
    EXPECT_EQ(raised.timeOut.size(), 1u);
    // Running out and being lifted are separate events: a time-out raises no unblock.
    EXPECT_TRUE(raised.unblock.empty());
}

TEST_F(InteractionBlockerTest, InputFlowsAgainBeforeTheUpdateNoticesTheTimeOut) {
    core->Initialize();
    Listen();
    InteractionBlocker& b = controller->blocker;
    b.Block(R::GenericButtonPress, 0.5f);
    // Moves the clock without running a frame, so no update has seen the end of the block yet.
    h.GetClock().Advance(0.6);

    EXPECT_FALSE(b.Blocked());
    EXPECT_EQ(b.BlockReason(), R::GenericButtonPress) << "the reason is cleared by the next update";
    b.HandleUpdate();
    EXPECT_EQ(b.BlockReason(), R::NotBlocked);
    EXPECT_EQ(raised.timeOut.size(), 1u);
}

TEST_F(InteractionBlockerTest, UnblockLiftsOnceAndLeavesNothingToTimeOut) {
    core->Initialize();
    Listen();
    InteractionBlocker& b = controller->blocker;
    b.Unblock();
    EXPECT_TRUE(raised.unblock.empty()) << "nothing to lift";

    b.Block(R::GenericButtonPress, 10);
    h.Step();
    b.Unblock();
    // The second call finds nothing to lift and must not raise the event again.
    b.Unblock();
    EXPECT_FALSE(b.Blocked());
    EXPECT_EQ(b.BlockReason(), R::NotBlocked);
    EXPECT_EQ(raised.unblock, std::vector<R>{R::GenericButtonPress});
    // Goes past the original 10 s, where a leftover time-out would show.
    h.StepSeconds(11);
    EXPECT_TRUE(raised.timeOut.empty());
}

// The second block ends after 0.1 s although the first had 5 s to run. Both raise a block event,
// but only one time-out follows, because the first block was replaced and not stacked.
TEST_F(InteractionBlockerTest, ANewBlockReplacesTheRunningOneEvenWithAnEarlierTimeOut) {
    core->Initialize();
    Listen();
    InteractionBlocker& b = controller->blocker;
    b.Block(R::GenericButtonPress, 5);
    b.Block(R::GenericButtonPress, 0.1f);
    EXPECT_EQ(raised.block.size(), 2u);

    h.StepSeconds(0.2f);
    EXPECT_FALSE(b.Blocked());
    EXPECT_EQ(raised.timeOut.size(), 1u);
}

TEST_F(InteractionBlockerTest, NotBlockedIsRefusedAndChangesNothing) {
    core->Initialize();
    Listen();
    InteractionBlocker& b = controller->blocker;
    b.Block(R::GenericButtonPress, 1);
    const engine::DateTime timeOut = b.BlockTimeOut();
    // Caught by hand because the text of the error is checked as well as its type.
    try {
        b.Block(R::NotBlocked, 3);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "NotBlocked is not a valid reason for blocking. (Parameter 'duration')");
    }
    EXPECT_EQ(b.BlockReason(), R::GenericButtonPress);
    // An accepted call would have moved the end from 1 s to 3 s, so the equal time shows that the
    // refusal came before any change.
    EXPECT_EQ(b.BlockTimeOut(), timeOut);
    EXPECT_EQ(raised.block.size(), 1u);
}

// Core is left uninitialised on purpose: the reason is recorded, yet input is not held back.
TEST_F(InteractionBlockerTest, NothingIsBlockedWithoutARunningCore) {
    InteractionBlocker& b = controller->blocker;
    b.Block(R::GenericButtonPress, 10);
    EXPECT_FALSE(b.Blocked()) << "Core not initialised";
    EXPECT_EQ(b.BlockReason(), R::GenericButtonPress);
}

// Trusted time can be corrected backwards (a late network answer, a device clock moved back while
// offline). The block still ends once its duration has passed on the monotonic clock.
TEST_F(InteractionBlockerTest, ATrustedTimeJumpBackDoesNotProlongTheBlock) {
    core->Initialize();
    Listen();
    InteractionBlocker& b = controller->blocker;
    b.Block(R::GenericButtonPress, 0.5f);
    h.GetClock().ShiftWallClock(engine::TimeSpan::FromMinutes(-10));
    h.Step();
    // Guards the test itself: the trusted time should now be about 10 minutes before the end of
    // the block. If the clock had not gone back, the checks below would prove nothing.
    ASSERT_LT(core->CurrentTimeUtc(), b.BlockTimeOut().AddMinutes(-9)) << "the trusted time went back";
    EXPECT_TRUE(b.Blocked());

    // With the single frame above this makes slightly more than the 0.5 s of the block.
    h.StepSeconds(0.5f);
    EXPECT_FALSE(b.Blocked());
    EXPECT_EQ(raised.timeOut, std::vector<R>{R::GenericButtonPress});
}

}  // namespace
