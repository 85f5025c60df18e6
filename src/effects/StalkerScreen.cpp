/*
 * Computes the goal of a follower whose target lives in another coordinate space than itself.
 * Start fills in a missing camera, and TargetPosition then reads the target's world position,
 * converts it as `conversionType` says and adds the offset. Whatever prevents a conversion leads
 * to the follower's own position as the goal.
 */
#include "src/effects/StalkerScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(StalkerScreen)

void StalkerScreen::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("screenCamera", screenCamera);
    r.Field("conversionType", conversionType);
    r.Field("rootCanvasRect", rootCanvasRect);
}

void StalkerScreen::Start() {
    if (!screenCamera) screenCamera = engine::Camera::Main();
}

engine::Vector3 StalkerScreen::TargetPosition() {
    engine::SceneObject* t = target.Get();
    // Returning the own position leaves no distance to cover, so the follower is not pulled toward
    // the origin.
    if (!t) return Position();
    const engine::Vector3 world = t->GetTransform().Position();
    switch (conversionType) {
        case ConversionType::WorldToScreen:
            if (const engine::Camera* cam = screenCamera.Get())
                return cam->WorldToScreenPoint(world) + offset;
            break;
        case ConversionType::WorldToView:
            if (const engine::Camera* cam = engine::Camera::Main()) {
                engine::Vector3 p = cam->WorldToViewportPoint(world);
                const engine::ui::RectTransform* rect = rootCanvasRect.Get();
                if (!rect) rect = GetComponent<engine::ui::RectTransform>();
                if (rect) {
                    const engine::Vector2 size = rect->Size();
                    // Viewport units run from 0 to 1 across the view, so (0.5, 0.25) on a 1920 x
                    // 1080 rectangle becomes (960, 270). The depth in z stays unscaled, and with
                    // no rectangle at all the point stays in viewport units.
                    p.x *= size.x;
                    p.y *= size.y;
                }
                return p + offset;
            }
            break;
        case ConversionType::ScreenToWorld:
            if (const engine::Camera* cam = screenCamera.Get())
                return cam->ScreenToWorldPoint(world) + offset;
            break;
    }
    return Position();
}
