#pragma once

#include "engine/ui/RectTransform.h"

namespace RectTransformExtensions {
// Sets the anchors and the pivot along one axis; the other axis keeps its values.
void SetAnchorX(engine::ui::RectTransform& rct, float min, float max, float pivot);
void SetAnchorY(engine::ui::RectTransform& rct, float min, float max, float pivot);
}  // namespace RectTransformExtensions
