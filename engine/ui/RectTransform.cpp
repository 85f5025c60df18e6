/*
 * Computes a rect from the parent's rect and its own anchors, pivot and size delta, and keeps the
 * Transform's local position in step with the anchored position. Setters call Pull, which takes in
 * an outside move of the Transform, before they change a value; Push or Changed then writes the
 * position back, and Changed also reports a new size and refreshes the child rects. The written
 * fields record the last write and tell the two directions apart. The utility functions at the end
 * project screen points onto a rect's plane.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(RectTransform)

RectTransform& RectTransform::Ensure(SceneObject& obj) {
    if (RectTransform* r = obj.GetComponent<RectTransform>()) return *r;
    return *obj.AddComponent<RectTransform>();
}

void RectTransform::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("anchorMin", anchorMin);
    r.Field("anchorMax", anchorMax);
    r.Field("pivot", pivot);
    r.Field("anchoredPosition", anchoredPosition);
    r.Field("sizeDelta", sizeDelta);
}

void RectTransform::Awake() {
    // Not recursive: a child RectTransform does the same in its own Awake.
    Refresh(false);
}

RectTransform* RectTransform::ParentRect() const {
    Transform* p = GetTransform().Parent();
    return p ? p->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

// Nothing is cached; each call walks up the parent rects. A parent width of 200, anchors 0.25 to
// 0.75 and a size delta of 20 give 200 * 0.5 + 20 = 120, which runs from -60 to 60 with a pivot of
// 0.5.
Rect RectTransform::GetRect() const {
    Vector2 parentSize(0.0f);
    if (const RectTransform* p = ParentRect()) parentSize = p->GetRect().Size();
    Vector2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    return Rect(-pivot * size, size);
}

// The point in the parent's local space that the anchored position is measured from: the pivot's
// fraction of the way along the anchor span. A parent from -100 to 100, anchors 0 to 1 and a pivot
// of 0.25 give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    Rect parent;
    if (const RectTransform* p = ParentRect()) parent = p->GetRect();
    Vector2 anchorAtPivot = anchorMin + (anchorMax - anchorMin) * pivot;
    return parent.Position() + parent.Size() * anchorAtPivot;
}

// Const because the getters need it, so it changes only mutable fields. Before the first Push
// there is no write to compare with, and the stored value stands.
void RectTransform::Pull() const {
    if (!synced) return;
    const Transform& t = GetTransform();
    if (t.LocalPosition() == writtenLocal && t.Parent() == writtenParent) return;
    if (t.LocalPosition() == writtenLocal) {
        // Reparented with the local values kept: the anchored position stays and the Transform is placed
        // anew at the next refresh.
        synced = false;
        return;
    }
    // Moved from outside; a reparent that kept the world position is measured from the new parent.
    Vector2 reference = t.Parent() == writtenParent ? writtenReference : AnchorReference();
    // Under the same parent the stored reference is used, not a fresh one, so a parent resized
    // since the last Push does not count as a move. A reference of 50 and a Transform moved to 80
    // give 30.
    anchoredPosition = Vector2(t.LocalPosition()) - reference;
    writtenLocal = t.LocalPosition();
    writtenReference = reference;
    writtenParent = t.Parent();
}

void RectTransform::Push() {
    // Without this an outside move would be overwritten by the older anchored position.
    Pull();
    Transform& t = GetTransform();
    Vector2 reference = AnchorReference();
    Vector3 local(reference + anchoredPosition, t.LocalPosition().z);
    if (local != t.LocalPosition()) t.SetLocalPosition(local);
    writtenLocal = local;
    writtenReference = reference;
    writtenParent = t.Parent();
    synced = true;
}

Vector2 RectTransform::AnchoredPosition() const {
    Pull();
    return anchoredPosition;
}

Vector3 RectTransform::AnchoredPosition3D() const {
    return Vector3(AnchoredPosition(), GetTransform().LocalPosition().z);
}

// The first call only records the size, so the initial layout raises nothing. The size is stored
// before listeners run, so one that refreshes this object at the same size does not set off
// another round.
void RectTransform::NotifyIfResized() {
    Vector2 size = Size();
    if (hasNotifiedSize && size == notifiedSize) return;
    bool first = !hasNotifiedSize;
    hasNotifiedSize = true;
    notifiedSize = size;
    if (first) return;
    for (UIBehaviour* b : GetGameObject().GetComponents<UIBehaviour>())
        if (b->IsActiveAndEnabled()) b->OnRectTransformDimensionsChange();
    onDimensionsChanged.Raise();
}

void RectTransform::Refresh(bool recurse) {
    Push();
    NotifyIfResized();
    if (!recurse) return;
    // Children are read by index: a listener above may reparent or add objects.
    Transform& t = GetTransform();
    // A child without a RectTransform ends the walk on its branch.
    for (size_t i = 0; i < t.ChildCount(); ++i)
        if (RectTransform* child = RectTransform::Of(t.GetChild(i)->GetGameObject())) child->Refresh(true);
}

void RectTransform::Changed() {
    Refresh(true);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == anchorMin) return;
    // Must come before the new value is stored, since Pull may compute the reference from the
    // anchors.
    Pull();
    anchorMin = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax) return;
    Pull();
    anchorMax = v;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin && max == anchorMax) return;
    Pull();
    anchorMin = min;
    anchorMax = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot) return;
    Pull();
    pivot = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta) return;
    Pull();
    sizeDelta = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Pull();
    anchoredPosition = v;
    // Push is enough here: moving the rect changes neither its size nor the points its children
    // are measured from.
    Push();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Pull();
    anchoredPosition = Vector2(v);
    Transform& t = GetTransform();
    Vector3 local = t.LocalPosition();
    local.z = v.z;
    t.SetLocalPosition(local);
    // Otherwise the Pull inside Push would take the new z for an outside move and restore the old
    // x and y.
    writtenLocal.z = v.z;
    Push();
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta * pivot;
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (Vector2(1.0f) - pivot);
}

// Moves the lower-left corner and leaves the upper-right in place. With a size delta of 100, pivot
// 0.5 and a shift of 10, the size delta becomes 90 and the position gains 5, so OffsetMax stays at
// 5 + 45 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    Pull();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1.0f) - pivot);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    Pull();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
    Changed();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vector3(r.XMin(), r.YMin(), 0), Vector3(r.XMin(), r.YMax(), 0), Vector3(r.XMax(), r.YMax(), 0),
            Vector3(r.XMax(), r.YMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Transform& t = GetTransform();
    for (Vector3& c : corners)
        c = t.TransformPoint(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = int(axis);
    Vector2 parentSize(0.0f);
    if (const RectTransform* p = ParentRect()) parentSize = p->GetRect().Size();
    Vector2 delta = sizeDelta;
    // Solves the size formula of GetRect for the size delta: 150 wanted in a parent of 200 with
    // anchors 0 to 1 needs -50.
    delta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    Pull();
    float anchor = end ? 1.0f : 0.0f;
    // Equal anchors leave no span, so the size delta is the whole size on this axis.
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    // The pivot's distance from the edge, negative at the far edges: right edge, inset 10, size
    // 100 and pivot 0.5 give -10 - 50 = -60.
    float pos = end ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
    anchoredPosition[axis] = pos;
    Changed();
}

namespace RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector3& world) {
    // Screen rays run along +z into the scene; intersect with the rect's plane.
    const Transform& t = rect.GetTransform();
    Vector3 normal = t.Rotation() * Vector3(0, 0, 1);
    Vector3 origin(screenPoint, 0.0f);
    Vector3 dir(0, 0, 1);
    float denom = glm::dot(normal, dir);
    // An edge-on plane has no single hit point, and the division below would blow up; world is
    // left as it was.
    if (std::fabs(denom) < 1e-6f) return false;
    // May be negative, so a plane behind z = 0 is hit as well.
    float d = glm::dot(t.Position() - origin, normal) / denom;
    world = origin + dir * d;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world)) return false;
    local = Vector2(rect.GetTransform().InverseTransformPoint(world));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    Rect r = rect.GetRect();
    // Inclusive edges: a point on the border of a button counts as on it.
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

}  // namespace RectTransformUtility

}  // namespace engine::ui
