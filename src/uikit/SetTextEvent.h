#pragma once

#include "src/uikit/SetTextCore.h"
#include "src/util/TypedEvents.h"

// A text setter that publishes the text and the colour as events, for whatever the designer wires.
class SetTextEvent : public SetTextCore {
    ENGINE_TYPE(SetTextEvent, SetTextCore)

public:
    StringEvent onTextChange;
    ColorEvent onColorChange;

    void SetTextNoFormat(const std::string& text) override;
    void SetColor(engine::Color color) override { onColorChange.Invoke(color); }
    void Reflect(engine::Reflector& r) override;
};
