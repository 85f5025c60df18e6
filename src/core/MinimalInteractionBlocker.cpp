/*
 * Tracks a block by one deadline in Core's UTC time and a reason that outlasts the deadline until
 * HandleUpdate or Unblock clears it. No events are raised, so callers poll for the state.
 */
#include "src/core/MinimalInteractionBlocker.h"

#include <stdexcept>

#include "src/core/Core.h"

bool MinimalInteractionBlocker::Blocked() const {
    const Core* core = Core::Instance();
    // At the deadline itself the block is already over.
    return core && core->IsInitialized() && blockTimeOut > core->CurrentTimeUtc();
}

void MinimalInteractionBlocker::Block(InteractionBlockReason blockReason, float duration) {
    if (blockReason == InteractionBlockReason::NotBlocked)
        throw std::invalid_argument("NotBlocked is not a valid reason for blocking.");
    const Core* core = Core::Instance();
    reason = blockReason;
    blockTimeOut = (core ? core->CurrentTimeUtc() : engine::DateTime::UtcNow()).AddSeconds(duration);
}

void MinimalInteractionBlocker::Unblock() {
    if (reason == InteractionBlockReason::NotBlocked) return;
    const Core* core = Core::Instance();
    blockTimeOut = core ? core->CurrentTimeUtc() : engine::DateTime::UtcNow();
    reason = InteractionBlockReason::NotBlocked;
}

void MinimalInteractionBlocker::HandleUpdate() {
    // Counted before the early return, so UpdateCount gives the number of calls, not of expired
    // blocks.
    ++updates;
    if (reason == InteractionBlockReason::NotBlocked || Blocked()) return;
    reason = InteractionBlockReason::NotBlocked;
}
