/*
 * Converts a screen point in two steps: into the canvas rectangle's local plane, then through the
 * canvas transform to world space. The local point gets z = 0, and the resulting world z is
 * dropped.
 */
#include "src/uikit/CanvasExtensions.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

engine::Vector2 CanvasExtensions::ConvertScreenPoint(const engine::ui::Canvas& parentCanvas,
                                                     engine::Vector2 screenPoint) {
    const engine::ui::RectTransform& rect = engine::ui::RectTransform::Ensure(parentCanvas.GetGameObject());
    engine::Vector2 local{0.0f};
    engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, local);
    const engine::Vector3 world = parentCanvas.GetTransform().TransformPoint(engine::Vector3(local, 0.0f));
    return {world.x, world.y};
}
