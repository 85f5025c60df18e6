/*
 * Checks which pointer input OrvaneInputModule lets through while the controller's blocker is
 * active. Presses and releases are held back, but movement, hovering and dragging go on. Recorded
 * elements log each event they get, and Take returns that log and empties it, so each comparison
 * covers only what happened since the last one.
 */
#include <gtest/gtest.h>

#include "src/core/OrvaneInputModule.h"
#include "src/uikit/SmartButtonHoldable.h"
#include "tests/core/blocking/BlockingTestSupport.h"
#include "tests/support/UiScene.h"

namespace {

using Log = std::vector<std::string>;
using R = InteractionBlockReason;

class OrvaneInputModuleTest : public BlockingTest {
protected:
    OrvaneInputModuleTest() {
        // Must come before any block, since a blocker without an initialised Core does not block.
        core->Initialize();
        module = ui.AddEventSystem<OrvaneInputModule>();
        module->Initialize(*controller);
        button = ui.Recorded("Button", {100, 100}, {80, 80});
        h.Step();
    }
    // The default matches the 0.5 s steps with which the tests wait for the block to end.
    void Block(float seconds = 0.5f) { controller->blocker.Block(R::GenericButtonPress, seconds); }

    engine::testing::UiScene ui{h};
    OrvaneInputModule* module = nullptr;
    engine::SceneObject* button = nullptr;
};

TEST_F(OrvaneInputModuleTest, ATapDuringABlockPressesNothingAndTheNextOneClicks) {
    Block();
    ui.Tap({100, 100});
    EXPECT_EQ(ui.Take(), (Log{"enter:Button"})) << "the touch still moves onto the button";

    h.StepSeconds(0.5f);
    ui.Tap({100, 100}, 2);
    EXPECT_EQ(ui.Take(), (Log{"enter:Button", "down:Button", "up:Button", "click:Button", "exit:Button"}));
}

// The release is swallowed and not postponed, so no late up or click may follow when the block
// ends.
TEST_F(OrvaneInputModuleTest, AFingerLiftedDuringABlockDoesNotClickWhenItEnds) {
    ui.TouchDown({100, 100});
    EXPECT_EQ(ui.Take(), (Log{"enter:Button", "down:Button"}));
    Block();
    ui.TouchUp({100, 100});
    EXPECT_TRUE(ui.Take().empty());
    // Looks the finger up after its release: its record would be gone had the module processed the
    // release.
    const engine::ui::PointerEventData* held = module->GetPointerData(1);
    ASSERT_NE(held, nullptr) << "the record of the lifted finger stays";
    EXPECT_EQ(held->PointerPress(), button) << "and keeps its press";

    // Outlasts the block of 0.5 s, so a release kept for later would show up here.
    h.StepSeconds(1);
    EXPECT_TRUE(ui.Take().empty());
}

TEST_F(OrvaneInputModuleTest, AHeldPointerStillDragsDuringABlock) {
    ui.TouchDown({100, 100});
    ui.Take();
    Block(5);
    // The button reaches from 60 to 140 across, so 160 lies outside it: the pointer leaves, but
    // the press goes on as a drag.
    ui.TouchMove({160, 100});
    EXPECT_EQ(ui.Take(), (Log{"exit:Button", "begindrag:Button", "drag:Button"}));
    ui.TouchUp({160, 100});
    EXPECT_TRUE(ui.Take().empty()) << "the release is held back, so the drag does not end";
}

TEST_F(OrvaneInputModuleTest, MouseButtonsAreHeldBackButTheMouseStillHovers) {
    Block();
    ui.MouseMove({100, 100});
    ui.MouseButton(true);
    ui.MouseButton(false);
    // Button 1 is held back in the same way as the main button.
    ui.MouseButton(true, 1);
    ui.MouseButton(false, 1);
    EXPECT_EQ(ui.Take(), (Log{"enter:Button"}));

    h.StepSeconds(0.5f);
    ui.MouseButton(true);
    ui.MouseButton(false);
    // No enter this time, because the mouse has been over the button since the move during the
    // block.
    EXPECT_EQ(ui.Take(), (Log{"down:Button", "up:Button", "click:Button"}));
}

TEST_F(OrvaneInputModuleTest, WithoutAControllerOrAfterUnblockInputIsNotGated) {
    Block(10);
    controller->blocker.Unblock();
    ui.Tap({100, 100});
    EXPECT_EQ(ui.Take(), (Log{"enter:Button", "down:Button", "up:Button", "click:Button", "exit:Button"}));

    Block(10);
    // The block of 10 s is still running; with the reference gone the module has nothing to ask
    // and lets input through.
    module->gameController.Reset();
    ui.Tap({100, 100});
    EXPECT_EQ(ui.Take(), (Log{"enter:Button", "down:Button", "up:Button", "click:Button", "exit:Button"}));
    EXPECT_EQ(module->CurrentInputMode(), engine::ui::StandaloneInputModule::InputMode::Mouse);
}

// The button repeats its click while held. Its release never arrives, so it has to stop by another
// way than the up event.
TEST_F(OrvaneInputModuleTest, AHoldableButtonStopsRepeatingOnceItsFingerLiftsDuringABlock) {
    auto* hold = ui.Element("Hold", {300, 300}, {80, 80})->AddComponent<SmartButtonHoldable>();
    hold->core.delayInteraction = 0;
    int clicks = 0;
    hold->onClick.AddListener([&] { ++clicks; });
    h.StepSeconds(1);
    ui.TouchDown({300, 300});
    h.StepSeconds(0.3f);
    // Makes sure that the hold really repeats, or the equal counts below would mean nothing.
    ASSERT_GT(clicks, 0);
    Block();
    ui.TouchUp({300, 300});
    const int before = clicks;
    // Covers the block and the half second after it, so repeats in either part would be noticed.
    h.StepSeconds(1);
    EXPECT_EQ(clicks, before);
}

}  // namespace
