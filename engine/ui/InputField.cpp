/*
 * Edits one line of UTF-8 text held as bytes, with the caret as a byte offset. Selecting, clicking
 * or submitting leads to ActivateInputField; while focused, OnUpdateSelected applies each update's
 * typing and keys to a copy and commits it through Edit. Text set from code goes through Set
 * instead. EndEdit is the one way out of editing, and UpdateLabel redraws the text, caret mark and
 * placeholder after a change.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/render/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(InputField)

namespace {

// Writes the shortest UTF-8 form, six bits to each continuation byte. U+00E9 becomes 0xC3 0xA9:
// 0xC0 | 3, then 0x80 | 0x29.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Well-formed UTF-8 without control characters (a one-line field has no use for them), at most `room`
// code points when room >= 0.
std::string Clean(std::string_view in, long room) {
    std::string out;
    for (size_t pos = 0; pos < in.size() && room != 0;) {
        // DecodeUtf8 moves `pos` past what it read, which is what advances the loop.
        const char32_t c = DecodeUtf8(in, pos);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
        AppendUtf8(out, c);
        // A negative room is never counted down, so it means no limit. Dropped control characters
        // use up no room.
        if (room > 0) --room;
    }
    return out;
}

long CodePoints(std::string_view s) {
    long n = 0;
    // Each code point has exactly one byte that is not a continuation byte, so counting those
    // counts code points.
    for (unsigned char b : s)
        if ((b & 0xC0) != 0x80) ++n;
    return n;
}

bool IsContinuation(char b) {
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}

size_t PreviousBoundary(const std::string& s, size_t pos) {
    if (pos == 0) return 0;
    --pos;
    // Steps back over continuation bytes to the lead byte. In "né" from offset 3 it passes offset
    // 2 and stops at 1, so Backspace removes both bytes of the "é".
    while (pos > 0 && IsContinuation(s[pos]))
        --pos;
    return pos;
}

size_t NextBoundary(const std::string& s, size_t pos) {
    if (pos >= s.size()) return s.size();
    ++pos;
    while (pos < s.size() && IsContinuation(s[pos]))
        ++pos;
    return pos;
}

}  // namespace

void InputField::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("textComponent", textComponent);
    r.Field("placeholder", placeholder);
    r.Field("text", text);
    r.Field("characterLimit", characterLimit);
    r.Field("onValueChanged", onValueChanged);
    r.Field("onEndEdit", onEndEdit);
    r.Method("SetText", &InputField::SetText);
    r.Method("ActivateInputField", &InputField::ActivateInputField);
    r.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::OnEnable() {
    Super::OnEnable();
    // Content may hold text that breaks the rules typing keeps.
    text = Clean(text, characterLimit > 0 ? characterLimit : -1);
    caret = text.size();
    UpdateLabel();
}

void InputField::OnDisable() {
    EndEdit(false);
    Super::OnDisable();
}

void InputField::Set(const std::string& value, bool notify) {
    std::string cleaned = Clean(value, characterLimit > 0 ? characterLimit : -1);
    // Compared after cleaning, so a value that differs only in characters that get removed raises
    // no event and leaves the caret alone.
    if (cleaned == text) return;
    text = std::move(cleaned);
    caret = text.size();
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text);
}

void InputField::Edit(std::string value, size_t newCaret) {
    caret = newCaret;
    // Only the caret can have moved, so the label is redrawn but no change is reported.
    if (value == text) {
        UpdateLabel();
        return;
    }
    text = std::move(value);
    UpdateLabel();
    onValueChanged.Invoke(text);
}

void InputField::ActivateInputField() {
    // A click on a field that selection has already activated stops here; otherwise `textAtStart`
    // would be overwritten in the middle of an edit.
    if (focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    focused = true;
    textAtStart = text;
    caret = text.size();
    UiInput::SetTextInputWanted(true);
    UpdateLabel();
}

void InputField::EndEdit(bool cancel) {
    if (!focused) return;
    // Cleared before any event is raised, so a listener that ends the edit again returns at the
    // check above and onEndEdit is raised once.
    focused = false;
    UiInput::SetTextInputWanted(false);
    // Putting the old text back raises onValueChanged if it differs, ahead of onEndEdit.
    if (cancel) Edit(textAtStart, textAtStart.size());
    UpdateLabel();
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Super::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    EndEdit(false);
    Super::OnDeselect(eventData);
}

void InputField::OnSubmit(BaseEventData&) {
    // Enter on a selected field that is not being edited starts editing again.
    ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!focused) return;
    // Keys go to the field while it is edited, not to navigation or submit.
    eventData.Use();
    const InputState& in = UiInput::State();
    // Work is done on copies and committed by a single Edit, so typing and deleting in the same
    // update raise at most one onValueChanged.
    std::string value = text;
    size_t at = caret;
    if (!in.TypedText().empty()) {
        const long room = characterLimit > 0 ? characterLimit - CodePoints(value) : -1;
        if (room != 0) {
            std::string typed = Clean(in.TypedText(), room);
            value.insert(at, typed);
            at += typed.size();
        }
    }
    if (in.GetKeyDown(KeyCode::Backspace) && at > 0) {
        const size_t from = PreviousBoundary(value, at);
        value.erase(from, at - from);
        at = from;
    }
    if (in.GetKeyDown(KeyCode::Delete) && at < value.size()) value.erase(at, NextBoundary(value, at) - at);
    if (in.GetKeyDown(KeyCode::LeftArrow)) at = PreviousBoundary(value, at);
    if (in.GetKeyDown(KeyCode::RightArrow)) at = NextBoundary(value, at);
    if (in.GetKeyDown(KeyCode::Home)) at = 0;
    if (in.GetKeyDown(KeyCode::End)) at = value.size();
    Edit(std::move(value), at);
    // A listener called by Edit may have ended the edit already; EndEdit then does nothing.
    if (in.GetKeyDown(KeyCode::Escape))
        EndEdit(true);
    else if (in.GetKeyDown(KeyCode::Return))
        EndEdit(false);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        // What the player typed is shown as typed, never read as markup.
        label->richText = false;
        if (focused) {
            // Keeps substr within the text, since it throws when its start is past the end.
            const size_t at = std::min(caret, text.size());
            label->SetText(text.substr(0, at) + CARET + text.substr(at));
        } else {
            label->SetText(text);
        }
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

}  // namespace engine::ui
