#pragma once

#include "engine/core/Reflect.h"

// The game's tuning records, held by the settings assets. Empty for now: the fields arrive with the
// features that read them.
struct BaseGameSettings {
    void Reflect(engine::Reflector&) {}
};

struct GameSettings : BaseGameSettings {};

struct BaseArtSettings {
    void Reflect(engine::Reflector&) {}
};

struct ArtSettings : BaseArtSettings {};
