/*
 * Reduces rectangles to boxes in world space and answers visibility questions by comparing those
 * boxes.
 */
#include "src/uikit/MathUGUI.h"

#include <glm/common.hpp>

engine::Bounds MathUGUI::GetBounds(const engine::ui::RectTransform& rect) {
    // Corners 0 and 2 are diagonal opposites, enough to span a rectangle whose sides run along the
    // world axes.
    const auto corners = rect.GetWorldCorners();
    // Min and max of the two, so a mirrored rectangle still gives a proper box.
    return engine::Bounds::FromMinMax(glm::min(corners[0], corners[2]), glm::max(corners[0], corners[2]));
}

bool MathUGUI::IsFullyVisibleIN(const engine::ui::RectTransform& rect,
                                const engine::ui::RectTransform& viewport) {
    const engine::Bounds box = GetBounds(rect);
    const engine::Bounds view = GetBounds(viewport);
    // Both extremes inside means the whole box is inside, since a box has no gaps between them.
    return view.Contains(box.Min()) && view.Contains(box.Max());
}

bool MathUGUI::IsPartiallyVisibleIN(const engine::ui::RectTransform& rect,
                                    const engine::ui::RectTransform& viewport) {
    return GetBounds(viewport).Intersects(GetBounds(rect));
}
