/*
 * Exercises save slots, which are files that each hold a copy of the persisted save blob and a
 * note. Saving a slot first saves the game and then copies the blob into a file; restoring puts
 * the blob back into the preferences and restarts the framework, so that handlers reload. The slot
 * list is kept in memory, so tests that plant files by hand call RefreshSlotsList before they use
 * a slot number. A slot number is a position among the readable files and does not come from the
 * file name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SaveSlotsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

TEST_F(SaveSlotsTest, InitializeRefusesWithoutEncryption) {
    slots->Initialize(nullptr);
    EXPECT_TRUE(log.Has("For production you should enable encryption! refusing to work until you fix it"));
}

TEST_F(SaveSlotsTest, ASavedSlotHoldsTheCurrentBlobAndANoteAndListsAgain) {
    tracked.text = "level 7";
    slots->SetNote("before the boss");
    ASSERT_TRUE(slots->SaveSlot());

    ASSERT_EQ(slots->SlotCount(), 1);
    const auto& row = slots->savegames[0];
    EXPECT_EQ(row.slotID, 0);
    // The text shown for a slot is the version line followed by the note, each ended by a line
    // break.
    EXPECT_EQ(row.saveInfo, "v2.3.4\nbefore the boss\n");
    // The file name is twelve digits, an underscore and the version, so its dots need escaping in
    // the pattern.
    EXPECT_THAT(row.filename, ::testing::MatchesRegex("[0-9]{12}_2\\.3\\.4\\.dat"));
    auto file = SlotData::DeserializeFromFile(Folder() / row.filename, false, nullptr);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Count(), 1u);
    EXPECT_EQ(*file->Find("_secured_"), prefs.GetString("_secured_")) << "the blob the save just wrote";
    EXPECT_EQ(manager().StoredEnvelope("Tracked"), SaveDataWrapper("level 7", 1));

    slots->savegames.clear();
    slots->RefreshSlotsList();
    ASSERT_EQ(slots->SlotCount(), 1);
    EXPECT_EQ(slots->savegames[0].saveInfo, row.saveInfo);
    EXPECT_EQ(*slots->saveFileNames, std::vector<std::string>{row.filename});
}

TEST_F(SaveSlotsTest, AnUnknownSlotNumberSavesANewFileListedAtItsPosition) {
    fs::create_directories(Folder());
    WriteSlotFile("a.dat", "a", "x");
    WriteSlotFile("b.dat", "b", "y");
    slots->RefreshSlotsList();
    ASSERT_EQ(slots->SlotCount(), 2);

    // Only slots 0 and 1 exist, so 5 matches none: the save makes a new file, which is listed as 2
    // and not as 5.
    ASSERT_TRUE(slots->SaveSlot(5));
    ASSERT_EQ(slots->saveFileNames->size(), 3u);
    EXPECT_THAT(SlotIds(), ElementsAre(0, 1, 2));
    EXPECT_EQ(slots->savegames[2].filename, (*slots->saveFileNames)[2]);
}

TEST_F(SaveSlotsTest, AFolderThatCannotBeWrittenFailsTheSlotCleanlyAndListsNothing) {
    fs::create_directories(Folder().parent_path());
    // A plain file on the folder's path keeps the folder from being created. The temporary stream
    // closes at the end of the statement, so the file is in place before SaveSlot runs.
    std::ofstream(Folder()) << "a file where the folder goes";
    EXPECT_FALSE(slots->SaveSlot());
    EXPECT_TRUE(log.Has("Could not write the SaveSlot file"));
    EXPECT_EQ(slots->SlotCount(), 0);
    EXPECT_TRUE(!slots->saveFileNames || slots->saveFileNames->empty());
}

TEST_F(SaveSlotsTest, WithoutOverwriteAnExistingSlotIsKeptButTheSaveStillHappened) {
    fs::create_directories(Folder());
    WriteSlotFile("a.dat", "kept note", "old blob");
    slots->RefreshSlotsList();
    tracked.text = "newer";

    // The false result speaks only of the slot file. The game save comes first and has already
    // stored "newer" when the existing file is left alone.
    EXPECT_FALSE(slots->SaveSlotData(0, false));
    EXPECT_EQ(SlotData::DeserializeFromFile(Folder() / "a.dat", false, nullptr)->note, "kept note");
    EXPECT_EQ(manager().StoredEnvelope("Tracked"), SaveDataWrapper("newer", 1));
    EXPECT_TRUE(prefs.HasKey("_secured_"));
}

TEST_F(SaveSlotsTest, SlotNumbersCountReadableFilesAndTheNextOpenSlotIsTheFirstGap) {
    fs::create_directories(Folder());
    WriteSlotFile("0.dat", "n0", "b0");
    WriteSlotFile("1.dat", "n1", "b1");
    std::ofstream(Folder() / "2.dat") << "not a slot";
    WriteSlotFile("3.dat", "n3", "b3");
    std::ofstream(Folder() / "notes.txt") << "ignored";
    slots->RefreshSlotsList();
    // The unreadable 2.dat and the text file take no number, so 3.dat becomes slot 2.
    EXPECT_THAT(SlotIds(), ElementsAre(0, 1, 2));
    EXPECT_EQ(slots->saveFileNames->size(), 3u);

    struct Case {
        std::vector<int> ids;
        int next;
    } cases[] = {{{0, 1, 3}, 2}, {{0, 1, 2}, 3}, {{}, 0}, {{1, 2}, 0}};
    for (const Case& c : cases) {
        slots->savegames.clear();
        for (int id : c.ids)
            slots->savegames.push_back({id, "", ""});
        // The answer is the smallest number from 0 up that no row uses: 0, 1, 3 gives 2, and 1, 2
        // gives 0. It depends on the rows alone, as the empty list gives 0 although the folder
        // still has slot files.
        EXPECT_EQ(slots->NextOpenSlot(), c.next);
    }
}

TEST_F(SaveSlotsTest, RestoringASlotPutsItsBlobBackAndRestartsTheFramework) {
    tracked.text = "checkpoint";
    ASSERT_TRUE(slots->SaveSlot());
    tracked.text = "later progress";
    // This replaces the persisted blob, so "checkpoint" now exists only in the slot file and must
    // come from there.
    ASSERT_TRUE(manager().SaveGame());

    ASSERT_TRUE(slots->LoadSlot(0));

    EXPECT_EQ(tracked.reloads, 1) << "the restart reloads every handler";
    EXPECT_EQ(tracked.text, "checkpoint");
    EXPECT_TRUE(core->IsInitialized());
    EXPECT_TRUE(manager().EnableSaveGame()) << "the restart enables saving again";
}

TEST_F(SaveSlotsTest, AnEntryWithoutAStoreIsReportedAndTheRestIsWritten) {
    tracked.text = "checkpoint";
    ASSERT_TRUE(manager().SaveGame());
    SlotData data;
    data.Set("stray", "value");
    // The blob is copied before the next save, while it still holds "checkpoint". The stray entry
    // ahead of it must not stop this one from being restored.
    data.Set("_secured_", prefs.GetString("_secured_"));
    tracked.text = "later";
    ASSERT_TRUE(manager().SaveGame());

    ASSERT_TRUE(slots->HandleLoadedData(data, false));
    EXPECT_FALSE(prefs.HasKey("stray"));
    EXPECT_EQ(tracked.text, "checkpoint");
}

TEST_F(SaveSlotsTest, RestoringFailsCleanlyForMissingUnreadableOrUnknownSlots) {
    fs::create_directories(Folder());
    WriteSlotFile("a.dat", "a", "x");
    slots->RefreshSlotsList();
    const std::string before = prefs.GetString("_secured_");

    EXPECT_FALSE(slots->LoadSlotData(7, true)) << "no such slot";
    EXPECT_FALSE(slots->LoadSlotData(-1, true));
    // The file is damaged after the list was built, so slot 0 is still listed and the failure
    // happens while reading the file.
    std::ofstream(Folder() / "a.dat", std::ios::trunc) << "<SlotData><oops";
    EXPECT_FALSE(slots->LoadSlotData(0, true)) << "unreadable";
    fs::remove(Folder() / "a.dat");
    EXPECT_FALSE(slots->LoadSlotData(0, true)) << "missing";
    EXPECT_FALSE(slots->HandleLoadedData(std::nullopt, true));
    EXPECT_EQ(prefs.GetString("_secured_"), before);
    EXPECT_EQ(tracked.reloads, 0);
    // A failed restore must not leave saving switched off, or later progress would be lost.
    EXPECT_TRUE(manager().EnableSaveGame());
}

TEST_F(SaveSlotsTest, ANoteIsRewrittenOnlyWhenItChanges) {
    fs::create_directories(Folder());
    WriteSlotFile("a.dat", "same", "x");
    slots->RefreshSlotsList();
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // The file is dated a day back so that a rewrite shows in its time stamp even if the file
    // system keeps coarse times.
    fs::last_write_time(Folder() / "a.dat", old);

    slots->ReplaceNoteInfo(0, "same");
    EXPECT_EQ(fs::last_write_time(Folder() / "a.dat"), old);

    slots->ReplaceNoteInfo(0, "changed");
    EXPECT_NE(fs::last_write_time(Folder() / "a.dat"), old);
    auto file = SlotData::DeserializeFromFile(Folder() / "a.dat", false, nullptr);
    EXPECT_EQ(file->note, "changed");
    // Changing the note rewrites the whole file, so the blob has to be carried over.
    EXPECT_EQ(*file->Find("_secured_"), "x");
    ASSERT_EQ(slots->SlotCount(), 1) << "the rewritten slot keeps one row";
    EXPECT_EQ(slots->savegames[0].saveInfo, "changed");
}

TEST_F(SaveSlotsTest, DeleteAndShareWorkOnListedSlotsOnly) {
    fs::create_directories(Folder());
    WriteSlotFile("a.dat", "a", "x");
    slots->RefreshSlotsList();
    EXPECT_TRUE(slots->ShareSlotData(0));
    EXPECT_FALSE(slots->ShareSlotData(3));
    slots->DeleteSlot(0);
    EXPECT_FALSE(fs::exists(Folder() / "a.dat"));
    // Deleting also removes the slot from the list, so its number is refused just like 3, which
    // never existed.
    EXPECT_FALSE(slots->ShareSlotData(0));
    slots->DeleteSlot(9);  // nothing to delete
}

TEST_F(SaveSlotsTest, AStateFromBytesRestoresLikeASlotFile) {
    tracked.text = "from bytes";
    ASSERT_TRUE(manager().SaveGame());
    SlotData data;
    data.Set("_secured_", prefs.GetString("_secured_"));
    const Bytes bytes = SerializationUtility::SerializeToByteArray(data, false, nullptr);
    tracked.text = "later";
    ASSERT_TRUE(manager().SaveGame());

    // Bytes that do not decode must not start a restart. LoadState's result is not used here, so
    // the reload count is the evidence.
    slots->LoadState(Bytes{'x', 'y'});
    EXPECT_EQ(tracked.reloads, 0);
    slots->LoadState(bytes);
    EXPECT_EQ(tracked.text, "from bytes");
}

}  // namespace
