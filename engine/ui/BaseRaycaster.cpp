/*
 * Registers raycasters while they are enabled and tests a pointer position against the drawn
 * graphics, appending one hit for each graphic that passes. Raycast goes through the entries of
 * the UI walk, not its own children, and relies on OwnerOf to give each graphic to a single
 * raycaster, so nested canvases don't report it twice.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalk.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(BaseRaycaster)
ENGINE_REGISTER_TYPE(GraphicRaycaster)

void BaseRaycaster::OnEnable() {
    Super::OnEnable();
    EnabledRegistry<BaseRaycaster>::Add(*this, registryOrder);
}

void BaseRaycaster::OnDisable() {
    EnabledRegistry<BaseRaycaster>::Remove(*this, registryOrder);
    Super::OnDisable();
}

void GraphicRaycaster::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("ignoreReversedGraphics", ignoreReversedGraphics);
}

namespace {
// The raycaster responsible for a graphic: the nearest enabled one above it.
const GraphicRaycaster* OwnerOf(const Graphic& g) {
    // The search starts at the graphic's own object and skips disabled raycasters, so disabling a
    // nested one hands its graphics to the next enabled one above.
    for (const Transform* t = &g.GetTransform(); t; t = t->Parent())
        for (GraphicRaycaster* r : t->GetGameObject().GetComponents<GraphicRaycaster>())
            if (r->Enabled()) return r;
    return nullptr;
}
}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    if (!IsActiveAndEnabled()) return;
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsScreenSpace()) return;
    int sortingOrder = canvas->RootCanvas().sortingOrder;
    const Vector2 pos = eventData.position;
    // The walk's entries are copied: a filter may touch the hierarchy.
    std::vector<UiDrawEntry> entries = UiWalk::Entries();
    for (const UiDrawEntry& e : entries) {
        Graphic* g = e.Get();
        if (!g || !g->raycastTarget || !g->IsActiveAndEnabled() || g->Depth() < 0) continue;
        if (OwnerOf(*g) != this) continue;
        const RectTransform& rt = g->GetRectTransform();
        if (!RectTransformUtility::RectangleContainsScreenPoint(rt, pos)) continue;
        if (ignoreReversedGraphics) {
            // A graphic turned 180 degrees about y faces (0, 0, -1), giving a dot of -1, and is
            // skipped; an exactly edge-on one gives 0 and is skipped too.
            Vector3 forward = g->GetTransform().Rotation() * Vector3(0, 0, 1);
            if (glm::dot(forward, Vector3(0, 0, 1)) <= 0) continue;
        }
        if (!g->Raycast(pos)) continue;
        RaycastResult hit;
        hit.gameObject = &g->GetGameObject();
        hit.module = this;
        hit.depth = g->Depth();
        hit.sortingOrder = sortingOrder;
        hit.screenPosition = pos;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, pos, hit.worldPosition);
        results.push_back(hit);
    }
}

}  // namespace engine::ui
