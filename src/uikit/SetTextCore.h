#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/math/Color.h"
#include "src/util/FormatArg.h"

// The base of the text setters: a value goes through `stringFormat` ("{0}" is the value; strings pass
// through it like numbers) and the result is shown by the kind of setter. A bad format is logged and the
// value is shown as it is.
class SetTextCore : public engine::Component {
    ENGINE_TYPE(SetTextCore, engine::Component)

public:
    static constexpr const char* CATEGORY = "UI";

    // Activates an inactive object when a text is set.
    bool showOnSet = false;
    std::string stringFormat = "{0}";
    engine::SceneEvent<> onUpdateLocalization;

    void SetText(int value) { SetTextValue(value); }
    void SetText(float value) { SetTextValue(value); }
    void SetText(double value) { SetTextValue(value); }
    void SetText(const std::string& value) { SetTextValue(value); }
    void SetText(const char* value) { SetTextValue(std::string(value ? value : "")); }
    void SetTextValue(const FormatArg& value);

    virtual std::string FormatValue(const FormatArg& value);
    virtual void SetTextFormat(const FormatArg& value);
    // The base activates the object when showOnSet; the kinds show the text after that.
    virtual void SetTextNoFormat(const std::string& text);
    // A hook before formatting; nothing in the base.
    virtual void ValidateStringFormat() {}
    virtual void SetColor(engine::Color color) = 0;

    void OnUpdateLocalization() { onUpdateLocalization.Invoke(); }

    void Reflect(engine::Reflector& r) override;

private:
    void SetTextString(std::string value) { SetText(value); }
    void SetTextInt(int value) { SetText(value); }
    void SetTextFloat(float value) { SetText(value); }
    void SetTextNoFormatString(std::string value) { SetTextNoFormat(value); }
};
