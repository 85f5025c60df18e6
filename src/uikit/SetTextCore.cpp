/*
 * Turns a value into text with the designer's format and passes it on to SetTextNoFormat. Here
 * that last step handles only the object's visibility and ignores the string.
 */
#include "src/uikit/SetTextCore.h"

#include "engine/core/SceneObject.h"
#include "src/core/DevLog.h"
#include "src/util/Format.h"

ENGINE_REGISTER_TYPE(SetTextCore)

void SetTextCore::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("showOnSet", showOnSet);
    r.Field("stringFormat", stringFormat);
    r.Field("onUpdateLocalization", onUpdateLocalization);
    r.Method("SetText", &SetTextCore::SetTextString);
    r.Method("SetTextInt", &SetTextCore::SetTextInt);
    r.Method("SetTextFloat", &SetTextCore::SetTextFloat);
    r.Method("SetTextNoFormat", &SetTextCore::SetTextNoFormatString);
    r.Method("OnUpdateLocalization", &SetTextCore::OnUpdateLocalization);
}

void SetTextCore::SetTextValue(const FormatArg& value) {
    ValidateStringFormat();
    SetTextFormat(value);
}

std::string SetTextCore::FormatValue(const FormatArg& value) {
    std::string out, error;
    if (TryFormat(stringFormat, {value}, out, error)) return out;
    // A failed format is logged with the object's name, so the faulty setup can be found in the
    // scene.
    DevLog::LogError(
        this, CATEGORY,
        "Bad text format \"" + stringFormat + "\" on " + GetGameObject().GetName() + ": " + error);
    // Falls back to the bare value, so a bad format costs the decoration but not the content.
    TryFormat("{0}", {value}, out, error);
    return out;
}

void SetTextCore::SetTextFormat(const FormatArg& value) {
    SetTextNoFormat(FormatValue(value));
}

void SetTextCore::SetTextNoFormat(const std::string&) {
    // Tests the object's own active flag, so one hidden only by an inactive parent is left as it
    // is.
    if (showOnSet && !GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
}
