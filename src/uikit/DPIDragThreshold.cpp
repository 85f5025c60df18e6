/*
 * Derives the drag threshold from the screen density, rounding down. With a base of 5, 400 dpi
 * gives 2.5 * 5 = 12.5, so 12; 120 dpi gives 3, which the base raises to 5.
 */
#include "src/uikit/DPIDragThreshold.h"

#include <algorithm>

#include "engine/ui/Screen.h"

ENGINE_REGISTER_TYPE(DPIDragThreshold)

void DPIDragThreshold::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("eventSystem", eventSystem);
    r.Field("baseDragThreshold", baseDragThreshold);
    r.Method("UpdateNow", &DPIDragThreshold::UpdateNow);
}

void DPIDragThreshold::UpdateNow() {
    dpiScalar = engine::ui::Screen::Dpi() / BASE_DPI;
    if (engine::ui::EventSystem* es = eventSystem.Get())
        es->pixelDragThreshold =
            std::max(baseDragThreshold, static_cast<int>(dpiScalar * static_cast<float>(baseDragThreshold)));
}
