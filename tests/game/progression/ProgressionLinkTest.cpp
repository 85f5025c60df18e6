/*
 * Drives the static hooks of ProgressionLink and compares them with the assets behind them. No
 * test installs a hook by hand: creating the assets and giving them save data is enough for the
 * calls to reach them.
 */
#include <gtest/gtest.h>

#include "src/game/progression/LevelProgression.h"
#include "src/game/progression/ProgressionLink.h"
#include "src/game/progression/UnlockableController.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using progressiontest::MakeAsset;

// The match reaches the loaded progression through the link's hooks: a win, a loss and the drops' view of
// the unlocks.
class ProgressionLinkTest : public ::testing::Test {
protected:
    // The hooks are static and outlive a test, so they are cleared on both sides. Otherwise a hook
    // could still point at an asset of a harness that is gone.
    ProgressionLinkTest() { ProgressionLink::Reset(); }
    ~ProgressionLinkTest() override { ProgressionLink::Reset(); }
    engine::testing::FrameHarness h;
};

TEST_F(ProgressionLinkTest, AWinAndALossMoveTheLoadedProgression) {
    LevelProgression* levels = MakeAsset<LevelProgression>(h, "levels.json", [](LevelProgression& p) {
        // One world with two levels, so a single win leaves a next level to move to.
        p.worlds.push_back({engine::Color::White(), {{"a", 1}, {"b", 2}}});
    });
    levels->CreateNewSaveData();
    ASSERT_TRUE(ProgressionLink::progress);
    ProgressionLink::progress();
    EXPECT_EQ(levels->LevelsCompleted(), 1);
    EXPECT_EQ(levels->LastBeatLevel(), 0);
    // Clearing forgets just the last beaten level. The position stays at 1, so the win itself is
    // kept.
    ProgressionLink::clearLastBeatLevel();
    EXPECT_EQ(levels->LastBeatLevel(), -1);
    EXPECT_EQ(levels->LevelId(), 1);
}

TEST_F(ProgressionLinkTest, TheDropsSeeTheUnlocks) {
    auto* rockets = MakeAsset<Unlockable>(h, "rockets.json", [](Unlockable& u) {
        u.nameInternal = "rockets";
        u.powerUpType = PowerUpType::Rocket;
    });
    auto* ship = MakeAsset<Unlockable>(h, "ship.json", [](Unlockable& u) {
        u.nameInternal = "ship";
        u.isShipUnlock = true;
    });
    auto* unlocks = MakeAsset<UnlockableController>(h, "unlocks.json", [&](UnlockableController& c) {
        c.unlockables = {rockets, ship};
        // The first win reaches 0.75 and unlocks nothing. The second reaches 1.5, which unlocks
        // the rockets and carries 0.5 over.
        c.unlockProgressionPerVictory = 0.75f;
    });
    unlocks->CreateNewSaveData();
    EXPECT_FALSE(ProgressionLink::IsUnlocked("rockets"));
    EXPECT_FALSE(ProgressionLink::IsUnlocked("no_such")) << "a name nothing unlocks never drops";
    EXPECT_TRUE(ProgressionLink::IsUnlocked("")) << "no unlock needed";
    EXPECT_EQ(ProgressionLink::lastUnlock(), std::nullopt);

    ASSERT_FALSE(unlocks->Progress());
    ASSERT_TRUE(unlocks->Progress());
    EXPECT_TRUE(ProgressionLink::IsUnlocked("rockets"));
    // The ship is still locked, so the item before it in the list, the rockets, counts as the last
    // unlock.
    const auto last = ProgressionLink::lastUnlock();
    ASSERT_TRUE(last.has_value());
    EXPECT_FALSE(last->isShipUnlock);
    EXPECT_EQ(last->powerUpType, PowerUpType::Rocket);
    EXPECT_FLOAT_EQ(ProgressionLink::unlockProgress(), 0.5f);
}

}  // namespace
