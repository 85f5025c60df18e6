#pragma once
// Reads the combined layout sizes of an object from its ILayoutElement components: of the elements with an
// opinion (a value of 0 or more), the highest priority wins, and among equals the largest value.
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class RectTransform;

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
// Never below the minimum size.
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
float GetMinWidth(const RectTransform& rect);
float GetPreferredWidth(const RectTransform& rect);
float GetFlexibleWidth(const RectTransform& rect);
float GetMinHeight(const RectTransform& rect);
float GetPreferredHeight(const RectTransform& rect);
float GetFlexibleHeight(const RectTransform& rect);
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};
// The three sizes along an axis in one pass over the object's components (preferred never below min).
LayoutSizes GetSizes(const RectTransform& rect, int axis);
// True when an enabled ILayoutIgnorer on the object asks to be left out.
bool IgnoresLayout(const RectTransform& rect);

// Runs the layout passes over a tree: horizontal inputs (children first), horizontal controllers (parents
// first), then the vertical axis. Canvas::ForceUpdateCanvases does this for every canvas.
void RebuildLayout(RectTransform& root);
}  // namespace LayoutUtility

}  // namespace engine::ui
