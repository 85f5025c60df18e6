#pragma once

#include "engine/math/Bounds.h"
#include "engine/ui/RectTransform.h"

// Visibility of one UI rectangle inside another, on their world corners.
namespace MathUGUI {
// The box spanned by the bottom-left and top-right world corners.
engine::Bounds GetBounds(const engine::ui::RectTransform& rect);
// The viewport's box holds the whole of the rectangle's box.
bool IsFullyVisibleIN(const engine::ui::RectTransform& rect, const engine::ui::RectTransform& viewport);
// The boxes overlap; touching counts.
bool IsPartiallyVisibleIN(const engine::ui::RectTransform& rect, const engine::ui::RectTransform& viewport);
}  // namespace MathUGUI
