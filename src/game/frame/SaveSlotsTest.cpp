/*
 * Ties a text label to the save system through a nested handler. Awake waits for the core's
 * initialisation event and only then registers the handler; saving reads the label and loading
 * writes it back. The handler reaches the component through a Ref, so once the owner or its label
 * is gone both do nothing.
 */
#include "src/game/frame/SaveSlotsTest.h"

#include "src/core/Core.h"
#include "src/persistence/SaveDataWrapper.h"

ENGINE_REGISTER_TYPE(SaveSlotsTest)

std::optional<std::string> SaveSlotsTest::Handler::GetSaveData() {
    const SaveSlotsTest* test = owner.Get();
    const engine::ui::Text* text = test ? test->label.Get() : nullptr;
    if (!text) return std::nullopt;
    return text->GetText();
}

void SaveSlotsTest::Handler::LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    SaveSlotsTest* test = owner.Get();
    engine::ui::Text* text = test ? test->label.Get() : nullptr;
    if (text && loaded && loaded->data) text->SetText(*loaded->data);
}

void SaveSlotsTest::Awake() {
    handler.owner = engine::Ref<SaveSlotsTest>(this);
    // The handler lives in this component: the save manager drops it once the component is gone.
    coreListener = Core::OnInitialized.Add(this, [this] {
        // Once the event has fired the id is zeroed, so OnDestroy skips the removal.
        coreListener = 0;
        if (Core* core = Core::Instance()) core->save->RegisterSaveGameHandler(handler, this);
    });
}

void SaveSlotsTest::OnDestroy() {
    if (coreListener) Core::OnInitialized.Remove(coreListener);
}

void SaveSlotsTest::SetNote() {
    SaveSlots* asset = slots.Get();
    const engine::ui::InputField* field = input.Get();
    if (asset && field) asset->SetNote(field->GetText());
}

void SaveSlotsTest::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("label", label);
    r.Field("input", input);
    r.Field("slots", slots);
    r.Method("SetNote", &SaveSlotsTest::SetNote);
}
