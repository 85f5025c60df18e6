/*
 * Keeps screen-space root canvases matched to the screen and runs the UI layout pass. Enabled
 * canvases sit in a shared registry that OnEnable and OnDisable maintain; RootCanvases filters and
 * sorts a copy of it, and ForceUpdateCanvases walks that list, scaling, sizing, refreshing and
 * laying out each root in turn.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiWalk.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Canvas)

void Canvas::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("renderMode", renderMode);
    r.Field("sortingOrder", sortingOrder);
    r.Field("referencePixelsPerUnit", referencePixelsPerUnit);
}

void Canvas::Awake() {
    RectTransform::Ensure(GetGameObject());
    if (IsRootCanvas()) UpdateRootRect();
}

// Disabled canvases above do not count, so a canvas under a disabled one acts as a root.
bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return *root;
}

// With a 1920x1080 screen and a factor of 2 the rect is 960x540 units at scale 2, centred on pixel
// (960, 540).
void Canvas::UpdateRootRect() {
    if (!IsScreenSpace()) return;
    RectTransform& rt = RectTransform::Ensure(GetGameObject());
    float scale = scaleFactor > 0 ? scaleFactor : 1.0f;
    const Vector2 screen{float(Screen::Width()), float(Screen::Height())};
    Transform& t = GetTransform();
    if (t.LocalScale() != Vector3(scale, scale, scale)) t.SetLocalScale(Vector3(scale, scale, scale));
    if (t.LocalRotation() != Quaternion(1, 0, 0, 0)) t.SetLocalRotation(Quaternion(1, 0, 0, 0));
    rt.SetAnchors(Vector2(0), Vector2(0));
    rt.SetPivot(Vector2(0.5f));
    rt.SetSizeDelta(screen / scale);
    // World units under the canvas are screen pixels, origin bottom-left.
    Vector3 centre(screen * 0.5f, 0.0f);
    // The anchored position is relative to the parent, so the pixel centre is first brought into
    // its space.
    if (t.Parent())
        rt.SetAnchoredPosition(Vector2(t.Parent()->InverseTransformPoint(centre)));
    else
        rt.SetAnchoredPosition(Vector2(centre));
}

void Canvas::OnEnable() {
    EnabledRegistry<Canvas>::Add(*this, registryOrder);
}

void Canvas::OnDisable() {
    EnabledRegistry<Canvas>::Remove(*this, registryOrder);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots = EnabledRegistry<Canvas>::Current();
    std::erase_if(roots, [](const Canvas* c) { return !c->IsRootCanvas(); });
    // Stable, so canvases with equal sortingOrder keep their registry order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void Canvas::ForceUpdateCanvases() {
    UiWalk::Invalidate();
    for (Canvas* canvas : RootCanvases()) {
        Handle h = canvas->GetHandle();
        // The scaler goes first because UpdateRootRect divides the screen by the factor it writes.
        if (CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>();
            scaler && scaler->IsActiveAndEnabled())
            scaler->Handle();
        canvas->UpdateRootRect();
        RectTransform& root = RectTransform::Ensure(canvas->GetGameObject());
        root.Refresh(true);
        // Refreshing sends size-change notifications, and a component may destroy this canvas in
        // response; root would then dangle.
        if (!Object::IsAlive(h)) continue;
        LayoutUtility::RebuildLayout(root);
    }
}

}  // namespace engine::ui
