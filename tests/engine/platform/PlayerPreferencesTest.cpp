/*
 * Tests a key-value store that keeps its values in memory and writes them to an SQLite file on
 * Save. Many tests save through one store and open a second one on the same path, which shows what
 * really reached the file. Damage and refused rows are produced from outside, with plain file
 * writes or a separate SQLite connection. The fixture gives each test its own temporary folder and
 * collects logged errors, so that failures have to be reported as well as returned. The last test
 * covers the shared instance and the folder it opens from.
 */
#include "engine/platform/PlayerPreferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "tests/engine/platform/TempDir.h"

using namespace engine;
using platformtest::TempDir;

namespace {

// Runs SQL on the store's file through a second connection, as another process would.
void ExecOnFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and has to be freed with its own function; on success it
    // is null, which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
}

class PlayerPreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Keeps error messages only, as copies, because the view may not last beyond the call.
        listener_ = Log::AddListener([this](LogType type, std::string_view message, std::string_view) {
            if (type == LogType::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        Log::RemoveListener(listener_);
        Log::SetEcho(true);
    }

    // Must be declared before path, whose initializer calls dir.File.
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    std::vector<std::string> errors;

private:
    int listener_ = 0;
};

TEST_F(PlayerPreferencesTest, ValuesSurviveASaveAndReopen) {
    {
        PlayerPreferences prefs(path);
        ASSERT_TRUE(prefs.IsOpen());
        prefs.SetInt("Currency", 1250);
        prefs.SetInt("Negative", -7);
        prefs.SetFloat("Volume", 0.1f);
        prefs.SetString("Name", "Ace");
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
        // Destroying the store must not save by itself; the reopened store below has no such key.
        prefs.SetInt("Unsaved", 1);  // never saved
    }
    PlayerPreferences reopened(path);
    EXPECT_EQ(reopened.GetInt("Currency"), 1250);
    EXPECT_EQ(reopened.GetInt("Negative"), -7);
    // Compared without tolerance: the same float has to come back from the file.
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(reopened.GetString("Name"), "Ace");
    EXPECT_FALSE(reopened.HasKey("Unsaved"));
    EXPECT_EQ(reopened.GetInt("Missing", 42), 42);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerPreferencesTest, EachSaveThatWritesTellsThePlatform) {
    int writes = 0;
    // The listener is global and refers to a local counter, so it is cleared at the end, before
    // the counter goes away.
    Application::SetPersistentDataListener([&] { ++writes; });
    {
        PlayerPreferences prefs(path);
        prefs.SetInt("Currency", 5);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(writes, 1);
        ASSERT_TRUE(prefs.Save());  // nothing changed: nothing written
        EXPECT_EQ(writes, 1);
        prefs.SetInt("Currency", 6);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(writes, 2);
    }
    Application::SetPersistentDataListener(nullptr);
}

TEST_F(PlayerPreferencesTest, ReadingAnotherKindGivesTheDefault) {
    // Without a path the store lives in memory alone, which is enough here.
    PlayerPreferences prefs;
    prefs.SetInt("i", 5);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "7");
    // Values are not converted between kinds: neither the int 5 read as a float nor the text "7"
    // read as an int gives anything but the caller's default.
    EXPECT_EQ(prefs.GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("i", "d"), "d");
    EXPECT_EQ(prefs.GetInt("f", 3), 3);
    EXPECT_EQ(prefs.GetString("f", "d"), "d");
    EXPECT_EQ(prefs.GetInt("s", 9), 9);
    EXPECT_EQ(prefs.GetFloat("s", 0.5f), 0.5f);
    // Setting another kind replaces the value and its kind.
    prefs.SetString("i", "now text");
    EXPECT_EQ(prefs.GetInt("i", -1), -1);
    EXPECT_EQ(prefs.GetString("i"), "now text");
}

TEST_F(PlayerPreferencesTest, DeleteKeyAndDeleteAllReachTheFile) {
    {
        PlayerPreferences prefs(path);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetInt("c", 3);
        ASSERT_TRUE(prefs.Save());
        // The key is already in the file, so the deletion has to be remembered until the next save
        // and not just applied in memory.
        prefs.DeleteKey("b");
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_TRUE(prefs.HasKey("a"));
        ASSERT_TRUE(prefs.Save());
    }
    {
        PlayerPreferences prefs(path);
        EXPECT_TRUE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("b"));
        // No save comes in between, so the save below has to clear the old rows first and then
        // write "after"; the other order would lose it.
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("a"));
        prefs.SetInt("after", 4);  // set after DeleteAll survives it
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPreferences prefs(path);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("c"));
    EXPECT_EQ(prefs.GetInt("after"), 4);
}

TEST_F(PlayerPreferencesTest, KeysAndValuesWithQuotesAndUnicodeRoundTrip) {
    const std::vector<std::string> keys = {
        "it's",        "\"quoted\"", "Robert'); DROP TABLE prefs;--", "ключ", "日本語", "emoji 🚀", "",
        "nul\0inside", "Planet_3",
    };
    std::vector<std::string> realKeys;
    for (const auto& k : keys)
        realKeys.push_back(k);
    // A string made from a literal stops at the first zero byte, which left "nul" at index 7. The
    // explicit length of 10 (3 + 1 + 6) restores the whole key.
    realKeys[7] = std::string("nul\0inside", 10);
    {
        PlayerPreferences prefs(path);
        for (size_t i = 0; i < realKeys.size(); ++i)
            prefs.SetString(realKeys[i], "value '" + realKeys[i] + "' ✓");
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPreferences prefs(path);
    for (const auto& k : realKeys) {
        EXPECT_TRUE(prefs.HasKey(k)) << k;
        EXPECT_EQ(prefs.GetString(k), "value '" + k + "' ✓");
    }
    // A store that cut keys at the zero byte would have filed the value under this name.
    EXPECT_FALSE(prefs.HasKey("nul"));
}

TEST_F(PlayerPreferencesTest, AFailedFlushIsReportedLeavesNothingPartialAndIsRetried) {
    {
        PlayerPreferences seed(path);
        seed.SetInt("a", 1);
        ASSERT_TRUE(seed.Save());
    }
    // Opened before the trigger is added, so this store has a = 1 loaded and first meets the
    // trigger when it saves.
    PlayerPreferences prefs(path);
    // Another writer makes one row impossible: the flush fails part-way through.
    ExecOnFile(path,
               "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'm' "
               "BEGIN SELECT RAISE(ABORT, 'row refused by trigger'); END;");
    prefs.SetInt("a", 100);  // written before the failing row ('a' < 'm')
    prefs.SetInt("m", 2);
    prefs.SetInt("z", 3);
    EXPECT_FALSE(prefs.Save());
    // Exactly one error for one failed save, and it has to carry SQLite's own text.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("row refused by trigger"), std::string::npos) << errors[0];
    // The changes stay pending after the failure; without that the retry below would have nothing
    // to write.
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(prefs.GetInt("a"), 100);  // memory keeps the new values

    {
        // A second store reads the file itself, since prefs would answer from memory.
        PlayerPreferences onDisk(path);
        EXPECT_EQ(onDisk.GetInt("a"), 1);  // rolled back, not 100
        EXPECT_FALSE(onDisk.HasKey("m"));
        EXPECT_FALSE(onDisk.HasKey("z"));
    }

    ExecOnFile(path, "DROP TRIGGER refuse;");
    // No value is set again: the retry has to write the three changes kept from the failed save.
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    PlayerPreferences onDisk(path);
    EXPECT_EQ(onDisk.GetInt("a"), 100);
    EXPECT_EQ(onDisk.GetInt("m"), 2);
    EXPECT_EQ(onDisk.GetInt("z"), 3);
}

TEST_F(PlayerPreferencesTest, InjectedFaultFailsOneSaveOnly) {
    PlayerPreferences prefs(path);
    prefs.SetString("k", "old");
    ASSERT_TRUE(prefs.Save());
    prefs.SetString("k", "new");
    // Discards the "new" value just set, so a successful save must leave no row for k, and a
    // failed one must leave "old".
    prefs.DeleteAll();
    prefs.SetString("other", "x");
    // The fault is used up by one save, so the next call goes through.
    prefs.SetFailNextSave(true);
    EXPECT_FALSE(prefs.Save());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("injected failure"), std::string::npos);
    {
        PlayerPreferences onDisk(path);
        EXPECT_EQ(onDisk.GetString("k"), "old");  // the DeleteAll was rolled back too
        EXPECT_FALSE(onDisk.HasKey("other"));
    }
    // The retry has to repeat the DeleteAll too; writing just "other" would leave k in the file.
    EXPECT_TRUE(prefs.Save());
    PlayerPreferences onDisk(path);
    EXPECT_FALSE(onDisk.HasKey("k"));
    EXPECT_EQ(onDisk.GetString("other"), "x");

    // A store without a file takes the injected fault in the same way: the save fails, the change
    // stays pending, and the second save succeeds.
    PlayerPreferences memory;
    memory.SetInt("x", 1);
    memory.SetFailNextSave(true);
    EXPECT_FALSE(memory.Save());
    EXPECT_TRUE(memory.HasUnsavedChanges());
    EXPECT_TRUE(memory.Save());
    EXPECT_EQ(memory.GetInt("x"), 1);
}

TEST_F(PlayerPreferencesTest, AStoreThatCannotBeMadeKeepsItsValuesButFailsEverySave) {
    PlayerPreferences prefs;
    prefs.SetInt("kept", 1);
    EXPECT_FALSE(prefs.Open(""));  // a caller's mistake: nothing changes
    EXPECT_FALSE(prefs.IsUnavailable());
    // The temporary stream closes at the end of the statement and leaves a plain file where the
    // next path needs a folder, so the store cannot be created.
    std::ofstream(dir.File("plain-file")) << "x";
    // The count is static and may already include failures from other tests, so the difference is
    // checked.
    const int failedBefore = PlayerPreferences::FailedSaveCount();
    EXPECT_FALSE(prefs.Open(dir.File("plain-file/sub/prefs.sqlite")));
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_TRUE(prefs.IsUnavailable());
    EXPECT_EQ(prefs.GetInt("kept"), 1);
    // Drops whatever the failed Open logged, so that the two saves are counted alone.
    errors.clear();
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(errors.size(), 2u);  // logged at each save
    EXPECT_EQ(PlayerPreferences::FailedSaveCount() - failedBefore, 2);
    // Once a store can be made again, saving works.
    EXPECT_TRUE(prefs.Open(path));
    EXPECT_FALSE(prefs.IsUnavailable());
    prefs.SetInt("again", 2);
    EXPECT_TRUE(prefs.Save());
}

TEST_F(PlayerPreferencesTest, ABrokenStoreIsSetAsideNeverDeletedAndAFreshOneIsMade) {
    namespace fs = std::filesystem;
    // Builds a real database first, so that cutting it to 1500 bytes leaves a valid beginning with
    // most of the content gone.
    const auto makeGood = [&] {
        PlayerPreferences good(path);
        good.SetString("k", std::string(20000, 'v'));  // several pages, so truncation hurts
        ASSERT_TRUE(good.Save());
    };
    struct Case {
        const char* name;
        std::function<void()> breakIt;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [&] { std::ofstream(path) << "this is not a database, just some text that is long enough"; }},
        {"truncated",
         [&] {
             makeGood();
             fs::resize_file(path, 1500);
         }},
        {"a directory", [&] { fs::create_directories(path + "/inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder so that each case starts without earlier set-aside files and its own
        // gets the name .broken-1.
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            fs::remove_all(entry.path());
        c.breakIt();
        // A directory has no meaningful file size, so 0 stands in and the size check below is
        // skipped for it.
        const auto brokenSize = fs::is_directory(path) ? 0 : fs::file_size(path);
        errors.clear();
        PlayerPreferences prefs(path);
        EXPECT_TRUE(prefs.IsOpen());
        EXPECT_FALSE(errors.empty());
        ASSERT_TRUE(fs::exists(path + ".broken-1"));
        if (!fs::is_directory(path + ".broken-1")) {
            // The same size as before shows that the damaged file was moved as it was, not
            // rewritten or cut.
            EXPECT_EQ(fs::file_size(path + ".broken-1"), brokenSize);
        }
        prefs.SetInt("fresh", 3);
        EXPECT_TRUE(prefs.Save());
        // Read through a new store, which proves that the replacement file works and not just the
        // memory of prefs.
        EXPECT_EQ(PlayerPreferences(path).GetInt("fresh"), 3);
    }
    // A second broken store does not replace the first one set aside.
    std::ofstream(path, std::ios::trunc) << "broken again, and long enough to be read as a header...";
    // The last case left its .broken-1 in place, so this one has to take the next free number.
    PlayerPreferences again(path);
    EXPECT_TRUE(again.IsOpen());
    EXPECT_TRUE(fs::exists(path + ".broken-1"));
    EXPECT_TRUE(fs::exists(path + ".broken-2"));
}

TEST_F(PlayerPreferencesTest, RowsThatDoNotFitAreSkippedOnLoad) {
    {
        PlayerPreferences prefs(path);
        prefs.SetInt("good", 1);
        ASSERT_TRUE(prefs.Save());
    }
    // Three rows that cannot be loaded: a kind the store does not know, 5,000,000,000, which is
    // above the 32-bit limit of 2,147,483,647, and a missing key. The good row beside them must
    // still load.
    ExecOnFile(path,
               "INSERT INTO prefs VALUES('unknown kind', 7, 1, NULL, NULL);"
               "INSERT INTO prefs VALUES('too big', 0, 5000000000, NULL, NULL);"
               "INSERT INTO prefs VALUES(NULL, 0, 1, NULL, NULL);");
    PlayerPreferences prefs(path);
    EXPECT_EQ(prefs.GetInt("good"), 1);
    EXPECT_FALSE(prefs.HasKey("unknown kind"));
    EXPECT_FALSE(prefs.HasKey("too big"));
    // Deleting a skipped key still removes its row.
    prefs.DeleteKey("too big");
    ASSERT_TRUE(prefs.Save());
    // Asks the file directly, because HasKey gives false for a skipped row whether or not it is
    // still there.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM prefs WHERE key = 'too big'", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 0);
    // The statement has to be finalized first, since sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(PlayerPreferencesTest, SharedIsReplaceableAndDefaultsToThePersistentDataFolder) {
    PlayerPreferences mine;
    PlayerPreferences::SetShared(&mine);
    EXPECT_EQ(&PlayerPreferences::Shared(), &mine);
    // The shared pointer refers to a local store, so the replacement has to be withdrawn before
    // the test ends.
    PlayerPreferences::SetShared(nullptr);

    Application::SetPersistentDataPath(dir.File("data"));
    PlayerPreferences::ResetShared();
    PlayerPreferences& shared = PlayerPreferences::Shared();
    EXPECT_NE(&shared, &mine);
    EXPECT_TRUE(shared.IsOpen());
    EXPECT_EQ(shared.Path(), dir.File("data") + "/prefs.sqlite");
    shared.SetInt("x", 5);
    ASSERT_TRUE(shared.Save());

    // Moving the data folder and resetting reopens the same object from the new place.
    Application::SetPersistentDataPath(dir.File("moved"));
    // A replacement is in place when the reset happens, which shows that ResetShared drops it and
    // returns to the store's own shared object.
    PlayerPreferences::SetShared(&mine);
    PlayerPreferences::ResetShared();
    // The path is cleared before Shared is called again, and the store still has to be in "moved":
    // the folder is taken at the reset, not at the next use.
    Application::SetPersistentDataPath("");
    EXPECT_EQ(&PlayerPreferences::Shared(), &shared);
    EXPECT_EQ(shared.Path(), dir.File("moved") + "/prefs.sqlite");
    // x was saved in the old folder, so finding it here would mean that the old file or the old
    // values were still in use.
    EXPECT_FALSE(shared.HasKey("x"));
    EXPECT_EQ(&PlayerPreferences::Shared(), &shared);  // opened once
}

}  // namespace
