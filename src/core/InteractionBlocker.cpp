/*
 * Ends a block at whichever of two deadlines comes first, one in Core's UTC time and one on the
 * monotonic clock. Block sets both, Blocked compares both, and HandleUpdate, polled every frame,
 * clears the reason once Blocked turns false. Until that poll BlockReason can still name a block
 * that has run out. State is changed before the matching event is raised, so listeners see the new
 * state.
 */
#include "src/core/InteractionBlocker.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/platform/Clock.h"
#include "src/core/Core.h"
#include "src/core/DevLog.h"

std::string ToString(InteractionBlockReason reason) {
    switch (reason) {
        case InteractionBlockReason::NotBlocked:
            return "NotBlocked";
        case InteractionBlockReason::GenericButtonPress:
            return "GenericButtonPress";
    }
    return std::to_string(static_cast<int32_t>(reason));
}

namespace {
const Core* RunningCore() {
    const Core* core = Core::Instance();
    return core && core->IsInitialized() ? core : nullptr;
}

// The general date-time form of the log line: "12/24/2026 18:41:32".
std::string GeneralDateTime(const engine::DateTime& t) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.Month(), t.Day(), t.Year(), t.Hour(),
                       t.Minute(), t.Second());
}

// Needs only an existing Core, not an initialised one, so a deadline can be set before Core runs;
// Blocked stays false until it does.
engine::DateTime TrustedNow() {
    const Core* core = Core::Instance();
    return core ? core->CurrentTimeUtc() : engine::DateTime::UtcNow();
}
}  // namespace

bool InteractionBlocker::Blocked() const {
    const Core* core = RunningCore();
    if (!core) return false;
    // Both deadlines must lie ahead. A 5 second block set at monotonic 100 ends at 105, even if
    // the UTC time has meanwhile jumped back a minute.
    return blockTimeOut > core->CurrentTimeUtc() && engine::Clock::MonotonicSeconds() < monotonicTimeOut;
}

void InteractionBlocker::Block(InteractionBlockReason reason, float duration) {
    if (reason == InteractionBlockReason::NotBlocked)
        throw std::invalid_argument(ToString(reason) +
                                    " is not a valid reason for blocking. (Parameter 'duration')");
    blockReason = reason;
    blockTimeOut = TrustedNow().AddSeconds(duration);
    monotonicTimeOut = engine::Clock::MonotonicSeconds() + duration;
    DevLog::Log("", "[Interaction] Blocking for {0} seconds (block reason: {1}, time out: {2})",
                {duration, ToString(reason), GeneralDateTime(blockTimeOut)});
    onBlock.Raise(reason);
}

void InteractionBlocker::Unblock() {
    if (blockReason == InteractionBlockReason::NotBlocked) return;
    const InteractionBlockReason former = blockReason;
    DevLog::Log("", "[Interaction] Unblocking interaction (Former block: {0})", {ToString(former)});
    // Both comparisons in Blocked are strict, so deadlines set to the current time end the block
    // at once.
    blockTimeOut = TrustedNow();
    monotonicTimeOut = engine::Clock::MonotonicSeconds();
    blockReason = InteractionBlockReason::NotBlocked;
    onUnblock.Raise(former);
}

void InteractionBlocker::HandleUpdate() {
    if (blockReason == InteractionBlockReason::NotBlocked || Blocked()) return;
    const InteractionBlockReason former = blockReason;
    DevLog::Log(CATEGORY, " Block timed out, unblocking (Former block: {0})", {ToString(former)});
    blockReason = InteractionBlockReason::NotBlocked;
    onTimeOut.Raise(former);
}
