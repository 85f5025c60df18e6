/*
 * Fades a graphic's tint, answers pointer hits and turns its rect into a screen placement. A
 * concrete graphic builds its draw items in Populate from DrawColor and PlacementOf, as Image
 * does. The tint multiplies `color`, so a fade leaves the colour set by content alone. The tint's
 * address also identifies the running fade, which is how CrossFadeColor and OnDisable stop it.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Graphic)

void Graphic::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

void Graphic::OnDisable() {
    // The tint stays at whatever value the fade had reached.
    Tweens::Kill(&tint);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color to = useAlpha ? target : target.WithAlpha(tint.a);
    // An old fade left running would keep writing the tint, so it goes first, even before an
    // instant change.
    Tweens::Kill(&tint);
    if (duration <= 0 || !IsActiveAndEnabled()) {
        tint = to;
        return;
    }
    Tweens::To<Color>([this] { return tint; }, [this](Color c) { tint = c; }, to, duration)
        .SetEase(Ease::Linear)
        .SetUpdate(ignoreTimeScale)
        .SetTarget(&tint)
        .SetLink(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(tint.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!IsActiveAndEnabled()) return false;
    bool groupsCount = true;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        const SceneObject& obj = t->GetGameObject();
        bool stopGroups = false;
        for (const auto& c : obj.Components()) {
            if (c->IsDestroying() || !c->Enabled()) continue;
            if (auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get())) {
                if (!filter->IsRaycastLocationValid(screenPoint)) return false;
            }
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && groupsCount) {
                if (!group->BlocksRaycasts()) return false;
                if (group->IgnoreParentGroups()) stopGroups = true;
            }
        }
        // Set only after the whole object is checked, so other groups on the same object still
        // count. Filters are asked all the way up to the root regardless.
        if (stopGroups) groupsCount = false;
    }
    return true;
}

Color Graphic::DrawColor(const UiDrawState& state) const {
    Color c = color * tint;
    c.a *= state.groupAlpha;
    return c;
}

UiPlacement Graphic::PlacementOf(const RectTransform& rect, const UiDrawState& state) {
    UiPlacement p;
    auto corners = rect.GetWorldCorners();
    Vector2 right = Vector2(corners[3] - corners[0]);
    Vector2 up = Vector2(corners[1] - corners[0]);
    float width = glm::length(right);
    float height = glm::length(up);
    float rotation = width > 0 ? std::atan2(right.y, right.x) * Mathf::RAD2DEG : 0.0f;
    if (std::fabs(rotation) < 1e-4f) rotation = 0.0f;
    Vector2 pivot = rect.Pivot();
    Vector2 pivotWorld = Vector2(corners[0]) + right * pivot.x + up * pivot.y;
    // The rect is given unrotated, set so that its pivot lands on the pivot's screen point: pivot
    // x 0.5 at 200 with width 100 gives a left edge of 150. The rotation then applies about that
    // point.
    p.rect = PixelRect{pivotWorld.x - pivot.x * width, pivotWorld.y - pivot.y * height, width, height};
    p.pivot = pivot;
    p.rotation = rotation;
    p.clip = state.clip;
    return p;
}

}  // namespace engine::ui
