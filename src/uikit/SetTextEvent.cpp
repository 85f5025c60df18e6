/*
 * Publishes each finished text through onTextChange, after the base has had its chance to activate
 * the object.
 */
#include "src/uikit/SetTextEvent.h"

ENGINE_REGISTER_TYPE(SetTextEvent)

void SetTextEvent::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("onTextChange", onTextChange);
    r.Field("onColorChange", onColorChange);
}

void SetTextEvent::SetTextNoFormat(const std::string& text) {
    SetTextCore::SetTextNoFormat(text);
    onTextChange.Invoke(text);
}
