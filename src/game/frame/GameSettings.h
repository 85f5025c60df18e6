#pragma once

#include "engine/core/Reflect.h"
#include "src/util/TimeFormatter.h"

// The game's tuning records, held by the settings assets. The game settings are empty for now: their
// fields arrive with the features that read them.
struct BaseGameSettings {
    void Reflect(engine::Reflector&) {}
};

struct GameSettings : BaseGameSettings {};

struct BaseArtSettings {
    TimeFormatter timeFormat;
    void Reflect(engine::Reflector& r) { r.Field("timeFormat", timeFormat); }
};

struct ArtSettings : BaseArtSettings {};
