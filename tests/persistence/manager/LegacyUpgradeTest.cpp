/*
 * Checks the one-time move from the old preference entry, one JSON text under _SaveKey_, to the
 * encrypted store. The migration works through a SaveGameManager: it converts the envelopes,
 * passes them to handlers that are already registered, saves, and only then removes the old entry.
 * A store that already carries CoreVersion is left alone, and after any failure the old entry must
 * still be there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ManagerTestSupport.h"
#include "src/persistence/CoreSaveUpgrade_4_0_0.h"

namespace {

// The older layout: a JSON object of texts, each the JSON of an envelope.
std::string Legacy(const std::string& profileData) {
    // The ordered type keeps data before version. Each envelope is dumped to text first and then
    // dumped again as a string in the outer object.
    nlohmann::ordered_json envelope = {{"data", profileData}, {"version", 3}};
    nlohmann::ordered_json other = {{"data", "other data"}, {"version", 1}};
    return nlohmann::ordered_json({{"Profile", envelope.dump()}, {"Other", other.dump()}}).dump();
}

class LegacyUpgradeTest : public ManagerTest {
protected:
    // The upgrade reaches the store only through this pointer, so it has to be set before the
    // migration runs.
    void Run() {
        upgrade.saveGameManager = &manager;
        upgrade.HandleSaveGameMigration();
    }
    CoreSaveUpgrade_4_0_0 upgrade;
    ProfileHandler profile;
};

TEST_F(LegacyUpgradeTest, HandlersLoadedBeforeTheConversionGetTheConvertedDataAndItIsSaved) {
    prefs.SetString("_SaveKey_", Legacy(ProfileData("ada", 9)));
    // Registering first is the point of this test: the handler already has a fresh state, which
    // the migration must replace.
    manager.RegisterSaveGameHandler(profile);

    Run();

    ASSERT_NE(profile.State(), nullptr);
    EXPECT_EQ(profile.State()->name, "ada") << "not the fresh state it was opened with";
    EXPECT_EQ(profile.State()->level, 9);
    EXPECT_EQ(PersistedString("Profile"), EnvelopeText(ProfileData("ada", 9), 3));
    // No handler is registered for Other at this time, yet its envelope is converted and saved
    // too.
    EXPECT_EQ(PersistedString("Other"), EnvelopeText("other data", 1));
    EXPECT_EQ(PersistedString("CoreVersion"), "1");
    EXPECT_FALSE(prefs.HasKey("_SaveKey_"));

    // Handlers registered later find the converted envelope.
    RecordingHandler other("Other");
    manager.RegisterSaveGameHandler(other);
    EXPECT_EQ(other.calls.back(), "load other data");
}

TEST_F(LegacyUpgradeTest, RunsOnlyOnAStoreNeverWrittenBySaving) {
    // CoreVersion marks a store that has been saved before, so the older data must not overwrite
    // the current profile.
    Persist({{"CoreVersion", "1"}, {"Profile", EnvelopeText(ProfileData("current", 1), 3)}});
    prefs.SetString("_SaveKey_", Legacy(ProfileData("old", 9)));
    manager.RegisterSaveGameHandler(profile);
    Run();
    EXPECT_EQ(profile.State()->name, "current");
    EXPECT_TRUE(prefs.HasKey("_SaveKey_"));
}

TEST_F(LegacyUpgradeTest, ALegacyEntryThatIsNotFullyConvertedOrNotSavedIsKept) {
    struct Case {
        const char* what;
        std::string legacy;
        bool failFlush;
    } cases[] = {{"not JSON", "{broken", false},
                 {"a member that is not an envelope", R"({"Profile":"[1,2]"})", false},
                 {"the save fails", Legacy(ProfileData("ada", 9)), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs.DeleteAll();
        prefs.SetString("_SaveKey_", c.legacy);
        log.lines.clear();
        SaveGameManager m;
        Configure(m);
        upgrade.saveGameManager = &m;
        m.CreateOrLoadSaveData(true);
        // Set after loading and right before the migration, so that the failure hits the save made
        // by the migration itself.
        prefs.SetFailNextSave(c.failFlush);
        upgrade.HandleSaveGameMigration();
        // The text must be unchanged to the last character, as it is still the only full copy of
        // the player's data.
        EXPECT_EQ(prefs.GetString("_SaveKey_"), c.legacy);
        EXPECT_FALSE(log.lines.empty()) << "the reason is logged";
    }
}

TEST_F(LegacyUpgradeTest, WithoutALegacyEntryTheFirstStartRecordsTheFormat) {
    // With nothing to convert, the migration still writes the format mark and leaves saving
    // enabled.
    Run();
    EXPECT_EQ(PersistedString("CoreVersion"), "1");
    EXPECT_TRUE(manager.EnableSaveGame());
}

}  // namespace
