/*
 * Checks buying upgrades and storing their levels. A level of -1 means nothing is bought and gives
 * the default value, while levels 0 to 4 index the value list, and the price is the cost of the
 * next level. A purchase takes coins from the wallet in the scene and stores the new balance at
 * once. The controller saves levels by name, reading them from the upgrades at the time of saving,
 * and on loading it hands them back.
 */
#include <gtest/gtest.h>

#include "engine/platform/PlayerPreferences.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/progression/UpgradeController.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using progressiontest::MakeAsset;
using progressiontest::Stored;

class UpgradeTest : public ::testing::Test {
protected:
    UpgradeTest() {
        // The preferences are shared before the wallet is added, because purchases store the
        // balance there. TryUpgrade takes no wallet, so the component added here is the one it has
        // to find.
        engine::PlayerPreferences::SetShared(&preferences);
        wallet = h.Add<CurrencyController>("Currency");
    }
    ~UpgradeTest() override { engine::PlayerPreferences::SetShared(nullptr); }

    Upgrade* MakeUpgrade(const std::string& name) {
        return MakeAsset<Upgrade>(h, "upgrades/" + name + ".json", [&](Upgrade& u) {
            u.nameInternal = name;
            // Each cost doubles the one before, 310 in total, so a price or a balance shows which
            // level was bought.
            u.costs = {10, 20, 40, 80, 160};
            u.values = {1.5f, 2, 2.5f, 3, 4};
            u.defaultValue = 1;
        });
    }
    // The list order becomes the order of the names in new save data.
    UpgradeController* MakeController(std::vector<Upgrade*> list) {
        return MakeAsset<UpgradeController>(h, "upgrade_controller.json", [&](UpgradeController& c) {
            for (Upgrade* u : list)
                c.upgrades.emplace_back(u);
        });
    }

    // Declared before the harness and so destroyed after it.
    engine::PlayerPreferences preferences;
    engine::testing::FrameHarness h;
    engine::testing::LogCapture log;
    CurrencyController* wallet = nullptr;
};

TEST_F(UpgradeTest, AFreshUpgradeHasNothingBought) {
    Upgrade* u = MakeUpgrade("a");
    EXPECT_EQ(u->Level(), -1);
    EXPECT_EQ(u->Value(), 1.0f);
    EXPECT_EQ(u->Price(), 10);
    EXPECT_FALSE(u->IsMaxed());
}

TEST_F(UpgradeTest, APurchaseNeedsThePriceAndTakesItFromTheStoredWallet) {
    Upgrade* u = MakeUpgrade("a");
    // One coin short of the first price of 10. The refusal must leave the level, the wallet and
    // the stored balance as they were.
    wallet->currency = 9;
    EXPECT_FALSE(u->CanUpgrade());
    EXPECT_FALSE(u->TryUpgrade());
    EXPECT_EQ(u->Level(), -1);
    EXPECT_EQ(wallet->currency, 9);
    EXPECT_FALSE(preferences.HasKey("Currency")) << "a refused purchase stores nothing";

    wallet->currency = 10;
    EXPECT_TRUE(u->CanUpgrade());
    EXPECT_TRUE(u->TryUpgrade());
    EXPECT_EQ(wallet->currency, 0);
    // The fallback of -1 tells a stored balance of 0 from a missing key.
    EXPECT_EQ(preferences.GetInt("Currency", -1), 0);
    EXPECT_EQ(u->Level(), 0);
    EXPECT_EQ(u->Value(), 1.5f);
    EXPECT_EQ(u->Price(), 20);
}

TEST_F(UpgradeTest, FivePurchasesMaxTheUpgrade) {
    Upgrade* u = MakeUpgrade("a");
    // The five prices take 310 of the 1310 coins. The 1000 left over show that the sixth attempt
    // fails because of the level and not the money.
    wallet->currency = 10 + 20 + 40 + 80 + 160 + 1000;
    std::vector<float> values;
    for (int k = 0; k < Upgrade::UPGRADE_LEVELS; ++k) {
        ASSERT_TRUE(u->TryUpgrade()) << k;
        values.push_back(u->Value());
    }
    EXPECT_EQ(values, (std::vector<float>{1.5f, 2, 2.5f, 3, 4}));
    EXPECT_EQ(u->Level(), 4);
    EXPECT_TRUE(u->IsMaxed());
    EXPECT_FALSE(u->CanUpgrade()) << "whatever the coins";
    EXPECT_FALSE(u->TryUpgrade());
    EXPECT_EQ(u->Level(), 4);
    EXPECT_EQ(wallet->currency, 1000);
    EXPECT_EQ(u->Price(), 0) << "nothing left to buy";
}

TEST_F(UpgradeTest, LoadingTheAssetStartsItUnbought) {
    Upgrade* u = MakeUpgrade("a");
    // Sets a level directly, without a purchase, so that there is something for OnEnable to reset.
    u->Initialize(3);
    u->OnEnable();
    EXPECT_EQ(u->Level(), -1);
}

TEST_F(UpgradeTest, NewSaveDataListsEveryUpgradeWithItsLevelInOrder) {
    Upgrade* b = MakeUpgrade("b");
    Upgrade* a = MakeUpgrade("a");
    b->Initialize(1);
    // The list names b before a, so the saved text shows list order and not alphabetical order.
    // The level b already has is recorded, not reset.
    UpgradeController* c = MakeController({b, a});
    EXPECT_EQ(c->SaveDataKey(), "Upgrade");
    EXPECT_EQ(c->SaveDataVersion(), 0);
    c->CreateNewSaveData();
    EXPECT_EQ(c->GetSaveData(), R"({"b":1,"a":-1})");
    // A purchase reaches the next save without marking anything.
    wallet->currency = 100;
    ASSERT_TRUE(a->TryUpgrade());
    EXPECT_EQ(c->GetSaveData(), R"({"b":1,"a":0})");
}

TEST_F(UpgradeTest, LoadingGivesStoredLevelsAndAddsTheUpgradesItLacks) {
    Upgrade* a = MakeUpgrade("a");
    Upgrade* b = MakeUpgrade("b");
    UpgradeController* c = MakeController({a, b});
    // The data has a name that no upgrade uses and lacks b, as after a change of the catalogue.
    c->LoadSaveDataWrapper(Stored(R"({"gone":3,"a":2})"));
    EXPECT_EQ(a->Level(), 2);
    EXPECT_EQ(b->Level(), -1);
    // The unknown name stays, untouched, and the new upgrade is added with its level.
    EXPECT_EQ(c->GetSaveData(), R"({"gone":3,"a":2,"b":-1})");
}

TEST_F(UpgradeTest, StoredLevelsOutsideTheStepsAreClamped) {
    Upgrade* a = MakeUpgrade("a");
    Upgrade* b = MakeUpgrade("b");
    UpgradeController* c = MakeController({a, b});
    // Level 9 becomes 4, the last index of the value list, and -7 becomes -1, nothing bought. The
    // next save writes the corrected levels.
    c->LoadSaveDataWrapper(Stored(R"({"a":9,"b":-7})"));
    EXPECT_EQ(a->Level(), 4);
    EXPECT_TRUE(a->IsMaxed());
    EXPECT_EQ(a->Value(), 4.0f);
    EXPECT_EQ(b->Level(), -1);
    EXPECT_EQ(b->Price(), 10);
    EXPECT_EQ(c->GetSaveData(), R"({"a":4,"b":-1})");
}

TEST_F(UpgradeTest, TwoUpgradesOfOneNameAreReportedAndListedOnce) {
    Upgrade* a = MakeUpgrade("a");
    // The twin has its own path but the same name, and levels are stored by name, so the save can
    // hold just one entry for the two.
    Upgrade* twin = MakeAsset<Upgrade>(h, "upgrades/twin.json", [](Upgrade& u) { u.nameInternal = "a"; });
    UpgradeController* c = MakeController({a, twin});
    c->CreateNewSaveData();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Two upgrades are named 'a'"));
    EXPECT_EQ(c->GetSaveData(), R"({"a":-1})");
}

}  // namespace
