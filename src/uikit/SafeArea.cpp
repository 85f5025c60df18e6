/*
 * Turns a pixel area into anchors given as fractions of the screen, using the safe area while
 * enabled and the full screen otherwise.
 */
#include "src/uikit/SafeArea.h"

#include "engine/ui/Screen.h"

ENGINE_REGISTER_TYPE(SafeArea)

void SafeArea::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("target", target);
    r.Method("Refresh", &SafeArea::Refresh);
}

void SafeArea::Refresh() {
    if (!target) return;
    using engine::ui::Screen;
    // OnDisable runs with the component already switched off, so Enabled() tells the two cases apart.
    if (Enabled())
        ApplySafeArea(Screen::SafeArea());
    else
        ApplySafeArea(
            engine::Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
}

void SafeArea::ApplySafeArea(const engine::Rect& area) {
    if (area == lastSafeArea) return;
    using engine::ui::Screen;
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // Leaves before the division and before the area is recorded, so a later Refresh tries again.
    if (width <= 0 || height <= 0) return;
    // On a 1000 x 2000 screen, an area at (0, 100) sized 1000 x 1800 gives anchors (0, 0.05) to
    // (1, 0.95).
    target->SetAnchors({area.x / width, area.y / height},
                       {(area.x + area.width) / width, (area.y + area.height) / height});
    lastSafeArea = area;
}
