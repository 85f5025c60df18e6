#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"

namespace CanvasExtensions {
// The world position (x, y) under the canvas of a screen point: the point in the canvas rectangle's local
// space, carried back to world space by the canvas's transform. Screen-space canvases need no camera.
engine::Vector2 ConvertScreenPoint(const engine::ui::Canvas& parentCanvas, engine::Vector2 screenPoint);
}  // namespace CanvasExtensions
