#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/persistence/ISaveDataHandler.h"
#include "src/persistence/SaveSlots.h"

// A developer scene component for trying save slots by hand: the text of `label` is saved under
// "TestSaveSlots" (always written) and restored with the slot, and SetNote gives the slot asset the text of
// `input` (an input field) as the note of the next saved slot.
class SaveSlotsTest : public engine::Component {
    ENGINE_TYPE(SaveSlotsTest, engine::Component)

public:
    class Handler : public ISaveDataHandler {
    public:
        static constexpr const char* KEY = "TestSaveSlots";
        engine::Ref<SaveSlotsTest> owner;

        std::string SaveDataKey() const override { return KEY; }
        int32_t SaveDataVersion() const override { return 0; }
        bool IsDirtySaveData() const override { return true; }
        void SetIsDirtySaveData(bool) override {}
        void CreateNewSaveData() override {}
        std::optional<std::string> GetSaveData() override;
        void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;
        void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
            LoadSaveDataWrapper(loaded);
        }
    };

    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::InputField> input;
    engine::Ref<SaveSlots> slots;

    void SetNote();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    Handler handler;
    engine::ListenerId coreListener = 0;
};
