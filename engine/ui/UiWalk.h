#pragma once
// The walk over the screen-space canvases that both drawing and pointer hits use: every active, enabled
// graphic in drawing order (root canvases by sorting order, each tree in hierarchy order), with the
// CanvasGroup alpha and mask clip that apply to it. Each graphic's depth is its place in that order.
//
// The walk is kept until Canvas::ForceUpdateCanvases runs again (once per frame, in the UI's input phase
// and before drawing), so a graphic made during a frame is hit from the next frame on.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

struct UiDrawEntry {
    Graphic* graphic = nullptr;
    Handle handle;
    UiDrawState state;

    Graphic* Get() const { return Object::IsAlive(handle) ? graphic : nullptr; }
};

namespace UiWalk {
// The current walk, made when missing.
const std::vector<UiDrawEntry>& Entries();
void Invalidate();
}  // namespace UiWalk

}  // namespace engine::ui
