#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/persistence/SaveSlots.h"

class UI_SaveSlot;

// The save-slot screen: one row per listed slot (copies of a template row under `slotList`), and the
// actions the rows and the screen's buttons call. The screen hides itself after a successful load and
// after any save.
class UI_SaveSlots : public engine::Component {
    ENGINE_TYPE(UI_SaveSlots, engine::Component)

public:
    engine::Ref<UI_SaveSlot> templateSlot;
    engine::Ref<SaveSlots> slots;
    engine::Ref<engine::SceneObject> slotList;
    std::vector<engine::Ref<UI_SaveSlot>> uiSlots;

    void RefreshSlots();
    void LoadSlot(int slotID);
    void DeleteSlot(int slotID);
    void ShareSlot(int slotID);
    void ReplaceNoteInfo(int slotID, const std::string& text);
    void SaveSlot(int slotID);
    void NewSave();

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Hide();
};
