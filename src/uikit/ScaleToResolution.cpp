/*
 * Computes a font size once at start from the screen's width and height, and writes it to the text
 * if one is set.
 */
#include "src/uikit/ScaleToResolution.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Screen.h"

ENGINE_REGISTER_TYPE(ScaleToResolution)

void ScaleToResolution::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("fontSizes", fontSizes);
    r.Field("screenWidth", screenWidth);
    r.Field("screenHeight", screenHeight);
    r.Field("useWidth", useWidth);
    r.Field("text", text);
}

int ScaleToResolution::FontSizeFor(int width, int height) const {
    using engine::Mathf::InverseLerp;
    const float w = InverseLerp(static_cast<float>(screenWidth.min), static_cast<float>(screenWidth.max),
                                static_cast<float>(width));
    const float h = InverseLerp(static_cast<float>(screenHeight.min), static_cast<float>(screenHeight.max),
                                static_cast<float>(height));
    // Blends from the height's fraction towards the width's. With w = 1, h = 0.5 and useWidth =
    // 0.25 the result is 0.5 + 0.5 * 0.25 = 0.625, which on sizes 20 to 36 is 30.
    return fontSizes.Lerp(h + (w - h) * useWidth);
}

void ScaleToResolution::Start() {
    inUse = FontSizeFor(engine::ui::Screen::Width(), engine::ui::Screen::Height());
    if (engine::ui::Text* t = text.Get()) t->fontSize = static_cast<float>(inUse);
}
