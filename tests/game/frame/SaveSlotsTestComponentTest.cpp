/*
 * Takes one SaveSlotsTest component through registration, saving, reloading, note passing and
 * destruction. It runs in the GameFrameTest fixture, whose Core works with an in-memory save
 * manager, so the test can ask which keys are registered and which were last saved.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "src/game/frame/SaveSlotsTest.h"
#include "src/persistence/SaveDataWrapper.h"
#include "tests/game/frame/GameFrameTestSupport.h"

namespace {

using SaveSlotsTestComponentTest = GameFrameTest;

TEST_F(SaveSlotsTestComponentTest, SavesItsLabelRestoresItAndGivesTheSlotsItsNote) {
    engine::SceneObject* object = h.Create("SlotsTest");
    auto* component = object->AddComponent<SaveSlotsTest>();
    auto* label = h.Create("Label")->AddComponent<engine::ui::Text>();
    auto* input = h.Create("Input")->AddComponent<engine::ui::InputField>();
    auto* slots =
        static_cast<SaveSlots*>(h.GetEngine().Assets().Add("slots.json", std::make_unique<SaveSlots>()));
    component->label = engine::Ref<engine::ui::Text>(label);
    component->input = engine::Ref<engine::ui::InputField>(input);
    component->slots = engine::Ref<SaveSlots>(slots);
    label->SetText("hello slots");

    // The component already exists when Core starts, so this covers registration that has to wait
    // for Core. Manager() dereferences core->save, and is first used after this call.
    core->Initialize();
    EXPECT_EQ(Manager().HandlerKeys(), std::vector<std::string>{"TestSaveSlots"})
        << "registered once Core runs";
    ASSERT_TRUE(Manager().SaveGame());
    EXPECT_EQ(Manager().LastSavedKeys(), std::vector<std::string>{"TestSaveSlots"});

    Manager().Reload();  // nothing stored: the label stays
    EXPECT_EQ(label->GetText(), "hello slots");

    input->SetText("my note");
    // The note travels from the input field to the slots asset, independently of the label text.
    component->SetNote();
    EXPECT_EQ(slots->textToNote, "my note");

    // Destroying the object has to take its handler out of the manager, which would otherwise keep
    // a key for a component that is gone.
    engine::DestroyImmediate(object);
    EXPECT_TRUE(Manager().HandlerKeys().empty());
}

}  // namespace
