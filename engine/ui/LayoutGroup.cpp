/*
 * Measures and places the children of row, column and grid groups, and sizes an object to its
 * content. Work goes one axis at a time, 0 for width and 1 for height. The horizontal calculation
 * must come first, because it collects `rectChildren`, which the later steps read. Each
 * calculation stores totals through SetLayoutInputForAxis, and rows and columns compare those
 * totals with the real size to share out space. Widths should be applied before heights are
 * calculated, since a flexible grid derives its rows from its current width.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(LayoutGroup)
ENGINE_REGISTER_TYPE(HorizontalOrVerticalLayoutGroup)
ENGINE_REGISTER_TYPE(HorizontalLayoutGroup)
ENGINE_REGISTER_TYPE(VerticalLayoutGroup)
ENGINE_REGISTER_TYPE(GridLayoutGroup)
ENGINE_REGISTER_TYPE(ContentSizeFitter)

// ---- LayoutGroup ----

void LayoutGroup::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("padding", padding);
    r.Field("childAlignment", childAlignment);
}

// Rebuilds the list in child order, leaving out children that are inactive, being destroyed,
// without a RectTransform or ignoring layout. The list holds plain pointers, good only while those
// children live.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren.clear();
    Transform& t = GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        SceneObject& child = t.GetChild(i)->GetGameObject();
        if (!child.ActiveInHierarchy() || child.IsDestroying()) continue;
        RectTransform* rect = RectTransform::Of(child);
        if (!rect || LayoutUtility::IgnoresLayout(*rect)) continue;
        rectChildren.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// Gives the distance from the left or top edge to the content. With size 300, padding 10 on both
// sides and content 180, the surplus is 100; centred, the start is 10 + 50 = 60. Content that is
// too large makes the surplus negative, so centred or far-edge content starts before the padding.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + float(axis == 0 ? padding.Horizontal() : padding.Vertical());
    float available = GetRectTransform().Size()[axis];
    float surplus = available - required;
    return float(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Places a child without resizing it. Both anchors go to the parent's top left corner, so `pos` is
// measured from there; y points up, so distances down are negated. At pos 20 with size 40, pivot
// 0.5 and scale 1, x becomes 40 and y becomes -40.
void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos, float scaleFactor) {
    rect.SetAnchors(Vector2(0, 1), Vector2(0, 1));
    Vector2 position = rect.AnchoredPosition();
    float size = rect.SizeDelta()[axis];
    float pivot = rect.Pivot()[axis];
    position[axis] =
        axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    rect.SetAnchoredPosition(position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size, float scaleFactor) {
    rect.SetAnchors(Vector2(0, 1), Vector2(0, 1));
    Vector2 delta = rect.SizeDelta();
    delta[axis] = size;
    rect.SetSizeDelta(delta);
    Vector2 position = rect.AnchoredPosition();
    float pivot = rect.Pivot()[axis];
    // The size stored is unscaled, while the pivot offset uses the scaled extent. Size 40 at scale
    // 2 with pivot 0.5 and pos 10 puts the pivot at 50, so the visible left edge is at 10.
    position[axis] =
        axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    rect.SetAnchoredPosition(position);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("spacing", spacing);
    r.Field("childForceExpandWidth", childForceExpandWidth);
    r.Field("childForceExpandHeight", childForceExpandHeight);
    r.Field("childControlWidth", childControlWidth);
    r.Field("childControlHeight", childControlHeight);
    r.Field("childScaleWidth", childScaleWidth);
    r.Field("childScaleHeight", childScaleHeight);
    r.Field("reverseArrangement", reverseArrangement);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        // A child whose size is not controlled counts with its present size as both minimum and
        // preferred.
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        LayoutUtility::LayoutSizes sizes = LayoutUtility::GetSizes(child, axis);
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    }
    // This applies to uncontrolled children too: their cell grows with the spare space while they
    // keep their own size inside it.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Adds children up along the group's direction and takes the largest across it. In a row with
// padding 5 and 5, spacing 10 and widths 50 and 70, the total is 10 + 60 + 80 - 10 = 140.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = float(axis == 0 ? padding.Horizontal() : padding.Vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the group: width in a column, height in a row.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            float s = child->GetTransform().LocalScale()[axis];
            min *= s;
            preferred *= s;
            // The flexible share is scaled as well, because SetChildrenAlongAxis multiplies each
            // child's size by its scale when it moves on to the next.
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing, one more than there are gaps. With no children there is nothing
    // to take back and the total is just the padding.
    if (!alongOtherAxis && !rectChildren.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred at or above the minimum, which the interpolation in SetChildrenAlongAxis
    // relies on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Hands out the group's real size. Across the group each child is placed by itself; along it,
// children follow one another, sized between minimum and preferred, with spare space shared by
// flexible weight.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = GetRectTransform().Size()[axis];
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float combinedPadding = float(axis == 0 ? padding.Horizontal() : padding.Vertical());
    // Reversing a copy leaves `rectChildren` in child order for the other axis and for later
    // passes.
    std::vector<RectTransform*> children = rectChildren;
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        float innerSize = size - combinedPadding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = useScale ? child->GetTransform().LocalScale()[axis] : 1.0f;
            // The child fills the inner size within its limits. With 200 inside, minimum 20 and
            // preferred 80 it gets 80, or the full 200 if it is flexible. The inner max keeps the
            // upper limit from falling below `min`, which std::clamp requires.
            float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            float start = StartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // The child keeps its size, so alignment places it within the space it was given.
                float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = float(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        // With nothing flexible to take up the surplus, the whole run of children is shifted by
        // the alignment. The padding is subtracted because StartOffset adds it again.
        if (TotalFlexible(axis) == 0)
            pos = StartOffset(axis, TotalPreferred(axis) - combinedPadding);
        else if (TotalFlexible(axis) > 0)
            itemFlexibleMultiplier = surplus / TotalFlexible(axis);
    }
    float minMaxLerp = 0;
    // Shows how far the size lies between the two totals: minimum 100, preferred 200 and size 150
    // give 0.5, so a child with 40 and 80 gets 60. Equal totals are skipped to avoid dividing by
    // zero.
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = useScale ? child->GetTransform().LocalScale()[axis] : 1.0f;
        // The flexible part counts only when there is a surplus. With 60 to spare and weights
        // adding up to 3, a child of weight 2 gets 40 more.
        float childSize =
            Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell, scale);
        }
        pos += childSize * scale + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call collects the children that CalcAlongAxis then measures, so it has to come
    // first.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("startCorner", startCorner);
    r.Field("startAxis", startAxis);
    r.Field("cellSize", cellSize);
    r.Field("spacing", spacing);
    r.Field("constraint", constraint);
    r.Field("constraintCount", constraintCount);
}

namespace {
// Rounds up, so a part-filled line counts as a line: 7 cells at 3 to a line give (7 + 2) / 3 = 3.
int CeilDiv(int count, int per) {
    return per <= 0 ? 0 : (count + per - 1) / per;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = int(rectChildren.size());
    int perLine = std::max(constraintCount, 1);
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = perLine;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, perLine);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children give a root of about 3.16, so 4 columns.
        preferredColumns = int(std::ceil(std::sqrt(float(count))));
    }
    float h = float(padding.Horizontal());
    // Each column brings a spacing, and the last one is taken off again: 3 columns of 100 with
    // spacing 10 need 330 - 10 = 320, plus the padding.
    SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * float(minColumns) - spacing.x,
                          h + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = int(rectChildren.size());
    int perLine = std::max(constraintCount, 1);
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, perLine);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = perLine;
    } else {
        float width = GetRectTransform().Size().x;
        // One spacing is added to the width because n cells have only n - 1 gaps: 320 wide with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra stops rounding from
        // losing a column that fits exactly, and there is at least one column however narrow the
        // rect.
        int cellCountX =
            std::max(1, int(std::floor((width - float(padding.Horizontal()) + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
        minRows = CeilDiv(count, cellCountX);
    }
    float minSpace = float(padding.Vertical()) + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int count = int(rectChildren.size());
    if (axis == 0) {
        // Sizes only; positions come with the vertical pass when both axes are known.
        for (RectTransform* child : rectChildren) {
            child->SetAnchors(Vector2(0, 1), Vector2(0, 1));
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    // The clamps below use `count` as their upper limit and 1 as the lower, so an empty grid must
    // stop here.
    if (count == 0) return;
    Vector2 size = GetRectTransform().Size();
    int perLine = std::max(constraintCount, 1);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = perLine;
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = perLine;
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        auto fit = [](float available, float padding, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, int(std::floor((available - padding + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(size.x, float(padding.Horizontal()), cellSize.x, spacing.x);
        cellCountY = fit(size.y, float(padding.Vertical()), cellSize.y, spacing.y);
    }
    // The corner's value splits into two flags: odd values start from the right, and values 2 and
    // 3 start from the bottom.
    int cornerX = int(startCorner) % 2;
    int cornerY = int(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the columns really used, so a short grid is aligned by its cells and not by the
        // room: if 5 columns fit and there are 3 children, the block is 3 wide and 1 high.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }
    // The size of the block without padding, since StartOffset adds the padding itself.
    Vector2 required(float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                     float(actualY) * cellSize.y + float(actualY - 1) * spacing.y);
    Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            // Lines fill along the start axis. With 3 cells to a line, child 5 lands at column 2,
            // row 1 here, and at column 1, row 2 when the start axis is vertical.
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors the column so that filling runs from the right: of 3 columns, 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*rectChildren[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(x),
                          cellSize.x, 1.0f);
        SetChildAlongAxis(*rectChildren[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(y),
                          cellSize.y, 1.0f);
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("horizontalFit", horizontalFit);
    r.Field("verticalFit", verticalFit);
}

// Resizes this object's own rect, not its children. An unconstrained axis is left untouched, and a
// mode other than MinSize uses the preferred size.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rect = GetRectTransform();
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                          : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine::ui
