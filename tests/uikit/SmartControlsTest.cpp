/*
 * Drives clickable controls with simulated taps, touches and mouse input and checks which clicks
 * get through. The fixture owns a frame harness that moves the game clock and a scene that
 * delivers pointer events; click listeners push the current time into a shared vector, which gives
 * the tests both the number of clicks and their spacing. The button and toggle tests cover the
 * half-second window after an accepted click, explicit blocks and visual states. The hold tests
 * reuse the fixture and turn that window off where the rhythm of the repeats is measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/StandaloneInputModule.h"
#include "src/uikit/SmartButton.h"
#include "src/uikit/SmartButtonHoldable.h"
#include "src/uikit/SmartToggle.h"
#include "tests/support/UiScene.h"

namespace {

using engine::Color;
using engine::Vector2;
using Log = std::vector<std::string>;

constexpr Vector2 AT{100, 100};

class SmartControlsTest : public ::testing::Test {
protected:
    SmartControlsTest() {
        ui.AddEventSystem<engine::ui::StandaloneInputModule>();
        h.StepSeconds(1);  // the game clock well past zero
    }
    // Controls are placed at AT, so pointer input there hits them, while the tests use {300, 300}
    // as a point off the control.
    template <class T>
    T* Control(const std::string& name) {
        return ui.Element(name, AT, {80, 80})->AddComponent<T>();
    }
    SmartButton* Button() {
        auto* b = Control<SmartButton>("Button");
        b->onClick.AddListener([this] { clicks.push_back(engine::Time::Elapsed()); });
        return b;
    }

    // Must stay declared before ui: members are constructed in declaration order and ui's
    // initializer takes h.
    engine::testing::FrameHarness h;
    engine::testing::UiScene ui{h};
    std::vector<double> clicks;
};

TEST_F(SmartControlsTest, ClicksWithinTheDebounceWindowAreDropped) {
    Button();
    ui.Tap(AT, 1);
    h.StepSeconds(0.3f);
    ui.Tap(AT, 2);
    EXPECT_EQ(clicks.size(), 1u) << "0.3 s after the first";
    h.StepSeconds(0.25f);
    // This tap comes just 0.25 s after the dropped one, so it would be dropped too if a refused
    // click started a new window.
    ui.Tap(AT, 3);
    EXPECT_EQ(clicks.size(), 2u) << "0.6 s after the first";
}

TEST_F(SmartControlsTest, ANonInteractableButtonDropsClicksWithoutStartingAWindow) {
    SmartButton* b = Button();
    b->SetInteractable(false);
    ui.Tap(AT, 1);
    EXPECT_TRUE(clicks.empty());
    b->SetInteractable(true);
    // No time is stepped between the taps, so a window opened by the refused click would swallow
    // this one.
    ui.Tap(AT, 2);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(SmartControlsTest, ABlockRunsItsWholeLengthUnlessReset) {
    SmartButton* b = Button();
    EXPECT_EQ(b->core.BlockInteraction(2), BlockResult::Succeeded);
    const float until = b->core.blockUntil;
    h.StepSeconds(1);
    // One second into the two-second block a second request is refused and the deadline stays put;
    // an extension would move it to 3 s and swallow the tap at 2 s.
    EXPECT_EQ(b->core.BlockInteraction(2), BlockResult::Failed);
    EXPECT_FLOAT_EQ(b->core.blockUntil, until) << "not extended";
    ui.Tap(AT, 1);
    EXPECT_TRUE(clicks.empty());
    h.StepSeconds(1);
    ui.Tap(AT, 2);
    EXPECT_EQ(clicks.size(), 1u) << "2 s after the block";

    // Waits out the window opened by the last click, so that the ten-second block alone is what
    // drops the next tap.
    h.StepSeconds(0.5f);
    b->BlockInteraction(10);
    ui.Tap(AT, 3);
    EXPECT_EQ(clicks.size(), 1u);
    b->ResetInteraction();
    ui.Tap(AT, 4);
    EXPECT_EQ(clicks.size(), 2u);
}

// Each visual state fires its event (with useEvents) and its tint colour (in colour-tint mode); the
// selected state fires neither.
TEST_F(SmartControlsTest, VisualStatesRaiseTheirEventsAndTints) {
    auto* b = Control<SmartButton>("Button");
    Log events;
    auto name = [&](const char* n) { return [&events, n] { events.push_back(n); }; };
    b->core.onNormal.AddListener(name("normal"));
    b->core.onHighlighted.AddListener(name("highlighted"));
    b->core.onPressed.AddListener(name("pressed"));
    b->core.onDisabled.AddListener(name("disabled"));
    std::vector<Color> tints;
    b->core.onColorTint.AddListener([&](Color c) { tints.push_back(c); });

    // The pointer goes through highlighted, pressed and selected; leaving while selected adds no
    // tint, so disabling gives the third and last colour.
    ui.MouseMove(AT);
    ui.MouseButton(true);
    ui.MouseButton(false);  // the click selects the button: "Selected" outranks "Highlighted"
    ui.MouseMove({300, 300});
    b->SetInteractable(false);
    EXPECT_TRUE(events.empty()) << "useEvents is off";
    const auto& c = b->colors;
    EXPECT_EQ(tints, (std::vector<Color>{c.highlightedColor, c.pressedColor, c.disabledColor}));

    b->core.useEvents = true;
    tints.clear();
    b->SetInteractable(true);  // turning it off dropped the selection
    ui.MouseMove(AT);
    ui.MouseButton(true);
    ui.MouseButton(false);
    EXPECT_EQ(events, (Log{"normal", "highlighted", "pressed"}));
    EXPECT_EQ(tints, (std::vector<Color>{c.normalColor, c.highlightedColor, c.pressedColor}));

    b->transition = engine::ui::Selectable::Transition::None;
    tints.clear();
    b->SetInteractable(false);
    EXPECT_EQ(events, (Log{"normal", "highlighted", "pressed", "disabled"}));
    EXPECT_TRUE(tints.empty()) << "no tint outside colour-tint mode";
}

TEST_F(SmartControlsTest, ASmartToggleFlipsOncePerWindow) {
    auto* t = Control<SmartToggle>("Toggle");
    ui.Tap(AT, 1);
    EXPECT_TRUE(t->IsOn());
    h.StepSeconds(0.3f);
    ui.Tap(AT, 2);
    EXPECT_TRUE(t->IsOn()) << "dropped";
    h.StepSeconds(0.25f);
    ui.Tap(AT, 3);
    EXPECT_FALSE(t->IsOn());
}

class HoldableTest : public SmartControlsTest {
protected:
    HoldableTest() {
        button = Control<SmartButtonHoldable>("Hold");
        button->onClick.AddListener([this] { clicks.push_back(engine::Time::Elapsed()); });
    }
    std::vector<double> Gaps() const {
        std::vector<double> gaps;
        for (size_t i = 1; i < clicks.size(); ++i)
            gaps.push_back(clicks[i] - clicks[i - 1]);
        return gaps;
    }
    SmartButtonHoldable* button = nullptr;
};

TEST_F(HoldableTest, HoldingRepeatsFasterAndFasterDownToTheMinimum) {
    // With the default half-second window most repeats would be dropped and the intervals could
    // not be seen.
    button->core.delayInteraction = 0;
    ui.TouchDown(AT);
    const double pressed = engine::Time::Elapsed();
    h.StepSeconds(0.6f);
    ASSERT_GE(clicks.size(), 6u);
    EXPECT_NEAR(clicks[0] - pressed, 0.15, engine::testing::FRAME + 1e-3) << "the press only arms the repeat";
    const std::vector<double> gaps = Gaps();
    // The interval starts at 0.15 s and shrinks by 0.05 per click down to a floor of 0.02, so
    // clicks are due at about 0.15, 0.25, 0.30, 0.32 and 0.34 s. Clicks land on frames, hence a
    // tolerance of one frame plus rounding.
    const double expected[] = {0.10, 0.05, 0.02, 0.02};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(gaps[i], expected[i], engine::testing::FRAME + 1e-3) << "gap " << i;

    ui.TouchUp(AT);
    const size_t held = clicks.size();
    EXPECT_FALSE(button->isPressing);
    EXPECT_FALSE(button->eventData.has_value());
    EXPECT_FLOAT_EQ(button->currentInterval, button->triggerInterval);
    h.StepSeconds(0.5f);
    EXPECT_LE(clicks.size(), held + 1) << "at most the release's own click, then nothing";
}

// With the first click due at 0.15 s and half a second between clicks, two seconds have room for
// about 0.15, 0.65, 1.15 and 1.65 s: four at most.
TEST_F(HoldableTest, RepeatsStillPassTheClickDebounce) {
    ui.TouchDown(AT);
    h.StepSeconds(2);
    ASSERT_GE(clicks.size(), 3u);
    for (double gap : Gaps())
        EXPECT_GE(gap, 0.5 - 1e-6);
    EXPECT_LE(clicks.size(), 4u);
}

TEST_F(HoldableTest, APressOnANonInteractableButtonDoesNotHold) {
    button->SetInteractable(false);
    ui.TouchDown(AT);
    h.StepSeconds(1);
    EXPECT_FALSE(button->isPressing);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HoldableTest, LeavingTheButtonEndsTheHold) {
    button->core.delayInteraction = 0;
    ui.TouchDown(AT);
    h.StepSeconds(0.3f);
    ui.TouchMove({300, 300});
    const size_t before = clicks.size();
    EXPECT_FALSE(button->isPressing);
    h.StepSeconds(0.5f);
    EXPECT_EQ(clicks.size(), before);
}

TEST_F(HoldableTest, AHoldWhoseReleaseWasLostStopsRepeating) {
    button->core.delayInteraction = 0;
    ui.TouchDown(AT);
    h.StepSeconds(0.3f);
    ASSERT_FALSE(clicks.empty());
    engine::ui::UiInput::SetFocus(false);  // the release goes unseen by the UI
    ui.TouchUp(AT);
    engine::ui::UiInput::SetFocus(true);
    // Gives the button a frame to end the hold; the count is taken after it, so a click in that
    // frame is tolerated.
    h.Step();
    const size_t before = clicks.size();
    h.StepSeconds(1);
    EXPECT_EQ(clicks.size(), before);
    EXPECT_FALSE(button->isPressing);
}

TEST_F(HoldableTest, HoldingTheMouseButtonRepeatsToo) {
    button->core.delayInteraction = 0;
    ui.MouseMove(AT);
    ui.MouseButton(true);
    // Clicks are due at about 0.15, 0.25 and 0.30 s, so 0.4 s leaves room for the three expected.
    h.StepSeconds(0.4f);
    EXPECT_GE(clicks.size(), 3u);
    ui.MouseButton(false);
    const size_t held = clicks.size();
    h.StepSeconds(0.5f);
    EXPECT_LE(clicks.size(), held + 1);
}

}  // namespace
