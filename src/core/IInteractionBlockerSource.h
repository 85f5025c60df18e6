#pragma once

class IInteractionBlocker;

// Something that owns the interaction blocker the UI input consults (the game controller of a match).
class IInteractionBlockerSource {
public:
    virtual ~IInteractionBlockerSource() = default;
    // The blocker, or none.
    virtual IInteractionBlocker* GetInteractionBlocker() = 0;
};
