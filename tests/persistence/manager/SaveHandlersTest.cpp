/*
 * Checks how handler assets turn stored envelopes into typed state and back, for XML handlers, a
 * variant with shared state and the game's JSON handler. The XML handlers use the stored version
 * to choose between a plain read and an upgrade; unreadable data is copied to a second key and the
 * handler starts fresh. Their state is written only when dirty, while the JSON handler always
 * counts as dirty. The tests that use Core install a save manager factory before creating it, and
 * shut it down while the preferences and assets are still alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ManagerTestSupport.h"
#include "engine/content/AssetDatabase.h"
#include "src/game/progression/AssetSaveHandler.h"
#include "src/persistence/AssetSaveDataHandlers.h"
#include "src/persistence/SingletonObjectSaveHandler.h"

namespace {

using ::testing::ElementsAre;

// The handler walks against an opened store holding one stored profile envelope.
class HandlerTest : public ManagerTest {
protected:
    void Open(const std::string& data, int32_t storedVersion) { Open(manager, profile, data, storedVersion); }
    // The entry is planted first and the handler registered before opening, so the handler
    // receives the envelope during CreateOrLoadSaveData. The manager passed in must already be
    // configured.
    void Open(SaveGameManager& m, ProfileHandler& handler, const std::string& data, int32_t storedVersion) {
        Persist({{"Profile", EnvelopeText(data, storedVersion)}});
        m.RegisterSaveGameHandler(handler);
        m.CreateOrLoadSaveData(false);
    }
    ProfileHandler profile;
};

// Only data older than the handler is upgraded: 2 read by 3 gives 7 + 100 = 107. Equal data, and
// data newer than the handler, is read directly and keeps level 7.
TEST_F(HandlerTest, StoredDataIsReadByItsVersion) {
    struct Case {
        int32_t stored;
        int32_t handler;
        int32_t level;
        bool upgraded;
    } cases[] = {{2, 3, 107, true}, {3, 3, 7, false}, {3, 2, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " -> " << c.handler);
        prefs.DeleteAll();
        SaveGameManager m;
        Configure(m);
        // This hides the fixture's handler on purpose of scope: each round gets its own state and
        // an upgrade counter that starts at 0.
        ProfileHandler profile;
        profile.version = c.handler;
        Open(m, profile, ProfileData("ada", 7), c.stored);
        ASSERT_NE(profile.State(), nullptr);
        EXPECT_EQ(profile.State()->level, c.level);
        EXPECT_EQ(profile.upgrades, c.upgraded ? 1 : 0);
        EXPECT_EQ(profile.IsDirtySaveData(), c.upgraded) << "an upgrade is written by the next save";
        // The state must be linked to its handler on both paths, also when the object was made by
        // HandleUpgrade.
        EXPECT_EQ(profile.State()->SaveDataHandler(), &profile);
    }
}

TEST_F(HandlerTest, AnUpgradedStateIsWrittenAtTheNextSaveAndAFreshOneOnlyOnceItChanges) {
    Open(ProfileData("ada", 7), 2);
    ASSERT_TRUE(manager.SaveGame());
    // The upgraded level 107 is stored under the handler's version 3, so the next run reads it
    // directly and does not add 100 a second time.
    EXPECT_EQ(PersistedString("Profile"), EnvelopeText(ProfileData("ada", 107), 3));

    ProfileHandler fresh;
    fresh.CreateNewSaveData();
    EXPECT_FALSE(fresh.IsDirtySaveData());
    // Fresh state that nobody has changed yields no text, so it does not replace an entry in the
    // store.
    EXPECT_EQ(fresh.GetSaveData(), std::nullopt);
    fresh.State()->SetDirty();
    EXPECT_TRUE(fresh.IsDirtySaveData());
    EXPECT_EQ(fresh.GetSaveData(), ProfileData("", 0));
}

// The two cases fail in different places: version 1 is below 3 and goes to an upgrade that returns
// null, while version 3 is read directly and cannot be decoded.
TEST_F(HandlerTest, DataThatNeitherReadsNorUpgradesStaysStoredAndTheHandlerStartsFresh) {
    struct Case {
        const char* what;
        std::string data;
        int32_t version;
        bool upgradeFails;
    } cases[] = {{"failed upgrade", ProfileData("ada", 7), 1, true},
                 {"undecodable current data", "bm90IFhNTA==", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs.DeleteAll();
        log.lines.clear();
        SaveGameManager m;
        Configure(m);
        ProfileHandler profile;
        profile.upgradeFails = c.upgradeFails;
        Open(m, profile, c.data, c.version);

        ASSERT_NE(profile.State(), nullptr) << "fresh state, never a missing one";
        EXPECT_EQ(profile.State()->level, 0);
        EXPECT_TRUE(log.Has("Unable to deserialize save data!"));
        // The fresh state is clean, so this save succeeds without touching the original entry, and
        // the copy under the "_unreadable" key is persisted with it.
        ASSERT_TRUE(m.SaveGame());
        EXPECT_EQ(PersistedString("Profile"), EnvelopeText(c.data, c.version)) << "left as it was";
        EXPECT_EQ(PersistedString("Profile_unreadable"), EnvelopeText(c.data, c.version));

        // Even once the fresh state changes and overwrites the key, the copy aside survives.
        profile.State()->SetDirty();
        ASSERT_TRUE(m.SaveGame());
        EXPECT_EQ(PersistedString("Profile_unreadable"), EnvelopeText(c.data, c.version));
    }
}

TEST_F(HandlerTest, AStateThatCannotBeEncodedNeverReplacesTheStoredValue) {
    Open(ProfileData("ada", 7), 3);
    // Stored and handler version are both 3, so loading leaves the handler clean and it has to be
    // marked before a save will ask for its text.
    profile.State()->SetDirty();
    profile.encodingFails = true;
    // The empty string from Serialize is turned into no text at all, which keeps an empty value
    // from being stored over good data.
    EXPECT_EQ(profile.GetSaveData(), std::nullopt);
    EXPECT_FALSE(manager.SaveGame()) << "a save that could not store the handler's data is not made";
    EXPECT_TRUE(profile.IsDirtySaveData());
    EXPECT_EQ(PersistedString("Profile"), EnvelopeText(ProfileData("ada", 7), 3));
    profile.encodingFails = false;
    // The flag survived the failed save, so the same change is written as soon as encoding works
    // again.
    EXPECT_TRUE(manager.SaveGame());
}

TEST_F(HandlerTest, NoEnvelopeOrBlankDataGivesFreshStateAndShutdownDropsIt) {
    // The three inputs are no envelope, an envelope without data, and data made only of
    // whitespace. They are handed over directly, so no store has to be open.
    for (const std::optional<SaveDataWrapper>& loaded :
         {std::optional<SaveDataWrapper>(), std::optional(SaveDataWrapper(std::nullopt, 3)),
          std::optional(SaveDataWrapper(" \n", 3))}) {
        profile.LoadSaveDataWrapper(loaded);
        ASSERT_NE(profile.State(), nullptr);
        EXPECT_EQ(profile.State()->name, "");
    }
    profile.Shutdown();
    EXPECT_EQ(profile.State(), nullptr);
}

class SharedProfile : public SingletonObjectSaveHandler<ProfileState> {
public:
    std::string SaveDataKey() const override { return "SharedProfile"; }
    int32_t SaveDataVersion() const override { return 1; }
};

TEST_F(HandlerTest, SingletonHandlersOfOneStateTypeShareOneState) {
    SharedProfile a, b;
    // The state is shared by type and not by object, so a test that loads it must also shut it
    // down or this check would fail after it.
    EXPECT_FALSE(SharedProfile::IsReady());
    a.LoadSaveDataWrapper(SaveDataWrapper(ProfileData("grace", 3), 1));
    ASSERT_TRUE(SharedProfile::IsReady());
    EXPECT_EQ(b.State(), SharedProfile::Instance());
    EXPECT_EQ(b.State()->name, "grace");
    // Either handler can drop the shared state, here the one that did not load it.
    b.Shutdown();
    EXPECT_FALSE(SharedProfile::IsReady());
}

TEST(AssetSaveDataHandlersTest, RegistersItsAssetsInOrderAndDropsTheirStateWhenCoreShutsDown) {
    engine::testing::FrameHarness h;
    engine::PlayerPreferences prefs;
    Core::SetSaveManagerFactory([&prefs] {
        auto m = std::make_unique<SaveGameManager>();
        // Without encryption the manager needs no key material.
        m->secure.encrypted = false;
        m->SetPreferences(&prefs);
        return m;
    });
    auto& assets = h.GetEngine().Assets();
    Core* core = static_cast<Core*>(assets.Add("core.json", std::make_unique<Core>()));
    // The factory holds a reference to the local preferences, so it is removed as soon as Core has
    // been added. Core still gets its manager at Initialize, so the factory has done its work by
    // then.
    Core::SetSaveManagerFactory({});
    auto* first = static_cast<ProfileHandler*>(assets.Add("first.json", std::make_unique<ProfileHandler>()));
    auto* second = static_cast<SharedProfile*>(assets.Add("second.json", std::make_unique<SharedProfile>()));
    auto* list = static_cast<AssetSaveDataHandlers*>(
        assets.Add("handlers.json", std::make_unique<AssetSaveDataHandlers>()));
    // The order of this list decides the order in which the handlers are registered.
    list->objects = {engine::Ref<AssetSaveHandler<>>(first), engine::Ref<AssetSaveHandler<>>(second)};
    core->onInitialize.emplace_back(list);

    core->Initialize();
    auto& manager = static_cast<SaveGameManager&>(*core->save);
    EXPECT_THAT(manager.HandlerKeys(), ElementsAre("Profile", "SharedProfile"));
    EXPECT_NE(first->State(), nullptr);
    EXPECT_TRUE(SharedProfile::IsReady());

    // The shutdown runs while the preferences still exist, because the harness is declared first
    // and is therefore destroyed last.
    core->Shutdown();
    EXPECT_EQ(first->State(), nullptr);
    EXPECT_FALSE(SharedProfile::IsReady());
}

// ---- the game's progression handler ----

struct Progress {
    // The macro uses the member names as JSON keys and requires both when reading, so renaming or
    // adding a member makes older stored text unreadable.
    int level = 0;
    std::vector<int> stars;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Progress, level, stars)
};

class ProgressAsset : public game::AssetSaveHandler<Progress> {
public:
    std::string SaveDataKey() const override { return "LevelProgression"; }
    int32_t SaveDataVersion() const override { return 0; }
};

TEST_F(ManagerTest, TheGamesHandlerStoresCompactJsonAlwaysAndKeepsItsStateWhenReloadFindsNothing) {
    ProgressAsset asset;
    asset.LoadSaveDataWrapper(SaveDataWrapper(R"({"level":4,"stars":[3,1]})", 7));
    ASSERT_NE(asset.State(), nullptr);
    EXPECT_EQ(asset.State()->level, 4) << "the envelope's version is not looked at";
    asset.SetIsDirtySaveData(false);
    // The flag was just set to false, yet the handler still reports dirty, so its state goes into
    // each save.
    EXPECT_TRUE(asset.IsDirtySaveData());
    // The JSON library sorts object keys by name, so the output matches the input text exactly.
    EXPECT_EQ(asset.GetSaveData(), R"({"level":4,"stars":[3,1]})");

    asset.ReloadSaveDataWrapper(std::nullopt);
    EXPECT_EQ(asset.State()->level, 4);
    asset.OnEnable();
    EXPECT_EQ(asset.State(), nullptr);
}

TEST(GameAssetSaveHandlerTest, UnreadableJsonIsKeptAsideAndTheAssetStartsFresh) {
    engine::testing::FrameHarness h;
    engine::PlayerPreferences prefs;
    Core::SetSaveManagerFactory([&prefs] {
        auto m = std::make_unique<SaveGameManager>();
        m->secure.encrypted = false;
        m->SetPreferences(&prefs);
        return m;
    });
    Core* core = static_cast<Core*>(h.GetEngine().Assets().Add("core.json", std::make_unique<Core>()));
    Core::SetSaveManagerFactory({});
    core->Initialize();
    BaseSaveController& store = core->save->Secure();
    // The damaged envelope is put into the open store first, so that the asset meets it when
    // Initialize registers it.
    store.SetObject("LevelProgression", SaveDataWrapper("{not json", 0));
    LogCapture log;

    ProgressAsset asset;
    asset.Initialize();

    ASSERT_NE(asset.State(), nullptr);
    EXPECT_EQ(asset.State()->level, 0);
    EXPECT_TRUE(log.Has("Unable to read save data"));
    EXPECT_EQ(store.GetObject<SaveDataWrapper>("LevelProgression_unreadable"),
              SaveDataWrapper("{not json", 0));
    asset.Initialize();
    EXPECT_EQ(static_cast<SaveGameManager&>(*core->save).HandlerKeys(),
              std::vector<std::string>{"LevelProgression"})
        << "an asset with state does not register again";
    core->Shutdown();
}

}  // namespace
