/*
 * Checks that purchases, wins and unlocks are on disk as soon as the call returns. The fixture
 * starts the core with its save manager, then the progression assets and a wallet of 100, all
 * writing to one preference file. A test makes one change and calls ReadBack(), which opens that
 * file separately, so values held only in memory do not count. No frame is stepped and the core is
 * not shut down before reading, because either might save on its own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/content/AssetDatabase.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/core/Core.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/progression/LevelProgression.h"
#include "src/game/progression/UnlockableController.h"
#include "src/game/progression/UpgradeController.h"
#include "src/persistence/SaveGameManager.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using progressiontest::MakeAsset;

// A running framework whose encrypted store (unencrypted here, so no key material is needed) and the
// wallet share one preference file in a fresh folder; what a crash would leave is read back from that
// file by a second store, while the first one still runs.
class PersistAtOnceTest : public ::testing::Test {
protected:
    PersistAtOnceTest() {
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        // The process id and test name give each test its own folder, even when runs overlap.
        // Anything left there by an earlier run is removed before the file is opened.
        dir = std::filesystem::temp_directory_path() /
              ("progression_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        prefs.Open((dir / "prefs.sqlite").string());
        engine::PlayerPreferences::SetShared(&prefs);
        // The factory is static and is in force only while the Core is created and added. It is
        // cleared before Initialize(), so no later Core picks up this fixture's preferences.
        Core::SetSaveManagerFactory([this] {
            auto m = std::make_unique<SaveGameManager>();
            m->secure.encrypted = false;
            m->SetPreferences(&prefs);
            return m;
        });
        core = static_cast<Core*>(h.GetEngine().Assets().Add("core.json", std::make_unique<Core>()));
        Core::SetSaveManagerFactory({});
        core->Initialize();

        upgrade = MakeAsset<Upgrade>(h, "upgrade.json", [](Upgrade& u) {
            u.nameInternal = "speed";
            u.costs = {30, 60, 90, 120, 150};
        });
        upgrades = MakeAsset<UpgradeController>(
            h, "upgrades.json", [&](UpgradeController& c) { c.upgrades.emplace_back(upgrade); });
        levels = MakeAsset<LevelProgression>(h, "levels.json", [](LevelProgression& p) {
            p.worlds.push_back({engine::Color::White(), {{"a", 1}, {"b", 2}}});
        });
        unlockable = MakeAsset<Unlockable>(h, "ship.json", [](Unlockable& u) { u.nameInternal = "ship"; });
        unlocks = MakeAsset<UnlockableController>(h, "unlocks.json", [&](UnlockableController& c) {
            c.unlockables.emplace_back(unlockable);
            c.unlockProgressionPerVictory = 1;
        });
        // These follow core->Initialize(), so the save manager is already running when the assets
        // initialise.
        upgrades->Initialize();
        levels->Initialize();
        unlocks->Initialize();
        wallet = h.Add<CurrencyController>("Currency");
        wallet->currency = 100;
    }
    ~PersistAtOnceTest() override {
        // The core shuts down first, while the preferences and the folder still exist. The static
        // pointers are cleared next, because prefs is a member and is about to go.
        core->Shutdown();
        engine::PlayerPreferences::SetShared(nullptr);
        UnbiasedTime::SetDefaultResolver(nullptr);
        engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(dir);
    }

    // What the file holds now, as a fresh start would read it.
    struct OnDisk {
        // -1 means that no wallet amount was ever written, and an empty optional means the same
        // for a saved section. Both differ from a stored zero.
        int wallet = -1;
        std::optional<std::string> upgrades, levels, unlocks;
    };
    OnDisk ReadBack() {
        engine::PlayerPreferences file((dir / "prefs.sqlite").string());
        SaveGameManager reader;
        // Must match the writer's setting, or the stored data could not be read.
        reader.secure.encrypted = false;
        reader.SetPreferences(&file);
        reader.CreateOrLoadSaveData(false);
        auto text = [&](const char* key) -> std::optional<std::string> {
            auto envelope = reader.StoredEnvelope(key);
            return envelope ? envelope->data : std::nullopt;
        };
        return {file.GetInt("Currency", -1), text("Upgrade"), text("LevelProgression"), text("Unlockables")};
    }

    std::filesystem::path dir;
    // Declared before the harness and so destroyed after it, since the save manager was given its
    // address.
    engine::PlayerPreferences prefs;
    engine::testing::FrameHarness h;
    engine::testing::LogCapture log;
    Core* core = nullptr;
    Upgrade* upgrade = nullptr;
    UpgradeController* upgrades = nullptr;
    LevelProgression* levels = nullptr;
    Unlockable* unlockable = nullptr;
    UnlockableController* unlocks = nullptr;
    CurrencyController* wallet = nullptr;
};

TEST_F(PersistAtOnceTest, APurchaseReachesTheFileWithItsPayment) {
    ASSERT_TRUE(upgrade->TryUpgrade());
    const OnDisk disk = ReadBack();
    // The first upgrade costs 30, so 100 - 30 = 70. The first bought step is stored as 0, not 1.
    EXPECT_EQ(disk.wallet, 70);
    EXPECT_EQ(disk.upgrades, R"({"speed":0})");
}

TEST_F(PersistAtOnceTest, ARefusedPurchaseWritesNothing) {
    // Ten is less than the first cost of 30. The changed amount must not reach the file either, so
    // the wallet still reads as never written.
    wallet->currency = 10;
    ASSERT_FALSE(upgrade->TryUpgrade());
    const OnDisk disk = ReadBack();
    EXPECT_EQ(disk.wallet, -1);
    EXPECT_EQ(disk.upgrades, std::nullopt);
}

TEST_F(PersistAtOnceTest, AWonLevelAndAnUnlockReachTheFileAtOnce) {
    CurrencyController::SaveCurrency();  // as the win does first
    levels->Progress();
    OnDisk disk = ReadBack();
    EXPECT_EQ(disk.wallet, 100);
    EXPECT_EQ(disk.levels, R"({"world":0,"level":1,"levelsCompleted":1})");
    // One victory adds the full 1 that an unlock needs, so the ship is unlocked and the stored
    // progression is back at 0.
    ASSERT_TRUE(unlocks->Progress());
    disk = ReadBack();
    EXPECT_EQ(disk.unlocks, R"({"unlocks":["ship"],"unlockProgression":0.0})");
}

TEST_F(PersistAtOnceTest, WhileSavingIsOffNothingIsWrittenAndTheNextSaveCatchesUp) {
    core->save->SetEnableSaveGame(false);
    // The purchase itself succeeds in memory while saving is off. The explicit SaveGame() later
    // must therefore write the upgrade and the reduced wallet, though nothing has changed since.
    ASSERT_TRUE(upgrade->TryUpgrade());
    EXPECT_EQ(ReadBack().upgrades, std::nullopt);
    core->save->SetEnableSaveGame(true);
    ASSERT_TRUE(core->save->SaveGame());
    EXPECT_EQ(ReadBack().upgrades, R"({"speed":0})");
    EXPECT_EQ(ReadBack().wallet, 70);
}

}  // namespace
