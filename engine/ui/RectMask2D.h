#pragma once
// Clips the graphics below it to its rect (axis-aligned on screen) and stops pointer hits outside it.
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
    ENGINE_TYPE(RectMask2D, UIBehaviour)
public:
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
    // The screen rect it clips to.
    Rect ScreenRect() const;
};

}  // namespace engine::ui
