#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/persistence/SaveSlots.h"

class UI_SaveSlots;

// One row of the save-slot screen: the slot's file name, its note in an input field, and buttons to load,
// delete and share it. When the player finishes editing the note (Enter, or pressing elsewhere) it becomes
// the slot's note; Escape leaves the stored note as it was.
class UI_SaveSlot : public engine::Component {
    ENGINE_TYPE(UI_SaveSlot, engine::Component)

public:
    engine::Ref<engine::ui::Text> filename;
    engine::Ref<engine::ui::InputField> textInput;
    engine::Ref<engine::ui::Button> load;
    engine::Ref<engine::ui::Button> delete_;
    engine::Ref<engine::ui::Button> share;

    SaveSlots::SaveSlotInspector slot;
    engine::Ref<UI_SaveSlots> controller;

    // Shows the slot on this row and the row itself.
    void Set(const SaveSlots::SaveSlotInspector& saveSlot, UI_SaveSlots& owner);
    void Load();
    void Delete();
    void Share();
    // The note in the input becomes the slot's note.
    void UpdateInfo();

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};
