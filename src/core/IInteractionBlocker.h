#pragma once

#include "src/core/InteractionBlockReason.h"

// What the game frame needs of the interaction blocker: blocking player input for a while with a reason,
// lifting it early, and the per-frame check that ends a block whose time is up.
class IInteractionBlocker {
public:
    virtual ~IInteractionBlocker() = default;

    virtual bool Blocked() const = 0;
    virtual InteractionBlockReason BlockReason() const = 0;
    virtual void Block(InteractionBlockReason reason, float duration) = 0;
    virtual void Unblock() = 0;
    // Called every frame by the game controller.
    virtual void HandleUpdate() = 0;
};
