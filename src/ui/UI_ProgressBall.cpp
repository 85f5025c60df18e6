/*
 * Colours an image according to one flag; Awake and SetUpgraded both end in Apply, so the colour
 * matches the flag.
 */
#include "src/ui/UI_ProgressBall.h"

#include "engine/ui/Image.h"

ENGINE_REGISTER_TYPE(UI_ProgressBall)

void UI_ProgressBall::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("image", image);
    r.Field("upgradedColor", upgradedColor);
    r.Field("emptyColor", emptyColor);
}

void UI_ProgressBall::Awake() {
    // An assigned image takes precedence over the object's own.
    if (!image) image = GetComponent<engine::ui::Image>();
    Apply();
}

void UI_ProgressBall::SetUpgraded(bool value) {
    isUpgraded = value;
    Apply();
}

void UI_ProgressBall::Apply() {
    if (engine::ui::Image* img = image.Get()) img->color = isUpgraded ? upgradedColor : emptyColor;
}
