/*
 * Keeps the rows of the save-slot screen in step with the slot asset and forwards the player's
 * actions to it. Enabling the screen hides the template row and calls RefreshSlots, which reuses,
 * removes or clones rows until there is one per slot. Deleting a slot refreshes the rows again,
 * while loading and saving end by hiding the screen.
 */
#include "src/persistence/UI_SaveSlots.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "src/persistence/UI_SaveSlot.h"

ENGINE_REGISTER_TYPE(UI_SaveSlots)

void UI_SaveSlots::OnEnable() {
    if (UI_SaveSlot* row = templateSlot.Get()) row->GetGameObject().SetActive(false);
    RefreshSlots();
}

void UI_SaveSlots::RefreshSlots() {
    SaveSlots* asset = slots.Get();
    UI_SaveSlot* row = templateSlot.Get();
    if (!asset || !row) return;
    asset->RefreshSlotsList();
    const size_t count = size_t(asset->SlotCount());
    // Rows destroyed elsewhere leave empty references. They must go before the sizes are compared,
    // since the loops below dereference entries without a check.
    std::erase_if(uiSlots, [](const engine::Ref<UI_SaveSlot>& r) { return !r; });
    // With 5 rows and 3 slots the last two rows are destroyed; with 1 row and 3 slots the next
    // loop clones two.
    while (uiSlots.size() > count) {
        engine::Destroy(&uiSlots.back().Get()->GetGameObject());
        uiSlots.pop_back();
    }
    engine::SceneObject* list = slotList.Get();
    while (uiSlots.size() < count) {
        engine::SceneObject* copy =
            engine::Instantiate(row->GetGameObject(), list ? &list->GetTransform() : nullptr);
        uiSlots.emplace_back(copy->GetComponent<UI_SaveSlot>());
    }
    // Reused rows are filled again too, because after a deletion the same row may stand for a
    // different slot.
    for (size_t i = 0; i < count; ++i)
        uiSlots[i].Get()->Set(asset->savegames[i], *this);
}

void UI_SaveSlots::LoadSlot(int slotID) {
    SaveSlots* asset = slots.Get();
    // A failed load leaves the screen open, so another slot can be picked.
    if (asset && asset->LoadSlotData(slotID, true)) Hide();
}

void UI_SaveSlots::DeleteSlot(int slotID) {
    if (SaveSlots* asset = slots.Get()) asset->DeleteSlot(slotID);
    RefreshSlots();
}

void UI_SaveSlots::ShareSlot(int slotID) {
    if (SaveSlots* asset = slots.Get()) asset->ShareSlotData(slotID);
}

void UI_SaveSlots::ReplaceNoteInfo(int slotID, const std::string& text) {
    if (SaveSlots* asset = slots.Get()) asset->ReplaceNoteInfo(slotID, text);
}

void UI_SaveSlots::SaveSlot(int slotID) {
    if (SaveSlots* asset = slots.Get()) asset->SaveSlotData(slotID, true);
    Hide();
}

void UI_SaveSlots::NewSave() {
    if (SaveSlots* asset = slots.Get()) asset->SaveSlotData(asset->NextOpenSlot(), true);
    Hide();
}

void UI_SaveSlots::Hide() {
    GetGameObject().SetActive(false);
}

void UI_SaveSlots::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("templateSlot", templateSlot);
    r.Field("slots", slots);
    r.Field("slotList", slotList);
    r.Method("NewSave", &UI_SaveSlots::NewSave);
    r.Method("RefreshSlots", &UI_SaveSlots::RefreshSlots);
    r.Method("LoadSlot", &UI_SaveSlots::LoadSlot);
    r.Method("DeleteSlot", &UI_SaveSlots::DeleteSlot);
    r.Method("SaveSlot", &UI_SaveSlots::SaveSlot);
}
