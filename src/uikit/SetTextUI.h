#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "src/uikit/SetTextCore.h"

// A text setter that writes the toolkit's text.
class SetTextUI : public SetTextCore {
    ENGINE_TYPE(SetTextUI, SetTextCore)

public:
    engine::Ref<engine::ui::Text> textUI;

    void SetTextNoFormat(const std::string& text) override;
    void SetColor(engine::Color color) override;
    void Reflect(engine::Reflector& r) override;
};
