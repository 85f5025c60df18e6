/*
 * Drives the save-slot screen through real components and checks the results in the slot files,
 * the slot asset and the tracked handler. The fixture builds the scene while it is inactive; a
 * test prepares its files, calls Show, then works on the rows the screen has made. Clicks go
 * through the buttons' onClick events, so the wiring between row, screen and slots is tested too.
 */
#include <gtest/gtest.h>

#include "SaveSlotsTestSupport.h"
#include "engine/core/SceneObject.h"
#include "src/persistence/UI_SaveSlot.h"
#include "src/persistence/UI_SaveSlots.h"

namespace {

namespace fs = std::filesystem;

// The screen as a scene would hold it: a template row (label, note, three buttons) under a list, and the
// screen component, created inactive so that enabling it shows the slots.
class UiSaveSlotsTest : public SaveSlotsTest {
protected:
    UiSaveSlotsTest() {
        engine::SceneObject* screenObject = h.Create("SaveSlotsScreen");
        // Must come before the screen component is added: enabling it earlier would list the slots
        // before its references are set and before a test has written its files.
        screenObject->SetActive(false);
        engine::SceneObject* list = h.Create("List", &screenObject->GetTransform());
        engine::SceneObject* rowObject = h.Create("Row", &list->GetTransform());
        row = rowObject->AddComponent<UI_SaveSlot>();
        auto child = [&](const char* name) { return h.Create(name, &rowObject->GetTransform()); };
        row->filename = engine::Ref<engine::ui::Text>(child("Name")->AddComponent<engine::ui::Text>());
        engine::SceneObject* note = child("Note");
        row->textInput = engine::Ref<engine::ui::InputField>(note->AddComponent<engine::ui::InputField>());
        row->textInput.Get()->textComponent = engine::Ref<engine::ui::Text>(
            h.Create("Label", &note->GetTransform())->AddComponent<engine::ui::Text>());
        row->load = engine::Ref<engine::ui::Button>(child("Load")->AddComponent<engine::ui::Button>());
        row->delete_ = engine::Ref<engine::ui::Button>(child("Delete")->AddComponent<engine::ui::Button>());
        row->share = engine::Ref<engine::ui::Button>(child("Share")->AddComponent<engine::ui::Button>());
        screen = screenObject->AddComponent<UI_SaveSlots>();
        screen->templateSlot = engine::Ref<UI_SaveSlot>(row);
        screen->slots = engine::Ref<SaveSlots>(slots);
        screen->slotList = engine::Ref<engine::SceneObject>(list);
    }
    void Show() { screen->GetGameObject().SetActive(true); }
    // Looks the row up at each call, so it follows changes to the list, and at() throws on a bad
    // index instead of reading past the end.
    UI_SaveSlot* Row(size_t i) { return screen->uiSlots.at(i).Get(); }
    static void Click(engine::ui::Button* b) { b->onClick.Invoke(); }

    UI_SaveSlot* row = nullptr;
    UI_SaveSlots* screen = nullptr;
};

TEST_F(UiSaveSlotsTest, EnablingListsOneRowPerSlotWithItsNameAndNoteAndHidesTheTemplate) {
    // The folder has to exist before the files are written, and the files before Show, because the
    // list is filled on enabling.
    fs::create_directories(Folder());
    WriteSlotFile("a.dat", "note a", "x");
    WriteSlotFile("b.dat", "note b", "y");
    Show();

    EXPECT_FALSE(row->GetGameObject().ActiveInHierarchy());
    ASSERT_EQ(screen->uiSlots.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        UI_SaveSlot* r = Row(i);
        // Rows must be copies of the template, which itself stays hidden. Expected values come
        // from savegames[i], so the test assumes no order for the two files.
        ASSERT_NE(r, row);
        EXPECT_TRUE(r->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(r->filename.Get()->GetText(), slots->savegames[i].filename);
        EXPECT_EQ(r->textInput.Get()->GetText(), slots->savegames[i].saveInfo);
        EXPECT_EQ(r->textInput.Get()->textComponent.Get()->GetText(), slots->savegames[i].saveInfo);
    }
}

TEST_F(UiSaveSlotsTest, TheRowButtonsDeleteAndLoadTheirSlotAndTheNoteIsStored) {
    tracked.text = "checkpoint";
    ASSERT_TRUE(slots->SaveSlot());
    fs::create_directories(Folder());
    WriteSlotFile("zz_other.dat", "other", "y");
    Show();
    ASSERT_EQ(screen->uiSlots.size(), 2u);

    // The order of the two slots is not assumed, so the row is picked by its file name.
    UI_SaveSlot* other = Row(0)->slot.filename == "zz_other.dat" ? Row(0) : Row(1);
    Click(other->delete_.Get());
    EXPECT_FALSE(fs::exists(Folder() / "zz_other.dat"));
    ASSERT_EQ(screen->uiSlots.size(), 1u) << "the list is refreshed after a deletion";
    h.Step();  // the extra row goes at the end of the frame

    // Fetched again, since the deletion may have moved the remaining slot to another row.
    UI_SaveSlot* kept = Row(0);
    // Reads the file anew at each call, so the checks see what was stored and not the row's own
    // copy.
    auto storedNote = [&] {
        return SlotData::DeserializeFromFile(Folder() / kept->slot.filename, false, nullptr)->note;
    };
    // Here the text is set outside an edit, and the explicit UpdateInfo call is what stores it.
    kept->textInput.Get()->SetText("renamed");
    kept->UpdateInfo();
    EXPECT_EQ(storedNote(), "renamed");
    // What the player types is stored when the edit ends, and only then.
    engine::ui::InputField& note = *kept->textInput.Get();
    note.ActivateInputField();
    note.SetText("typed note");
    EXPECT_EQ(storedNote(), "renamed");
    note.DeactivateInputField();
    EXPECT_EQ(storedNote(), "typed note");
    EXPECT_EQ(kept->slot.saveInfo, "typed note");

    // Makes "later" the current save, so that getting "checkpoint" back can come only from the
    // slot and not from the newest saved state.
    tracked.text = "later";
    ASSERT_TRUE(manager().SaveGame());
    Click(kept->load.Get());
    EXPECT_EQ(tracked.text, "checkpoint");
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf()) << "hidden after a load";
}

TEST_F(UiSaveSlotsTest, ANewSaveAddsASlotAndHidesTheScreen) {
    // No slot folder was created here, so this also covers listing when there is nothing to read.
    Show();
    EXPECT_TRUE(screen->uiSlots.empty());
    screen->NewSave();
    EXPECT_EQ(slots->SlotCount(), 1);
    EXPECT_FALSE(screen->GetGameObject().ActiveInHierarchy());
    // NewSave has hidden the screen, so this enables it again and the list picks up the new slot.
    Show();
    EXPECT_EQ(screen->uiSlots.size(), 1u);
}

}  // namespace
