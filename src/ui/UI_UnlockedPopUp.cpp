/*
 * Init fills in the picture and name, skipping an unset reference; it leaves showing and hiding
 * the pop-up to its caller.
 */
#include "src/ui/UI_UnlockedPopUp.h"

#include "engine/ui/Image.h"
#include "src/uikit/SetTextCore.h"

ENGINE_REGISTER_TYPE(UI_UnlockedPopUp)

void UI_UnlockedPopUp::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("nameText", nameText);
    r.Field("image", image);
}

void UI_UnlockedPopUp::Init(const std::string& sprite, const std::string& name) {
    if (engine::ui::Image* img = image.Get()) img->sprite = sprite;
    if (SetTextCore* text = nameText.Get()) text->SetText(name);
}
