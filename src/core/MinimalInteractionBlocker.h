#pragma once

#include "engine/platform/DateTime.h"
#include "src/core/IInteractionBlocker.h"

// The interaction blocker used until the full one (with its notifications and log lines) is plugged in:
// a block lasts `duration` seconds of Core's trusted time, or until lifted; nothing is blocked without a
// running Core.
class MinimalInteractionBlocker : public IInteractionBlocker {
public:
    bool Blocked() const override;
    InteractionBlockReason BlockReason() const override { return reason; }
    // Throws std::invalid_argument for NotBlocked.
    void Block(InteractionBlockReason blockReason, float duration) override;
    void Unblock() override;
    void HandleUpdate() override;

    int UpdateCount() const { return updates; }

private:
    InteractionBlockReason reason = InteractionBlockReason::NotBlocked;
    engine::DateTime blockTimeOut = engine::DateTime::MinValue();
    int updates = 0;
};
