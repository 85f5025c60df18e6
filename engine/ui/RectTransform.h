#pragma once
// A UI rectangle: anchors (fractions of the parent's rect), a pivot (a fraction of its own rect), the
// pivot's offset from the anchor reference point (anchored position) and the size beyond the anchors' span
// (size delta). The rect is computed from the parent's RectTransform; an object without one has a parent of
// zero size, so its rect is its size delta (a root canvas drives its own).
//
// The anchored position is the stored value; the object's Transform local position follows it and is
// refreshed whenever the rect or the parent's rect changes. A direct move of the Transform (a tween on the
// local position) is taken back into the anchored position the next time it is read.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace engine::ui {

class RectTransform : public Component {
    ENGINE_TYPE(RectTransform, Component)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // The object's RectTransform, added when missing.
    static RectTransform& Ensure(SceneObject& obj);
    static RectTransform* Of(const SceneObject& obj) { return obj.GetComponent<RectTransform>(); }

    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 SizeDelta() const { return sizeDelta; }
    Vector2 AnchoredPosition() const;
    Vector3 AnchoredPosition3D() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rect in local space, relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Corners in local space and in world space (screen pixels under an overlay canvas), in the order
    // bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Sets the size along one axis, keeping the anchors and the pivot's place.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the rect `inset` from it with the given size (layout).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's RectTransform, or null.
    RectTransform* ParentRect() const;

    // Brings the Transform in line with the anchored values and reports a size change. The canvas pass calls
    // it top-down every frame; setters call it for their own subtree.
    void Refresh(bool recurse);

    // Raised after the rect's size changed (besides each UIBehaviour's OnRectTransformDimensionsChange).
    Event<> onDimensionsChanged;

    void Reflect(Reflector& r) override;
    void Awake() override;

private:
    Vector2 AnchorReference() const;
    void Pull() const;
    void Push();
    void NotifyIfResized();
    void Changed();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    mutable Vector2 anchoredPosition{0.0f, 0.0f};

    // What was last written to the Transform, to tell our writes from outside moves.
    mutable Vector3 writtenLocal{0.0f};
    mutable Vector2 writtenReference{0.0f};
    mutable const Transform* writtenParent = nullptr;
    mutable bool synced = false;
    Vector2 notifiedSize{-1.0f, -1.0f};
    bool hasNotifiedSize = false;
};

// Screen-space helpers. `camera` is unused for overlay canvases (pass nullptr).
namespace RectTransformUtility {
// The screen point on the rect's plane in its local space; false when the plane is edge-on to the screen.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local);
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector3& world);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
}  // namespace RectTransformUtility

}  // namespace engine::ui
