#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "src/uikit/SetTextCore.h"

// A text setter that writes a rich text (colour, size, bold and link tags are kept as markup).
class SetTextRich : public SetTextCore {
    ENGINE_TYPE(SetTextRich, SetTextCore)

public:
    engine::Ref<engine::ui::Text> textMesh;

    void SetTextNoFormat(const std::string& text) override;
    void SetColor(engine::Color color) override;
    void Reflect(engine::Reflector& r) override;
};
