/*
 * Changes one axis by reading the other back and writing it unchanged, because anchors and pivot
 * are set as whole vectors.
 */
#include "src/uikit/RectTransformExtensions.h"

void RectTransformExtensions::SetAnchorX(engine::ui::RectTransform& rct, float min, float max, float pivot) {
    rct.SetAnchors({min, rct.AnchorMin().y}, {max, rct.AnchorMax().y});
    rct.SetPivot({pivot, rct.Pivot().y});
}

void RectTransformExtensions::SetAnchorY(engine::ui::RectTransform& rct, float min, float max, float pivot) {
    rct.SetAnchors({rct.AnchorMin().x, min}, {rct.AnchorMax().x, max});
    rct.SetPivot({rct.Pivot().x, pivot});
}
