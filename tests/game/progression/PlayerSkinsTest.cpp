/*
 * Checks a skins controller over two skins built in code: which are available, what stats they
 * give, and how the selection survives saving and loading. Make derives the numbers of a skin from
 * its index, so an expected value also tells which skin it was read from. The upgrades and the
 * unlock are assets that the tests change directly, and the controller's answers must follow them.
 * Selecting a skin needs save data first, from CreateNewSaveData or LoadSaveDataWrapper, and
 * OnEnable drops it again.
 */
#include <gtest/gtest.h>

#include "src/game/progression/PlayerSkinsController.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using progressiontest::MakeAsset;
using progressiontest::Stored;

class PlayerSkinsTest : public ::testing::Test {
protected:
    // The five values climb by one from the default, so a bought level is easy to recognise: a
    // default of 2.5 gives 3.5 at level 0 and 7.5 at level 4.
    Upgrade* MakeUpgrade(const std::string& name, float defaultValue) {
        return MakeAsset<Upgrade>(h, name + ".json", [&](Upgrade& u) {
            u.nameInternal = name;
            u.defaultValue = defaultValue;
            u.values = {defaultValue + 1, defaultValue + 2, defaultValue + 3, defaultValue + 4,
                        defaultValue + 5};
        });
    }
    // Skin 0 is always available, skin 1 comes with `unlock`.
    PlayerSkinsController* Make() {
        // Kept in the fixture so that a test can unlock skin 1 after the controller has been
        // built.
        unlock = MakeAsset<Unlockable>(h, "ship.json", [](Unlockable& u) { u.isShipUnlock = true; });
        return MakeAsset<PlayerSkinsController>(h, "skins.json", [&](PlayerSkinsController& c) {
            for (int k = 0; k < 2; ++k) {
                PlayerSkin skin;
                const std::string n = std::to_string(k);
                skin.attackSpeed = MakeUpgrade("speed" + n, 0.5f + float(k));
                skin.bulletDamage = MakeUpgrade("damage" + n, 10 + float(k));
                skin.extraLives = MakeUpgrade("lives" + n, 2.5f + float(k));
                skin.shipTemplate.SetPath("templates/ship" + n + ".json");
                // One pattern level for skin 0 and two for skin 1, so the size alone identifies
                // the skin.
                skin.firePattern.resize(size_t(k + 1));
                PowerUpData own;
                own.isUnique = true;
                own.powerUpType = PowerUpType(k + 4);
                skin.powerUpThatCanDrop.push_back(own);
                if (k == 1) skin.unlock = unlock;
                c.playerSkins.push_back(skin);
            }
        });
    }

    engine::testing::FrameHarness h;
    engine::testing::LogCapture log;
    Unlockable* unlock = nullptr;
};

TEST_F(PlayerSkinsTest, ASkinWithoutAnUnlockIsAlwaysAvailable) {
    PlayerSkinsController* c = Make();
    EXPECT_TRUE(c->GetSkin(0)->IsUnlocked());
    EXPECT_FALSE(c->GetSkin(1)->IsUnlocked());
    unlock->SetUnlocked(true);
    EXPECT_TRUE(c->GetSkin(1)->IsUnlocked());
    EXPECT_EQ(c->GetSkinIndexFromUnlockable(unlock), 1);
    Unlockable other;
    EXPECT_EQ(c->GetSkinIndexFromUnlockable(&other), -1);
    EXPECT_EQ(c->GetSkinIndexFromUnlockable(nullptr), -1);
}

TEST_F(PlayerSkinsTest, StatsComeFromTheSkinsUpgrades) {
    PlayerSkinsController* c = Make();
    EXPECT_FLOAT_EQ(c->GetShipAttackSpeed(1), 1.5f);
    EXPECT_FLOAT_EQ(c->GetShipBulletDamage(1), 11);
    // A half goes to the even neighbour, so 2.5 falls while 3.5 rises. Rounding halves up would
    // give 4 here instead of 3.
    EXPECT_EQ(c->GetExtraLives(0), 3) << "2.5 rounds to 2, plus 1";
    EXPECT_EQ(c->GetExtraLives(1), 5) << "3.5 rounds to 4, plus 1";
    c->GetSkin(0)->extraLives->Initialize(0);  // bought once: 3.5
    EXPECT_EQ(c->GetExtraLives(0), 5);
    EXPECT_EQ(c->GetFirePattern(1).size(), 2u);
    ASSERT_EQ(c->GetDroppablePowerUps(1).size(), 1u);
    EXPECT_EQ(c->GetDroppablePowerUps(1)[0].powerUpType, PowerUpType::Piercing);
    // The menu order is damage, speed, lives, which is not the order in which Make creates them.
    const std::vector<Upgrade*> menu = c->GetUpgrades(1);
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0]->nameInternal, "damage1");
    EXPECT_EQ(menu[1]->nameInternal, "speed1");
    EXPECT_EQ(menu[2]->nameInternal, "lives1");
    // A skin that does not exist has no stats rather than someone else's.
    EXPECT_EQ(c->GetShipBulletDamage(7), 0.0f);
    EXPECT_TRUE(c->GetFirePattern(-1).empty());
    EXPECT_TRUE(c->GetUpgrades(2).empty());
}

TEST_F(PlayerSkinsTest, SaveDataHoldsTheSelectionAndARecordPerSkin) {
    PlayerSkinsController* c = Make();
    EXPECT_EQ(c->SaveDataKey(), "PlayerSkins");
    EXPECT_EQ(c->SaveDataVersion(), 0);
    c->CreateNewSaveData();
    const std::string record = R"({"attackSpeedLevel":0,"bulletDamageLevel":0,"healthUpgradeLevel":0})";
    EXPECT_EQ(c->GetSaveData(), R"({"currentSkin":0,"upgradeLevel":[)" + record + "," + record + "]}");
    EXPECT_TRUE(c->SetCurrentSkin(1));
    EXPECT_EQ(c->CurrentSkin(), 1);
    EXPECT_EQ(c->SelectedSkin().Path(), "templates/ship1.json");

    // One record for two skins: loading accepts the short list, and the next save writes it back
    // without adding a second record.
    c->LoadSaveDataWrapper(Stored(R"({"currentSkin":1,"upgradeLevel":[)" + record + "]}"));
    EXPECT_EQ(c->CurrentSkin(), 1);
    EXPECT_EQ(c->GetSaveData(), R"({"currentSkin":1,"upgradeLevel":[)" + record + "]}");
}

TEST_F(PlayerSkinsTest, ASelectionOutsideTheSkinsFallsBackToTheFirst) {
    PlayerSkinsController* c = Make();
    // With two skins the valid indices are 0 and 1, so 2 is the first past the end and -1 lies
    // below the range.
    for (const char* stored :
         {R"({"currentSkin":2,"upgradeLevel":[]})", R"({"currentSkin":-1,"upgradeLevel":[]})"}) {
        c->LoadSaveDataWrapper(Stored(stored));
        EXPECT_EQ(c->CurrentSkin(), 0) << stored;
        EXPECT_EQ(c->State()->currentSkin, 0) << "the stored index is mended too";
    }
    EXPECT_FALSE(c->SetCurrentSkin(2));
    // Enabling drops the loaded state. Index 1 below is within the range, so its refusal comes
    // from the missing state and not from the range check.
    c->OnEnable();
    EXPECT_FALSE(c->SetCurrentSkin(1)) << "nothing loaded to select in";
    EXPECT_EQ(c->State(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "There is no skin 2"));
    EXPECT_EQ(c->CurrentSkin(), 0);
}

}  // namespace
