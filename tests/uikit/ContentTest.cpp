/*
 * Spawns a small screen from a JSON template and checks that its values, references and event
 * calls arrive in the live components. The events are then invoked by hand and their effect is
 * read from the component they target. Finally the screen is instantiated, to check that
 * references between its children lead to the copy's own children.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "src/uikit/Counter.h"
#include "src/uikit/Fillbar.h"
#include "src/uikit/SetTextUI.h"
#include "src/uikit/SmartButtonHoldable.h"
#include "tests/support/UiScene.h"

namespace {

// Screens are content: the kit's controls, their core and their wiring load from a template entry, and a
// copy of the screen points into itself.
TEST(UiKitContentTest, ControlsLoadWithTheirWiringAndCopyIntoTheCopy) {
    engine::testing::FrameHarness h;
    engine::testing::UiScene ui{h};
    // Targets are given by object name, and "." is the root of the template: the button's event
    // reaches the Counter on Screen. The bar names its own object as its fill.
    engine::SceneObject* screen = h.Spawn(R"({
        "name": "Screen",
        "components": [ { "type": "Counter" } ],
        "children": [
          { "name": "Button", "components": [
              { "type": "Image" },
              { "type": "SmartButtonHoldable", "triggerInterval": 0.3,
                "core": { "useEvents": true, "delayInteraction": 0.25,
                          "onPressed": [ { "target": ".", "component": "Counter", "call": "Add", "arg": 1 } ] },
                "onClick": [ { "target": "Bar", "component": "Fillbar", "call": "SetFill", "arg": 0.5 } ] } ] },
          { "name": "Bar", "components": [
              { "type": "Image" },
              { "type": "Fillbar", "fill": "Bar", "txtElement": "Label", "animate": true, "format": "{0} of {1}" } ] },
          { "name": "Label", "components": [ { "type": "Text" }, { "type": "SetTextUI", "textUI": "Label", "stringFormat": "x{0}" } ] }
        ] })");
    ASSERT_NE(screen, nullptr);
    auto* button = screen->GetTransform().Find("Button")->GetGameObject().GetComponent<SmartButtonHoldable>();
    auto* bar = screen->GetTransform().Find("Bar")->GetGameObject().GetComponent<Fillbar>();
    auto* label = screen->GetTransform().Find("Label")->GetGameObject().GetComponent<SetTextUI>();
    EXPECT_FLOAT_EQ(button->triggerInterval, 0.3f);
    EXPECT_FLOAT_EQ(button->currentInterval, 0.3f) << "the hold state starts from the loaded interval";
    EXPECT_FLOAT_EQ(button->core.delayInteraction, 0.25f);
    EXPECT_TRUE(button->core.useEvents);
    EXPECT_EQ(bar->txtElement.Get(), label);
    EXPECT_EQ(bar->format, "{0} of {1}");

    // Invoked directly, which tests the loaded wiring without any input or interaction delay.
    button->core.onPressed.Invoke();
    EXPECT_EQ(static_cast<int>(*screen->GetComponent<Counter>()), 1);
    // The template turned animation on; without it SetFill reaches 0.5 within the call, and no
    // frame has to run.
    bar->animate = false;
    button->onClick.Invoke();
    EXPECT_FLOAT_EQ(bar->fill->FillAmount(), 0.5f);
    label->SetText(3);
    EXPECT_EQ(label->textUI->GetText(), "x3");

    engine::SceneObject* copy = engine::Instantiate(*screen);
    auto* copiedBar = copy->GetTransform().Find("Bar")->GetGameObject().GetComponent<Fillbar>();
    auto* copiedLabel = copy->GetTransform().Find("Label")->GetGameObject().GetComponent<SetTextUI>();
    // Had the reference been copied as it was, the copied bar would write into the original
    // screen's label.
    EXPECT_EQ(copiedBar->txtElement.Get(), copiedLabel);
    EXPECT_NE(copiedLabel, label);
}

}  // namespace
