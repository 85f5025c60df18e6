/*
 * Writes the finished text and the colour to textMesh, switching rich text on again before each
 * text; without a live target both writes are skipped.
 */
#include "src/uikit/SetTextRich.h"

ENGINE_REGISTER_TYPE(SetTextRich)

void SetTextRich::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("textMesh", textMesh);
}

void SetTextRich::SetTextNoFormat(const std::string& text) {
    SetTextCore::SetTextNoFormat(text);
    if (engine::ui::Text* t = textMesh.Get()) {
        t->richText = true;
        t->SetText(text);
    }
}

void SetTextRich::SetColor(engine::Color color) {
    if (engine::ui::Text* t = textMesh.Get()) t->color = color;
}
