#pragma once
// Gives a level's planet its world's colours: a PaletteCycler (on its own object unless set) is handed a
// few palettes made from the planet's own colour leaning towards the world's colour and its neighbouring
// hues, and cycles through them slowly for as long as the planet is shown, returning to the planet's own
// colour once per round. The world is the one the level is played in (LevelProgression::WorldOfLevel),
// and a generated world leans to the colour its level screen shows. The palettes are made after the first
// `cycleInterval`, when the player's progress has long been loaded.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

class LevelProgression;
class PaletteCycler;

class WorldPalette : public engine::Component {
    ENGINE_TYPE(WorldPalette, engine::Component)
public:
    // The catalogue; the one loaded last when unset.
    engine::Ref<LevelProgression> progression;
    engine::Ref<PaletteCycler> cycler;
    // How far each palette moves from the planet's colour towards the world's (0..1).
    float tint = 0.4f;
    // The world hues the palettes lean to spread this many degrees either side of the world's colour.
    float hueSpread = 14;
    // World-coloured palettes besides the planet's own one.
    int32_t variants = 3;
    // Seconds from one blend's start to the next.
    float cycleInterval = 6;

    // The world whose colours the palettes were made from; -1 before they are made.
    int32_t World() const { return world; }
    // Makes the palettes now (also done by the cycle); false without a cycler, a catalogue or a renderer.
    bool BuildPalettes();

    void Reflect(engine::Reflector& r) override;
    void Start() override;

private:
    engine::Routine Cycle();

    int32_t world = -1;
};
