/*
 * Checks that the controller passes reads and writes directly to a preference store, reports a
 * flush that fails, and falls back to the shared store when it is given none.
 */
#include <gtest/gtest.h>

#include "StorageTestUtil.h"
#include "src/persistence/PreferencesController.h"

namespace {

TEST(PreferencesController, GoesStraightToThePreferenceStore) {
    engine::PlayerPreferences prefs;
    PreferencesController c(&prefs);
    c.Initialize();
    c.SetInt("Currency", 120);
    c.SetString("Name", "pilot");
    EXPECT_EQ(prefs.GetInt("Currency"), 120);
    EXPECT_EQ(c.GetString("Name", ""), "pilot");
    EXPECT_TRUE(c.HasKey("Name"));
    EXPECT_EQ(c.GetInt("Planet_3", 0), 0);
    // Reading the absent key above stored nothing; the counter starts from the default 0, adds 1
    // and stores the result.
    EXPECT_EQ(c.IncrementCounter("Planet_3", 0), 1);
    EXPECT_EQ(prefs.GetInt("Planet_3"), 1);
}

TEST(PreferencesController, SaveReportsAFailedFlush) {
    engine::PlayerPreferences prefs;
    PreferencesController c(&prefs);
    LogCapture log;
    c.SetInt("Score", 5);
    prefs.SetFailNextSave(true);
    EXPECT_FALSE(c.Save(true));
    EXPECT_TRUE(log.Has("could not be written"));
    // The change stays pending after the failed flush, so the next save can still write it.
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_TRUE(c.Save(true));
}

TEST(PreferencesController, UsesTheSharedStoreByDefault) {
    engine::PlayerPreferences prefs;
    engine::PlayerPreferences::SetShared(&prefs);
    PreferencesController c;
    c.SetString("k", "v");
    // Cleared before prefs goes out of scope, so the shared pointer does not dangle.
    engine::PlayerPreferences::SetShared(nullptr);
    EXPECT_EQ(prefs.GetString("k"), "v");
}

}  // namespace
