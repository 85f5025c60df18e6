/*
 * Turns screen size or density into a canvas scale factor. Handle feeds the current screen to
 * ComputeScaleFactor, which changes no state, and stores the result on the canvas of the same
 * object, provided that is a root canvas.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(CanvasScaler)

void CanvasScaler::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("uiScaleMode", uiScaleMode);
    r.Field("scaleFactor", scaleFactor);
    r.Field("referenceResolution", referenceResolution);
    r.Field("screenMatchMode", screenMatchMode);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
    r.Field("fallbackScreenDPI", fallbackScreenDPI);
    r.Field("defaultSpriteDPI", defaultSpriteDPI);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    float logWidth = std::log2(screen.x / referenceResolution.x);
                    float logHeight = std::log2(screen.y / referenceResolution.y);
                    // For an 800x600 reference and a 1600x600 screen the logs are 1 and 0; a match
                    // of 0.5 blends them to 0.5, a factor of about 1.41.
                    float logAverage = Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight);
                    return std::exp2(logAverage);
                }
                // On that same screen Expand picks 1, leaving 1600x600 units, so neither axis
                // falls below the reference; Shrink picks 2, leaving 800x300, so neither exceeds
                // it.
                case ScreenMatchMode::Expand:
                    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
                case ScreenMatchMode::Shrink:
                    return std::max(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            float d = dpi > 0 ? dpi : fallbackScreenDPI;
            return defaultSpriteDPI > 0 ? d / defaultSpriteDPI : 1.0f;
        }
    }
    return 1.0f;
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsRootCanvas()) return;
    float f = ComputeScaleFactor(Vector2(float(Screen::Width()), float(Screen::Height())), Screen::Dpi());
    // A zero-width screen can give 0 or NaN; such a result is dropped and the canvas keeps its
    // last factor.
    if (f > 0 && std::isfinite(f)) canvas->scaleFactor = f;
}

}  // namespace engine::ui
