// The project's physics settings file: layer names and the collision matrix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/FrameHarness.h"

using namespace engine;

namespace {

// Feeds the text through the JSON reader and then the settings parser, so a case needs no file on
// disk.
PhysicsSettings ParseText(const std::string& text) {
    return PhysicsSettings::Parse(AssetDatabase::ParseText(text, "physics.json"), "physics.json");
}

TEST(PhysicsSettingsTest, NamesLayersAndBuildsASymmetricMatrix) {
    // Layer keys are numbers written as strings, while the ignore pairs refer to layers by name,
    // both those defined here and built-in ones.
    const PhysicsSettings s = ParseText(R"({
        "layers": { "8": "Player", "9": "Enemy", "2": "NoRays" },
        "ignore": [ ["Player", "Enemy"], ["Enemy", "Enemy"], ["Default", "UI"] ],
        "gravity": [0, 0, -3], "queriesHitTriggers": false })");
    // The single Player/Enemy pair has to clear both (8, 9) and (9, 8); a pair naming one layer
    // twice clears its diagonal cell.
    EXPECT_FALSE(s.LayersCollide(8, 9));
    EXPECT_FALSE(s.LayersCollide(9, 8));
    EXPECT_FALSE(s.LayersCollide(9, 9));
    EXPECT_FALSE(s.LayersCollide(0, 5));  // built-in names resolve too
    // Pairs that are not listed still collide, so Player meets itself although Enemy does not.
    EXPECT_TRUE(s.LayersCollide(8, 8));
    EXPECT_TRUE(s.LayersCollide(0, 9));
    EXPECT_EQ(s.gravity, Vector3(0, 0, -3));
    EXPECT_FALSE(s.queriesHitTriggers);

    s.ApplyLayerNames();
    EXPECT_EQ(Layers::NameToLayer("Enemy"), 9);
    EXPECT_EQ(Layers::LayerToName(2), "NoRays");         // renamed
    EXPECT_EQ(Layers::LayerToName(1), "TransparentFX");  // kept
    // ApplyLayerNames writes to the static Layers table, which outlives this test; without the
    // reset later tests would see these names.
    Layers::Reset();
}

// Each case holds one mistake and the path the error must carry: ignore[0][1] is the second name
// of the first pair, while ignore[0] is the pair itself when its length is wrong.
TEST(PhysicsSettingsTest, BrokenDocumentsNameTheFieldAtFault) {
    struct Case {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({ "layer": {} })", "layer"},
        {R"({ "layers": { "32": "Far" } })", "layers.32"},
        {R"({ "layers": { "x": "Bad" } })", "layers.x"},
        {R"({ "layers": { "8": "" } })", "layers.8"},
        {R"({ "layers": { "8": "UI" } })", "layers"},  // a second "UI"
        {R"({ "ignore": [ ["Default", "Nope"] ] })", "ignore[0][1]"},
        {R"({ "ignore": [ ["Default"] ] })", "ignore[0]"},
        {R"({ "gravity": [0, 1] })", "gravity"},
        {R"({ "queriesHitTriggers": 1 })", "queriesHitTriggers"},
    };
    for (const Case& c : cases) {
        try {
            ParseText(c.text);
            // Non-fatal, so the remaining cases still run after one document is wrongly accepted.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.Path(), c.path) << e.what();
        }
    }
}

TEST(PhysicsSettingsTest, ProjectFileLoadsIntoTheWorldOfAnEngine) {
    // The game's own file: its names exist and its matrix reaches the world.
    engine::testing::FrameHarness h(PS_ASSETS_DIR);
    auto* world = h.GetEngine().GetModule<PhysicsWorld>();
    ASSERT_NE(world, nullptr);
    const int player = Layers::NameToLayer("Player");
    const int shot = Layers::NameToLayer("PlayerProjectile");
    const int enemy = Layers::NameToLayer("Enemy");
    const int enemyShot = Layers::NameToLayer("EnemyProjectile");
    // Stops here if a name is missing, before a negative number is used as a layer index.
    ASSERT_GE(player, 0);
    ASSERT_GE(shot, 0);
    EXPECT_TRUE(world->GetIgnoreLayerCollision(player, shot));
    EXPECT_TRUE(world->GetIgnoreLayerCollision(enemy, enemyShot));
    EXPECT_FALSE(world->GetIgnoreLayerCollision(enemy, shot));
    EXPECT_FALSE(world->GetIgnoreLayerCollision(player, enemyShot));
    Layers::Reset();
}

TEST(PhysicsSettingsTest, BrokenProjectFileIsLoggedAndTheDefaultsStay) {
    const std::string dir = ::testing::TempDir() + "/physics_broken";
    std::filesystem::create_directories(dir);
    { std::ofstream(dir + "/physics.json") << R"({ "layers": { "40": "X" } })"; }
    // Has to exist before the harness, because the error is logged while the engine starts up and
    // loads the file.
    engine::testing::LogCapture logs;
    engine::testing::FrameHarness h(dir);
    EXPECT_TRUE(logs.Contains(LogType::Error, "layers.40"));
    EXPECT_FALSE(h.GetEngine().GetModule<PhysicsWorld>()->GetIgnoreLayerCollision(0, 0));
}

}  // namespace
