/*
 * Hands out pooled markers and places them on the HUD canvas every frame. ActivateArrow takes a
 * marker from the pool and gives it a target, and HandleUpdate then passes it to UpdateArrow until
 * DeactivateArrow returns it. UpdateArrow switches the marker's object on and off itself, so a
 * marker hidden in one frame can come back in the next.
 */
#include "src/ui/UI_ScreenPointerController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/game/player/Planet.h"

ENGINE_REGISTER_TYPE(UI_ScreenPointerController)

engine::Ref<UI_ScreenPointerController> UI_ScreenPointerController::instance;

void UI_ScreenPointerController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("radius", radius);
    r.Field("yOffset", yOffset);
}

void UI_ScreenPointerController::Awake() {
    instance = this;
    SetSpawnNode(&GetGameObject());
    FindCanvas();
    Super::Awake();
}

void UI_ScreenPointerController::OnInitialize() {
    FindCanvas();
    PreWarm(preWarm);
}

void UI_ScreenPointerController::FindCanvas() {
    engine::ui::Canvas* canvas = GetGameObject().GetComponentInParent<engine::ui::Canvas>();
    // Without a canvas above this object the reference becomes null, and UpdateArrow then hides
    // each marker it is given.
    canvasRectTransform =
        canvas ? engine::ui::RectTransform::Of(canvas->RootCanvas().GetGameObject()) : nullptr;
}

UI_ScreenPointer* UI_ScreenPointerController::ActivateArrow(const engine::Color& color,
                                                            engine::SceneObject& target, bool show,
                                                            std::optional<engine::Vector2> size) {
    UI_ScreenPointer* arrow = Activate();
    if (!arrow) return nullptr;
    if (engine::ui::Image* image = arrow->image.Get()) {
        image->color = color;
        if (size) engine::ui::RectTransform::Ensure(image->GetGameObject()).SetSizeDelta(*size);
    }
    arrow->target = &target;
    arrow->show = show;
    // The object is on even when `show` is false, until the next HandleUpdate hides it.
    arrow->GetGameObject().SetActive(true);
    return arrow;
}

void UI_ScreenPointerController::DeactivateArrow(UI_ScreenPointer* arrow) {
    if (!arrow) return;
    // The target is dropped first, so a pooled marker keeps no reference to its old object.
    arrow->target.Reset();
    Deactivate(arrow, true);
}

void UI_ScreenPointerController::HandleUpdate() {
    for (engine::Ref<UI_ScreenPointer>& ref : active) {
        UI_ScreenPointer* arrow = ref.Get();
        if (!arrow) continue;
        if (arrow->show)
            UpdateArrow(*arrow);
        else
            arrow->GetGameObject().SetActive(false);
    }
}

void UI_ScreenPointerController::UpdateArrow(UI_ScreenPointer& arrow) {
    engine::SceneObject* target = arrow.target.Get();
    const engine::Camera* camera = engine::Camera::Main();
    engine::ui::RectTransform* canvas = canvasRectTransform.Get();
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Ensure(arrow.GetGameObject());
    if (!target || !camera || !canvas) {
        arrow.GetGameObject().SetActive(false);
        return;
    }
    const engine::Vector3 origin = camera->GetTransform().Position();
    const engine::Vector3 targetPos = target->GetTransform().Position();
    const engine::Vector3 d = targetPos - origin;

    const engine::Vector2 canvasSize = canvas->Size();
    // The limits keep the whole marker inside the width: on a canvas 1920 wide, a marker 100 wide
    // may sit from -910 to 910.
    const float left = (rect.Size().x - canvasSize.x) / 2;
    const float right = (canvasSize.x - rect.Size().x) / 2;

    const engine::Vector3 v = camera->WorldToViewportPoint(targetPos);
    // Viewport coordinates run from 0 to 1 and are turned into offsets from the canvas centre:
    // (0.5, 0.5) gives (0, yOffset).
    const engine::Vector2 c(v.x * canvasSize.x - canvasSize.x / 2,
                            yOffset + v.y * canvasSize.y - canvasSize.y / 2);

    if (left <= c.x && c.x <= right) {
        engine::RaycastHit hit;
        // The ray is limited to the distance between camera and target, so only something between
        // them counts as cover.
        if (!Planet::Raycast(engine::Ray(origin, d), engine::Vec::Magnitude(d), hit)) {
            arrow.GetGameObject().SetActive(false);  // in plain view
            return;
        }
    }
    engine::Vector2 p = engine::Vec::Normalized(c) * radius;
    // The clamp comes after the scaling to `radius`: with limits of ±910, a point at (1300, 0)
    // ends at (910, 0). std::clamp needs left <= right, so the marker must not be wider than the
    // canvas.
    p.x = std::clamp(p.x, left, right);
    arrow.GetGameObject().SetActive(true);
    rect.SetAnchoredPosition(p);
}
