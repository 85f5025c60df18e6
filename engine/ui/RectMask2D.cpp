/*
 * Reduces a rect's four world corners to an upright screen box for clipping, while pointer hits
 * are tested against the rect itself.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(RectMask2D)

Rect RectMask2D::ScreenRect() const {
    auto corners = GetRectTransform().GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
    // A disabled mask lets every point through, as a filter must not block hits while off.
    if (!IsActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint);
}

}  // namespace engine::ui
