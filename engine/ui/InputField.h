#pragma once
// A one-line text entry. A click or tap (or selecting it by keys) starts editing: it asks the window for
// typed text (a phone shows its keyboard), adds what is typed at the caret up to `characterLimit` code
// points, and Backspace/Delete remove one whole code point before/after the caret (Left/Right/Home/End move
// it). Enter ends the edit keeping the text, Escape ends it putting back the text it started with, and so
// does losing the selection (another control or empty space pressed, the field turned off) keeping the
// text. `textComponent` shows the text (with a caret while editing) and `placeholder` shows while it is
// empty. onValueChanged reports each change, onEndEdit the text when editing ends.
#include <string>

#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler {
    ENGINE_TYPE(InputField, Selectable)
public:
    static constexpr const char* CARET = "|";

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // code points; 0 for no limit
    SceneEvent<std::string> onValueChanged;
    SceneEvent<std::string> onEndEdit;

    const std::string& GetText() const { return text; }
    // Cut to the limit; raises onValueChanged when the text changes.
    void SetText(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }

    bool IsFocused() const { return focused; }
    // Byte offset of the caret in the text (always on a code point boundary).
    size_t CaretPosition() const { return caret; }
    void ActivateInputField();
    // Ends editing (raising onEndEdit) when editing; nothing otherwise.
    void DeactivateInputField() { EndEdit(false); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(const std::string& value, bool notify);
    void Edit(std::string value, size_t newCaret);
    void EndEdit(bool cancel);
    void UpdateLabel();

    std::string text;
    std::string textAtStart;  // put back by Escape
    size_t caret = 0;
    bool focused = false;
};

}  // namespace engine::ui
