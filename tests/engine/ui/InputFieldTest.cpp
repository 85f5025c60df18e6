/*
 * Drives a text field with simulated taps, typed text and key presses, then checks its text,
 * label, placeholder and events. The fixture puts a field and a button on the canvas, and its
 * listeners append each reported value to two lists, so tests can check the order and number of
 * events as well as the final text. Text and keys go in through UiInput, and the helpers step a
 * frame afterwards so that the field has handled them before the checks run. The last test does
 * without the fixture: it loads a scene from JSON and opens and closes the edit by direct calls.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

// A field at the top (with its label and placeholder as children) and a button below it.
class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        fieldObject = Element("Field", {200, 300}, {200, 40});
        field = fieldObject->AddComponent<InputField>();
        label = h.Create("Label", &fieldObject->GetTransform())->AddComponent<Text>();
        hint = h.Create("Placeholder", &fieldObject->GetTransform())->AddComponent<Text>();
        hint->SetText("Enter a note...");
        field->textComponent = label;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](std::string v) { changes.push_back(v); });
        field->onEndEdit.AddListener([this](std::string v) { ends.push_back(v); });
        buttonObject = Element("Other", {200, 100}, {200, 40});
        button = buttonObject->AddComponent<Button>();
        h.Step();
    }
    // An edit still open ends here, while the lists its listeners write to still exist.
    ~InputFieldTest() override { field->DeactivateInputField(); }
    void Tap(Vector2 at) {
        TouchDown(at);
        TouchUp(at);
    }
    void Focus() { Tap({200, 300}); }
    void Type(const std::string& utf8) {
        UiInput::TypeText(utf8);
        h.Step();
    }
    // Down and up each get a frame of their own, so two calls with the same key count as two
    // presses: two Backspaces in a row remove two characters.
    void Press(KeyCode key) {
        UiInput::KeyDown(key);
        h.Step();
        UiInput::KeyUp(key);
        h.Step();
    }

    SceneObject* fieldObject = nullptr;
    SceneObject* buttonObject = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    Button* button = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, ATapFocusesItAndAsksForTheKeyboardAndOnlyThenTypingReachesIt) {
    // Text typed without focus is dropped, not held back: after the tap below, the field's text
    // starts at "Boss ".
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(UiInput::TextInputWanted());
    EXPECT_TRUE(hint->Enabled());

    Focus();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(UiInput::TextInputWanted());
    Type("Boss ");
    Type("\xC3\xA9t\xC3\xA9 \xF0\x9F\x9A\x80");  // "été 🚀": two- and four-byte code points
    EXPECT_EQ(field->GetText(), "Boss \xC3\xA9t\xC3\xA9 \xF0\x9F\x9A\x80");
    // While the edit is open the label shows the caret as part of its string, here at the end.
    // GetText never contains it, so the two differ by exactly that suffix.
    EXPECT_EQ(label->GetText(), field->GetText() + InputField::CARET);
    EXPECT_FALSE(hint->Enabled());
    // One change is reported for each piece of typed text, not for each character: the second
    // piece has five code points and adds one entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"Boss ", "Boss \xC3\xA9t\xC3\xA9 \xF0\x9F\x9A\x80"}));
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, BackspaceAndDeleteRemoveOneWholeCodePointAtTheCaret) {
    Focus();
    Type("a\xC3\xA9\xF0\x9F\x9A\x80");  // "aé🚀"
    // The rocket takes four bytes and goes with a single Backspace. Removing one byte would leave
    // invalid UTF-8 behind.
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "a\xC3\xA9");
    Press(KeyCode::LeftArrow);  // before "é"
    Press(KeyCode::Delete);
    EXPECT_EQ(field->GetText(), "a");
    Press(KeyCode::Delete);  // nothing after the caret
    Press(KeyCode::Home);
    Press(KeyCode::Backspace);  // nothing before it
    EXPECT_EQ(field->GetText(), "a");
    Type("\xE2\x82\xAC");  // "€" goes in at the caret
    // The literal is split because a hex escape takes in every hex digit after it: written
    // together, the final "a" would become part of the escape.
    EXPECT_EQ(field->GetText(),
              "\xE2\x82\xAC"
              "a");
    // The first Backspace removes the euro sign. The second finds the caret at the start and
    // leaves the "a" behind it alone.
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "a");
    EXPECT_EQ(changes.back(), "a");
}

TEST_F(InputFieldTest, TheLimitCountsCodePointsAndControlCharactersAndBrokenBytesAreNotTaken) {
    field->characterLimit = 4;
    Focus();
    // The newline and the tab are dropped before they count, so "a", "b" and "é" use three of the
    // four places, although "é" is two bytes long.
    Type("ab\n\t\xC3\xA9");
    EXPECT_EQ(field->GetText(), "ab\xC3\xA9");
    Type("\xF0\x9F\x9A\x80xyz");  // only the rocket fits
    EXPECT_EQ(field->GetText(), "ab\xC3\xA9\xF0\x9F\x9A\x80");
    const size_t changesAtLimit = changes.size();
    Type("more");
    EXPECT_EQ(changes.size(), changesAtLimit);  // a full field reports no change
    field->SetText("\xFFok too long");          // set by code: cleaned and cut as well
    // The broken byte becomes the replacement character U+FFFD, which takes one place of the four.
    // "o", "k" and the space fill the rest.
    EXPECT_EQ(field->GetText(), "\xEF\xBF\xBDok ");
}

TEST_F(InputFieldTest, EnterKeepsTheTextEscapePutsBackTheOldOneBothEndTheEdit) {
    Focus();
    Type("first");
    Press(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(UiInput::TextInputWanted());
    EXPECT_EQ(label->GetText(), "first");  // no caret
    EXPECT_EQ(ends, (std::vector<std::string>{"first"}));
    Type("late");  // not editing any more
    EXPECT_EQ(field->GetText(), "first");

    // This edit opens on "first", so Escape goes back to that and not to the empty text the field
    // began with.
    Focus();
    Type(" second");
    Press(KeyCode::Escape);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "first");
    // Escape raises onEndEdit as well, with the restored text, so a listener cannot tell a
    // cancelled edit from a confirmed one by the value.
    EXPECT_EQ(ends, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(changes.back(), "first");  // putting it back is a change too
}

TEST_F(InputFieldTest, PressingAnotherControlOrEmptySpaceEndsTheEditKeepingTheText) {
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Focus();
    Type("kept");
    Tap({200, 100});
    EXPECT_FALSE(field->IsFocused());
    // The tap that ends the edit is not swallowed: it still clicks the button.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ends, (std::vector<std::string>{"kept"}));

    Focus();
    Type("!");
    Tap({20, 20});  // nothing there
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(UiInput::TextInputWanted());
    // "!" landed after "kept", so focusing the field again left its text in place and put the
    // caret at the end.
    EXPECT_EQ(ends, (std::vector<std::string>{"kept", "kept!"}));

    Focus();
    fieldObject->SetActive(false);  // a field that goes away while edited ends the edit too
    EXPECT_FALSE(UiInput::TextInputWanted());
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(InputFieldTest, ANonInteractableFieldDoesNotTakeFocus) {
    field->SetInteractable(false);
    Focus();
    Type("x");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "");
}

TEST(InputFieldContentTest, TheEventsAreWiredInContentLikeAButtonsClick) {
    testing::FrameHarness h;
    h.LoadSceneText(R"({ "objects": [
        { "name": "Wired", "components": [ { "type": "InputField", "text": "old", "characterLimit": 8,
            "onEndEdit": [ { "target": "Sink", "component": "InputField", "call": "SetText" } ] } ] },
        { "name": "Sink", "components": [ { "type": "InputField" } ] } ] })");
    auto* wired = h.GetEngine().Find("Wired")->GetComponent<InputField>();
    auto* sink = h.GetEngine().Find("Sink")->GetComponent<InputField>();
    ASSERT_NE(wired, nullptr);
    EXPECT_EQ(wired->characterLimit, 8);
    EXPECT_EQ(wired->GetText(), "old");
    wired->ActivateInputField();
    // No argument is given in the wiring, so the sink's SetText receives the value that onEndEdit
    // carries when the edit closes.
    wired->SetText("new");
    wired->DeactivateInputField();
    EXPECT_EQ(sink->GetText(), "new");
    // UiInput is reached through static calls and does not belong to the harness, so the test
    // resets it to keep this edit from reaching later tests.
    UiInput::Reset();
}

}  // namespace
}  // namespace engine::ui::test
