/*
 * Checks the real data files against each other, then flies one scene to see that the chosen skin
 * arrives on the ship. The catalogue tests load the skins, upgrades, unlockables and levels
 * through one engine and follow the references between them in both directions, so an entry that
 * is missing or left over on either side shows up. The last test selects a skin and sets upgrade
 * levels before loading the scene, because the ship is expected to take its damage, fire rate,
 * lives and model from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneManager.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/core/Core.h"
#include "src/game/player/PlayerController.h"
#include "src/game/player/PlayerShip.h"
#include "src/game/progression/LevelProgression.h"
#include "src/game/progression/PlayerSkinsController.h"
#include "src/game/progression/UnlockableController.h"
#include "src/game/progression/UpgradeController.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/FrameHarness.h"

namespace {

// The game's own catalogue: skins, their upgrades, the unlockables and the levels agree with each other
// and with the scenes of the build.
class ProgressionContentTest : public ::testing::Test {
protected:
    ProgressionContentTest() {
        auto& assets = h.GetEngine().Assets();
        skins = assets.Load<PlayerSkinsController>("data/skins.json");
        upgrades = assets.Load<UpgradeController>("data/upgrade_controller.json");
        unlocks = assets.Load<UnlockableController>("data/unlockables.json");
        levels = assets.Load<LevelProgression>("data/levels.json");
    }

    // The harness reads the game's asset folder, so an edit to the data files alone can make these
    // tests fail.
    engine::testing::FrameHarness h{PS_ASSETS_DIR};
    PlayerSkinsController* skins = nullptr;
    UpgradeController* upgrades = nullptr;
    UnlockableController* unlocks = nullptr;
    LevelProgression* levels = nullptr;
};

TEST_F(ProgressionContentTest, EverySkinHasItsOwnModelPatternAndFiveStepUpgrades) {
    ASSERT_NE(skins, nullptr);
    ASSERT_GE(skins->playerSkins.size(), 3u);
    EXPECT_TRUE(skins->GetSkin(0)->IsUnlocked()) << "the first ship is always available";
    // Both sets live across the whole loop, so a model path or an upgrade name shared by two skins
    // fails at the second skin, where insert reports that nothing was added.
    std::set<std::string> models, names;
    for (size_t k = 0; k < skins->playerSkins.size(); ++k) {
        SCOPED_TRACE("skin " + std::to_string(k));
        const PlayerSkin& skin = skins->playerSkins[k];
        EXPECT_TRUE(models.insert(skin.shipTemplate.Path()).second) << "a model of its own";
        PlayerShip* model = skin.shipTemplate.Instantiate();
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->Sockets().empty());
        EXPECT_FALSE(skin.firePattern.empty());
        for (const PowerUpLevel& level : skin.firePattern)
            EXPECT_FALSE(level.directions.empty());
        for (Upgrade* u : skins->GetUpgrades(int32_t(k))) {
            SCOPED_TRACE(u->nameInternal);
            EXPECT_TRUE(names.insert(u->nameInternal).second) << "unique name";
            // Compares addresses, not names: the controller has to list the very asset the skin
            // reads its values from. With a second asset of the same name, a stored level could go
            // to the copy while the skin's own upgrade stayed unbought.
            EXPECT_EQ(upgrades->Find(u->nameInternal), u) << "saved by the upgrade controller";
            ASSERT_EQ(u->costs.size(), size_t(Upgrade::UPGRADE_LEVELS));
            ASSERT_EQ(u->values.size(), size_t(Upgrade::UPGRADE_LEVELS));
            EXPECT_GT(u->costs.front(), 0);
            // Equal neighbours pass too. Together with the check on the first cost this means
            // prices are positive and do not fall from one level to the next, as in 10, 10, 20.
            EXPECT_TRUE(std::is_sorted(u->costs.begin(), u->costs.end()));
            EXPECT_FALSE(u->title.empty());
        }
        EXPECT_EQ(skins->GetUpgrades(int32_t(k)).size(), 3u);
        // An empty reference is valid and marks a skin that needs no unlock, as skin 0 must be.
        if (const Unlockable* unlock = skin.unlock.Get()) {
            EXPECT_TRUE(unlock->isShipUnlock);
            EXPECT_EQ(unlocks->Find(unlock->nameInternal), unlock) << "in the unlock catalogue";
        }
    }
    // The loop has looked up each skin upgrade in the controller and names holds no duplicates, so
    // equal counts leave no room for an extra entry. Three skins with three upgrades give 9 on
    // both sides.
    EXPECT_EQ(upgrades->upgrades.size(), names.size()) << "no upgrade that no skin has";
}

TEST_F(ProgressionContentTest, UnlockablesAreUniqueAndEveryShipUnlockHasItsSkin) {
    ASSERT_GE(unlocks->unlockables.size(), 3u);
    std::set<std::string> names;
    for (const auto& ref : unlocks->unlockables) {
        ASSERT_NE(ref.Get(), nullptr);
        EXPECT_TRUE(names.insert(ref->nameInternal).second) << ref->nameInternal;
        if (ref->isShipUnlock) {
            // An index of -1 would mean that no skin uses this unlock, and 0 is the first ship,
            // which has to be available without one.
            EXPECT_GE(skins->GetSkinIndexFromUnlockable(ref.Get()), 1) << ref->nameInternal;
        }
    }
}

TEST_F(ProgressionContentTest, EveryLevelPointsAtItsSceneInTheBuild) {
    auto& scenes = h.GetEngine().Scenes();
    // The build list comes first, since BuildIndexOf is compared with the indices stored in the
    // level data.
    scenes.LoadBuildList();
    // Random, final and world levels are gathered in one copy, so the same scene check covers the
    // three sources.
    std::vector<LevelProgression::Level> all = levels->randomLevels;
    all.insert(all.end(), levels->finalLevels.begin(), levels->finalLevels.end());
    for (const auto& world : levels->worlds) {
        EXPECT_FALSE(world.levels.empty());
        all.insert(all.end(), world.levels.begin(), world.levels.end());
    }
    EXPECT_FALSE(levels->randomLevels.empty());
    EXPECT_FALSE(levels->finalLevels.empty());
    EXPECT_GT(levels->randomWorldsLenght, 0);
    for (const auto& level : all) {
        EXPECT_EQ(scenes.BuildIndexOf(level.level), level.buildIndex) << level.level;
        EXPECT_GT(level.buildIndex, 0) << "never the boot scene";
    }
}

// The selected skin and its bought upgrades are what the test level's ship flies with.
TEST(SkinOnTheShipTest, TheSelectedSkinsModelPatternAndUpgradeValuesReachTheShip) {
    // The resolver and the preferences are shared by the whole process, so they are set before the
    // engine starts and taken back after it. The inner block ends the harness first, while the
    // local preferences object still exists.
    UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
    engine::PlayerPreferences preferences;
    engine::PlayerPreferences::SetShared(&preferences);
    {
        engine::testing::FrameHarness app(PS_ASSETS_DIR);
        auto& assets = app.GetEngine().Assets();
        auto* skins = assets.Load<PlayerSkinsController>("data/skins.json");
        skins->CreateNewSaveData();  // a state of its own: the scene's registration leaves it as it is
        ASSERT_TRUE(skins->SetCurrentSkin(1));
        const PlayerSkin& skin = *skins->GetSkin(1);
        // Level 2 selects values[2] and level 0 selects values[0]. Attack speed is left unbought,
        // so its default value has to come through.
        skin.bulletDamage->Initialize(2);
        skin.extraLives->Initialize(0);
        app.GetEngine().Scenes().LoadBuildList();
        app.GetEngine().Scenes().LoadScene("test_level");
        app.Step(3);

        PlayerController* ship = PlayerController::i.Get();
        ASSERT_NE(ship, nullptr);
        EXPECT_FLOAT_EQ(ship->shootingPattern.damage, skin.bulletDamage->values[2]);
        EXPECT_FLOAT_EQ(ship->shootingPattern.attackRate, skin.attackSpeed->defaultValue);
        EXPECT_EQ(ship->livesLeft, skins->GetExtraLives(1));
        // The cast cuts off a fraction where GetExtraLives rounds, so this check suits whole
        // values in the data: a first value of 3 gives 4 lives.
        EXPECT_EQ(ship->livesLeft, int(skin.extraLives->values[0]) + 1);
        EXPECT_EQ(ship->shootingPattern.LevelCount(), int(skin.firePattern.size()));
        ASSERT_NE(ship->ship.Get(), nullptr);
        EXPECT_EQ(ship->ship->Sockets().size(), 2u) << "the twin-gun model of this skin";
        app.GetEngine().Quit();
    }
    engine::PlayerPreferences::SetShared(nullptr);
    UnbiasedTime::SetDefaultResolver(nullptr);
}

}  // namespace
