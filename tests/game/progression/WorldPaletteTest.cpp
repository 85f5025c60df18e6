// A level's planet takes its world's colours: palettes lean from the planet's own colour to its world's
// (authored worlds by their colour, generated ones by the colour their level screen shows), the planet
// blends through them in turn and back to its own, and two levels with the same planet in different worlds
// look different.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPreferences.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "src/effects/PaletteCycler.h"
#include "src/game/analytics/CheckForGDPR.h"
#include "src/game/progression/LevelProgression.h"
#include "src/game/progression/WorldPalette.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

// Euclidean distance over red, green and blue only; alpha is ignored. With channels from 0 to 1
// the largest value is about 1.73 (black to white), the scale for the bounds of 0.02, 0.05 and
// 0.45 used below.
float Distance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Builds a bare surface by hand instead of loading a level. The constructor steps no frame, so a
// test can pick the world with PlayIn before the palette component gets its first update. The raw
// pointers refer to objects that live in the harness `h` and its asset database.
class WorldPaletteTest : public ::testing::Test {
protected:
    WorldPaletteTest() {
        levels = h.GetEngine().Assets().Load<LevelProgression>("data/levels.json");
        SceneObject* surface = h.Create("Surface");
        renderer = surface->AddComponent<MeshRenderer>();
        renderer->GetMaterial().color = OWN;
        cycler = surface->AddComponent<PaletteCycler>();
        cycler->includeCamera = false;
        // One second of blending within the two-second interval set below leaves each colour
        // standing for a second. A round of four palettes therefore takes 8 s, which the frame
        // counts of the blend test rely on.
        cycler->cycleLerpTime = 1;
        cycler->affectedRenderers = {renderer};
        palette = surface->AddComponent<WorldPalette>();
        palette->progression = levels;
        palette->cycleInterval = 2;
    }
    // Replaces the whole save state, with `world` as its first field and zeros for the rest. It
    // dereferences `levels` unchecked, so the catalogue must have loaded.
    void PlayIn(int32_t world) {
        levels->SetState(std::make_unique<LevelSaveData>(LevelSaveData{world, 0, 0}));
    }
    const Color OWN{0.3f, 0.5f, 0.9f, 1};
    FrameHarness h{PS_ASSETS_DIR};
    LevelProgression* levels = nullptr;
    MeshRenderer* renderer = nullptr;
    PaletteCycler* cycler = nullptr;
    WorldPalette* palette = nullptr;
};

TEST_F(WorldPaletteTest, EachWorldsPalettesLeanFromThePlanetToThatWorldsColour) {
    ASSERT_NE(levels, nullptr);
    ASSERT_GE(levels->worlds.size(), 2u);
    std::set<std::tuple<int, int, int>> leanings;
    // Only worlds 0 and 1 are known to be authored, by the size check above, so only they are
    // compared with a catalogue colour. The higher numbers, up to 9, also reach past a short
    // catalogue.
    for (int32_t world : {0, 1, 2, 3, 9}) {
        SCOPED_TRACE(world);
        PlayIn(world);
        // Taken before the palettes are built and compared right after: a generated colour that
        // drew from the shared generator would shift each later random draw of the game.
        const RandomGenerator::State shared = Random::GetState();
        ASSERT_TRUE(palette->BuildPalettes());
        EXPECT_EQ(Random::GetState(), shared) << "the game's random draws are left alone";
        EXPECT_EQ(palette->World(), world) << "a scene outside the catalogue is played in the current world";
        const Color worldColour = levels->WorldColor(world);
        if (world < 2) {
            EXPECT_EQ(worldColour, levels->worlds[size_t(world)].solarSystemColor);
        }

        const auto& palettes = cycler->regularPalettes;
        ASSERT_EQ(palettes.size(), 4u);
        EXPECT_EQ(palettes[0].rendererColors, std::vector<Color>{OWN}) << "one round returns to its own look";
        for (size_t k = 1; k < palettes.size(); ++k) {
            ASSERT_EQ(palettes[k].rendererColors.size(), 1u);
            const Color c = palettes[k].rendererColors[0];
            // Leaning means ending up strictly nearer the world's colour than the planet started.
            // The two bounds after it keep the step away from its own colour between 0.02 and
            // 0.45, so a palette that did nothing or one that replaced the planet's look would
            // both fail.
            EXPECT_LT(Distance(c, worldColour), Distance(OWN, worldColour)) << k;
            EXPECT_GT(Distance(c, OWN), 0.02f) << "visible";
            EXPECT_LT(Distance(c, OWN), 0.45f) << "subtle";
        }
        const Color middle = palettes[2].rendererColors[0];
        // Channels are cut to whole steps of 1/255, so worlds whose colours differ by a mere
        // rounding error fall together in the set and the count of five fails.
        leanings.insert({int(middle.r * 255), int(middle.g * 255), int(middle.b * 255)});
    }
    EXPECT_EQ(leanings.size(), 5u) << "every world its own colours";

    // A generated world keeps its colour on every visit.
    PlayIn(3);
    EXPECT_EQ(levels->WorldColor(3), levels->WorldColor(3));
}

TEST_F(WorldPaletteTest, ThePlanetBlendsThroughThePalettesInTurnAndBackToItsOwnColour) {
    PlayIn(1);
    // The first frame starts the components, and palette 0 is the planet's own colour, so nothing
    // has changed visibly yet.
    h.Step();
    EXPECT_EQ(renderer->GetMaterial().color, OWN);
    std::vector<Color> reached;
    Color last = OWN;
    int moving = 0;
    for (int n = 0; n < 60 * 10; ++n) {  // past one round of four
        h.Step();
        const Color c = renderer->GetMaterial().color;
        // Counts the frames in which the colour changed. Four blends of a second give roughly 240
        // such frames; a jump from palette to palette would give only about four, far below the
        // 200 asked for at the end.
        moving += c != last;
        last = c;
        // Each blend ends a second after it starts, a second before the next.
        if (n % 120 == 119 && n >= 119 + 60) reached.push_back(c);
    }
    ASSERT_EQ(cycler->regularPalettes.size(), 4u);
    // The loop samples at n = 239, 359, 479 and 599. Frame 119 is left out by the lower bound, as
    // the first blend has not run by then. The fourth sample thus falls after the wrap back to
    // palette 0.
    ASSERT_GE(reached.size(), 4u);
    EXPECT_EQ(reached[0], cycler->regularPalettes[1].rendererColors[0]);
    EXPECT_EQ(reached[1], cycler->regularPalettes[2].rendererColors[0]);
    EXPECT_EQ(reached[2], cycler->regularPalettes[3].rendererColors[0]);
    EXPECT_EQ(reached[3], OWN);
    EXPECT_GT(moving, 4 * 50) << "it blends, it does not jump";
}

// A level in an app of its own, run until its planet has finished its first blend.
Color PlanetAfterFirstBlend(const std::string& scene, int32_t* world) {
    CheckForGDPR::SetScriptedAnswer(CheckForGDPR::ScriptedAnswer::Decline);
    UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
    PlayerPreferences preferences;
    // The shared preferences point at a local object, so the pointer is cleared again before
    // returning. The inner block destroys the app first, while the preferences still exist.
    PlayerPreferences::SetShared(&preferences);
    Color colour;
    {
        engine::testing::LogCapture log;
        FrameHarness app(PS_ASSETS_DIR);
        app.GetEngine().Scenes().LoadBuildList();
        app.GetEngine().Scenes().LoadScene(scene);
        SceneObject* surface = app.GetEngine().Find("Planet/Surface");
        // A fatal ASSERT cannot be used in a function that returns a value, hence the EXPECT
        // followed by a plain check. Without a surface the caller gets a default colour and its
        // `world` stays untouched.
        EXPECT_NE(surface, nullptr);
        if (surface) {
            app.StepSeconds(6 + 4.2f);
            colour = surface->GetComponent<MeshRenderer>()->GetMaterial().color;
            *world = surface->GetComponent<WorldPalette>()->World();
        }
        app.GetEngine().Quit();
    }
    PlayerPreferences::SetShared(nullptr);
    UnbiasedTime::SetDefaultResolver(nullptr);
    return colour;
}

TEST(WorldPaletteLevelTest, TheSamePlanetLooksDifferentInEachWorldsLevel) {
    FrameHarness h(PS_ASSETS_DIR);
    auto* levels = h.GetEngine().Assets().Load<LevelProgression>("data/levels.json");
    const Color own = h.GetEngine().Assets().Load<Material>("materials/planet.json")->color;
    // Starting at -1 makes a missing surface fail the world checks; a start of 0 would pass for
    // the orbit level.
    int32_t orbitWorld = -1, snakeWorld = -1;
    const Color orbit = PlanetAfterFirstBlend("boss_orbit", &orbitWorld);
    const Color snake = PlanetAfterFirstBlend("boss_snake", &snakeWorld);
    EXPECT_EQ(orbitWorld, 0);
    EXPECT_EQ(snakeWorld, 1) << "a level opened directly is coloured as the world that lists it";
    EXPECT_GT(Distance(orbit, snake), 0.05f);
    // Differing from each other is not enough: each planet must also be nearer its own world's
    // colour than the unchanged material is.
    EXPECT_LT(Distance(orbit, levels->WorldColor(0)), Distance(own, levels->WorldColor(0)));
    EXPECT_LT(Distance(snake, levels->WorldColor(1)), Distance(own, levels->WorldColor(1)));
}

}  // namespace
