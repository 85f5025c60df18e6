/*
 * Checks how buttons and toggles react to the mouse, touches, keys and the groups above them. A
 * button that records each state it is told to show lets the tests compare the whole sequence,
 * while the tint on its image shows what is visible at the end. Buttons are made without a fade
 * unless a test asks for one, so tints can be compared right after an input. The toggle tests
 * build on the same fixture and add a check mark and a list of reported changes.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

namespace engine::ui::test {
namespace {

// The five colours all differ, so a tint tells which state a control is showing.
const Color NORMAL{1, 1, 1, 1};
const Color HIGHLIGHTED{1, 0, 0, 1};
const Color PRESSED{0, 1, 0, 1};
const Color SELECTED{0, 0, 1, 1};
const Color DISABLED{0.5f, 0.5f, 0.5f, 0.5f};

// Records the states a control shows, the way the UI kit's controls hook in.
class StateButton : public Button {
    ENGINE_TYPE(StateButton, Button)
public:
    std::vector<std::string> states;

protected:
    void DoStateTransition(SelectionState state, bool instant) override {
        states.emplace_back(StateName(state));
        // The base class applies the tint, so without this call the states would be recorded but
        // the image would never change colour.
        Button::DoStateTransition(state, instant);
    }
};
ENGINE_REGISTER_TYPE(StateButton)

class SelectableTest : public UiTest {
protected:
    // The type is a parameter so that toggles can be built the same way. No graphic is assigned:
    // the control is expected to tint the image on its own object.
    template <class B = StateButton>
    B* MakeButton(const std::string& name, Vector2 centre, float fade = 0) {
        SceneObject* obj = h.Create(name, &canvasObject->GetTransform());
        RectTransform::Ensure(*obj).SetSizeDelta({80, 80});
        Place(*obj, centre);
        obj->AddComponent<Image>();
        B* b = obj->AddComponent<B>();
        b->colors.normalColor = NORMAL;
        b->colors.highlightedColor = HIGHLIGHTED;
        b->colors.pressedColor = PRESSED;
        b->colors.selectedColor = SELECTED;
        b->colors.disabledColor = DISABLED;
        b->colors.fadeDuration = fade;
        return b;
    }
    static Color Tint(const Selectable& s) { return s.GetComponent<Image>()->CanvasRendererColor(); }
    void MouseDown(Vector2 at) {
        UiInput::PointerDown(InputState::MOUSE_POINTER_ID, at, true);
        h.Step();
    }
    void MouseUp(Vector2 at) {
        UiInput::PointerUp(InputState::MOUSE_POINTER_ID, at);
        h.Step();
    }
};

TEST_F(SelectableTest, AButtonTintsItsGraphicForEachStateItPassesThrough) {
    StateButton* b = MakeButton("B", {100, 100});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    struct Step {
        const char* what;
        std::function<void()> act;
        Color tint;
        Selectable::SelectionState state;
    };
    // The steps run in order on the same button, each starting from the state the one before left
    // behind, so they cannot be reordered or run alone.
    const Step steps[] = {
        {"at rest", [] {}, NORMAL, Selectable::SelectionState::Normal},
        {"hovered",
         [&] {
             MouseTo({100, 100});
         },
         HIGHLIGHTED, Selectable::SelectionState::Highlighted},
        {"pressed",
         [&] {
             MouseDown({100, 100});
         },
         PRESSED, Selectable::SelectionState::Pressed},
        // The press selected it.
        {"released",
         [&] {
             MouseUp({100, 100});
         },
         SELECTED, Selectable::SelectionState::Selected},
        {"left",
         [&] {
             // Leaving ends the hover but not the selection made by the press, so the tint stays
             // as it was.
             MouseTo({300, 300});
         },
         SELECTED, Selectable::SelectionState::Selected},
        // A press on nothing clears the selection.
        {"deselected",
         [&] {
             MouseDown({300, 300}), MouseUp({300, 300});
         },
         NORMAL, Selectable::SelectionState::Normal},
        {"disabled", [&] { b->SetInteractable(false); }, DISABLED, Selectable::SelectionState::Disabled},
        {"enabled", [&] { b->SetInteractable(true); }, NORMAL, Selectable::SelectionState::Normal},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Tint(*b), s.tint) << s.what;
        EXPECT_EQ(b->CurrentSelectionState(), s.state) << s.what;
    }
    EXPECT_EQ(clicks, 1);  // the press on nothing clicked nothing
    // Every change re-evaluates the state, so a state can repeat: the press selects the button (shown as
    // selected) before it shows as pressed, and leaving a selected button shows it selected again.
    EXPECT_EQ(b->states, (std::vector<std::string>{"Normal", "Highlighted", "Selected", "Pressed", "Selected",
                                                   "Selected", "Normal", "Disabled", "Normal"}));
}

TEST_F(SelectableTest, TheTintFadesOverTheFadeDuration) {
    StateButton* b = MakeButton("B", {100, 100}, 0.2f);
    MouseTo({100, 100});
    h.StepSeconds(0.1f);
    Color mid = Tint(*b);
    // From white to red only green and blue fall. After 0.1 of the 0.2 seconds green is near 0.5,
    // and the tolerance of 0.1 allows for 0.02 seconds of difference in frame timing.
    EXPECT_NEAR(mid.g, 0.5f, 0.1f);  // halfway from white to red
    EXPECT_EQ(mid.r, 1.0f);
    // This makes 0.25 seconds in all, past the end of the fade, so the colour must now match
    // exactly.
    h.StepSeconds(0.15f);
    EXPECT_EQ(Tint(*b), HIGHLIGHTED);
}

TEST_F(SelectableTest, ClicksReachOnlyInteractableButtons) {
    StateButton* b = MakeButton("B", {100, 100});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    auto tap = [&] {
        TouchDown({100, 100});
        TouchUp({100, 100});
    };
    tap();
    EXPECT_EQ(clicks, 1);
    b->SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 1);
    b->SetInteractable(true);

    // A group above that is not interactable disables it too, and shows it disabled.
    SceneObject* panel = h.Create("Panel", &canvasObject->GetTransform());
    RectTransform::Ensure(*panel).SetSizeDelta({400, 400});
    // Passing true keeps the world position, so the button is still under the point that tap
    // presses.
    b->GetTransform().SetParent(&panel->GetTransform(), true);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    h.Step();
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(Tint(*b), DISABLED);
    tap();
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);
    // No frame is stepped here: the group's change has to reach the button and its tint at once.
    EXPECT_EQ(Tint(*b), NORMAL);
    tap();
    EXPECT_EQ(clicks, 2);

    // Moved under a group that is already not interactable.
    SceneObject* locked = h.Create("Locked", &canvasObject->GetTransform());
    RectTransform::Ensure(*locked).SetSizeDelta({400, 400});
    locked->AddComponent<CanvasGroup>()->SetInteractable(false);
    h.Step();
    // The group does not change after the button arrives, so the button has to look at its new
    // parents when it is moved, again without waiting for a frame.
    b->GetTransform().SetParent(&locked->GetTransform(), true);
    EXPECT_FALSE(b->IsInteractable());
    tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SelectableTest, KeysMoveTheSelectionAndSubmitClicks) {
    StateButton* left = MakeButton("Left", {100, 200});
    // Only this button fades, because the pressed look after a submit lasts for one fade and would
    // otherwise be over too soon to check.
    StateButton* right = MakeButton("Right", {300, 200}, 0.1f);
    StateButton* up = MakeButton("Up", {100, 350});
    int rightClicks = 0;
    right->onClick.AddListener([&] { ++rightClicks; });
    left->Select();
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), &left->GetGameObject());
    auto press = [&](KeyCode k) {
        UiInput::KeyDown(k);
        h.Step();
        UiInput::KeyUp(k);
        h.Step();
    };
    press(KeyCode::RightArrow);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), &right->GetGameObject());
    UiInput::KeyDown(KeyCode::Return);
    h.Step();
    // The click comes when the key goes down. The count checked after the release is still 1, so
    // letting go does not click again.
    EXPECT_EQ(rightClicks, 1);
    // The submit shows the pressed state for one fade, then the selected one.
    EXPECT_EQ(right->states.back(), "Pressed");
    UiInput::KeyUp(KeyCode::Return);
    h.StepSeconds(0.12f);
    EXPECT_EQ(right->states.back(), "Selected");
    EXPECT_EQ(rightClicks, 1);
    // The selection first goes back to the left button, which lies straight below the upper one.
    press(KeyCode::LeftArrow);
    press(KeyCode::UpArrow);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), &up->GetGameObject());
    // Nothing further up: the selection stays.
    press(KeyCode::UpArrow);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), &up->GetGameObject());
}

class ToggleTest : public SelectableTest {
protected:
    Toggle* MakeToggle(const std::string& name, Vector2 centre, ToggleGroup* group = nullptr) {
        Toggle* t = MakeButton<Toggle>(name, centre);
        SceneObject* check = h.Create(name + "Check", &t->GetTransform());
        RectTransform::Ensure(*check).SetSizeDelta({40, 40});
        auto* mark = check->AddComponent<Image>();
        // The mark covers the middle of the toggle, where the taps land. It takes no hits itself,
        // so they go to the toggle's own image.
        mark->raycastTarget = false;
        t->graphic = mark;
        // Without a transition the mark's alpha jumps between 0 and 1, so it can be compared
        // exactly right after a tap.
        t->toggleTransition = Toggle::ToggleTransition::None;
        // The name is copied into the listener, since the reference passed in may be gone by the
        // time the toggle changes.
        t->onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
        if (group) t->SetGroup(group);
        return t;
    }
    static float CheckAlpha(const Toggle& t) { return t.graphic->CanvasRendererColor().a; }
    void Tap(Vector2 at) {
        TouchDown(at);
        TouchUp(at);
    }
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, AClickFlipsItAndShowsTheCheckMarkWhileOn) {
    Toggle* t = MakeToggle("T", {100, 100});
    h.Step();
    EXPECT_EQ(CheckAlpha(*t), 0.0f);
    Tap({100, 100});
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(CheckAlpha(*t), 1.0f);
    Tap({100, 100});
    EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(CheckAlpha(*t), 0.0f);
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(CheckAlpha(*t), 1.0f);
    t->SetInteractable(false);
    Tap({100, 100});
    EXPECT_TRUE(t->IsOn());
    // Only the two taps are listed. The silent setter moved the mark without reporting, and the
    // tap on the disabled toggle changed nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"T+", "T-"}));
}

TEST_F(ToggleTest, AGroupKeepsOneOnUnlessItAllowsSwitchingOff) {
    SceneObject* g = h.Create("Group", &canvasObject->GetTransform());
    auto* group = g->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {100, 100}, group);
    Toggle* b = MakeToggle("B", {300, 100}, group);
    h.Step();
    // Started with none on: the first is turned on.
    EXPECT_TRUE(a->IsOn());
    EXPECT_FALSE(b->IsOn());
    // Drops anything recorded while the group turned the first toggle on, so the list below holds
    // only what the tap caused.
    changes.clear();

    Tap({300, 100});
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    // The toggle that goes off reports before the one that comes on.
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
    // Clicking the one that is on leaves it on.
    changes.clear();
    Tap({300, 100});
    EXPECT_TRUE(b->IsOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{b}));

    group->allowSwitchOff = true;
    Tap({300, 100});
    EXPECT_FALSE(b->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());

    a->SetIsOn(true);
    b->SetIsOn(true);
    // Allowing none to be on does not allow two: turning one on from code still turns the other
    // off.
    EXPECT_FALSE(a->IsOn());
    group->SetAllTogglesOff();
    EXPECT_EQ(group->GetFirstActiveToggle(), nullptr);
}

}  // namespace
}  // namespace engine::ui::test
