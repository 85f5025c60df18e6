/*
 * Writes the finished text and the colour to textUI, leaving its richText flag alone; without a
 * live target both writes are skipped.
 */
#include "src/uikit/SetTextUI.h"

ENGINE_REGISTER_TYPE(SetTextUI)

void SetTextUI::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("textUI", textUI);
}

void SetTextUI::SetTextNoFormat(const std::string& text) {
    SetTextCore::SetTextNoFormat(text);
    if (engine::ui::Text* t = textUI.Get()) t->SetText(text);
}

void SetTextUI::SetColor(engine::Color color) {
    if (engine::ui::Text* t = textUI.Get()) t->color = color;
}
