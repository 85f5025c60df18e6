#pragma once
// A layer the game names in code ("Player", "PlayerProjectile"), looked up by name on first use and
// compared by number after that: contact calls check layers all the time. A name not (yet) known is looked
// up again next time.
#include "engine/core/Layers.h"

class NamedLayer {
public:
    explicit constexpr NamedLayer(const char* name) : name(name) {}

    // -1 when no layer has the name.
    int Number() const {
        if (layer < 0) layer = engine::Layers::NameToLayer(name);
        return layer;
    }
    bool Is(int candidate) const {
        const int n = Number();
        return n >= 0 && candidate == n;
    }

private:
    const char* name;
    mutable int layer = -1;
};
