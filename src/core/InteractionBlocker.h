#pragma once

#include "engine/platform/DateTime.h"
#include "src/core/IInteractionBlocker.h"
#include "src/core/InteractionBlockReason.h"

// Blocks player input for a stated time with a stated reason. The time is measured on Core's trusted
// clock; a block also ends once its duration has passed on the monotonic clock, so a correction of the
// trusted time (a jump back by minutes) can never leave the UI blocked longer than asked. Without a
// running Core nothing is blocked. Main thread only.
class InteractionBlocker : public IInteractionBlocker {
public:
    static constexpr const char* CATEGORY = "[Interaction]";

    InteractionBlockEvent onBlock;    // the new reason, when a block starts
    InteractionBlockEvent onUnblock;  // the former reason, when a block is lifted early
    InteractionBlockEvent onTimeOut;  // the former reason, when a block runs out

    bool Blocked() const override;
    InteractionBlockReason BlockReason() const override { return blockReason; }
    engine::DateTime BlockTimeOut() const { return blockTimeOut; }

    // A new block replaces a running one, even with an earlier time-out. Throws std::invalid_argument for
    // NotBlocked.
    void Block(InteractionBlockReason reason, float duration) override;
    // Nothing when not blocked.
    void Unblock() override;
    // Once the time is up, clears the reason and raises onTimeOut.
    void HandleUpdate() override;

private:
    InteractionBlockReason blockReason = InteractionBlockReason::NotBlocked;
    engine::DateTime blockTimeOut = engine::DateTime::MinValue();
    // Clock::MonotonicSeconds() at which the block ends at the latest.
    double monotonicTimeOut = 0;
};
