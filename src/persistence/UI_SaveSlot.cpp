/*
 * Connects the widgets of one row to the save-slot screen and its slot asset. Set fills the row
 * from a slot entry and remembers the owning screen; the listeners added in Awake then act on that
 * slot's ID. Load and delete go through the screen, which also hides or rebuilds itself, while
 * sharing and note edits go straight to the asset.
 */
#include "src/persistence/UI_SaveSlot.h"

#include "engine/core/SceneObject.h"
#include "src/persistence/UI_SaveSlots.h"

ENGINE_REGISTER_TYPE(UI_SaveSlot)

void UI_SaveSlot::Awake() {
    if (auto* b = load.Get()) b->onClick.AddListener(this, [this] { Load(); });
    if (auto* b = delete_.Get()) b->onClick.AddListener(this, [this] { Delete(); });
    if (auto* b = share.Get()) b->onClick.AddListener(this, [this] { Share(); });
    if (auto* input = textInput.Get())
        input->onEndEdit.AddListener(this, [this](std::string) { UpdateInfo(); });
}

void UI_SaveSlot::Set(const SaveSlots::SaveSlotInspector& saveSlot, UI_SaveSlots& owner) {
    // The row keeps its own copy of the entry, so its buttons act on the slot given here until the
    // next Set.
    slot = saveSlot;
    controller = engine::Ref<UI_SaveSlots>(&owner);
    if (auto* label = filename.Get()) label->SetText(slot.filename);
    if (auto* input = textInput.Get()) input->SetTextWithoutNotify(slot.saveInfo);
    GetGameObject().SetActive(true);
}

void UI_SaveSlot::Load() {
    if (auto* screen = controller.Get()) screen->LoadSlot(slot.slotID);
}

void UI_SaveSlot::Delete() {
    if (auto* screen = controller.Get()) screen->DeleteSlot(slot.slotID);
}

void UI_SaveSlot::Share() {
    UI_SaveSlots* screen = controller.Get();
    if (SaveSlots* asset = screen ? screen->slots.Get() : nullptr) asset->ShareSlotData(slot.slotID);
}

void UI_SaveSlot::UpdateInfo() {
    const auto* input = textInput.Get();
    if (!input) return;
    // The row's copy takes the new note even when no screen or asset can be reached to store it.
    slot.saveInfo = input->GetText();
    UI_SaveSlots* screen = controller.Get();
    if (SaveSlots* asset = screen ? screen->slots.Get() : nullptr)
        asset->ReplaceNoteInfo(slot.slotID, slot.saveInfo);
}

void UI_SaveSlot::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("filename", filename);
    r.Field("textInput", textInput);
    r.Field("load", load);
    // The reflected name has no underscore; the member needs one because delete is a C++ keyword.
    r.Field("delete", delete_);
    r.Field("share", share);
    r.Method("Load", &UI_SaveSlot::Load);
    r.Method("Delete", &UI_SaveSlot::Delete);
    r.Method("Share", &UI_SaveSlot::Share);
    r.Method("UpdateInfo", &UI_SaveSlot::UpdateInfo);
}
