/*
 * Turns a sprite name and its fill settings into one UiImage draw item, and reports the sprite's
 * size to layout. The sprite is looked up by name on each use, so nothing is cached here and an
 * unknown name falls back to a default: no preferred size, no aspect fitting, and hits accepted.
 * Graphic::Raycast finds the alpha test through the filter interface, for this image and for
 * graphics below it.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiResources.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Image)

void Image::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("sprite", sprite);
    r.Field("imageType", type);  // "type" names the component in content
    r.Field("fillMethod", fillMethod);
    r.Field("fillAmount", fillAmount);
    r.Field("fillOrigin", fillOrigin);
    r.Field("fillClockwise", fillClockwise);
    r.Field("preserveAspect", preserveAspect);
    r.Field("alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold);
}

void Image::SetFillAmount(float amount) {
    fillAmount = Mathf::Clamp01(amount);
}

// An unknown sprite leaves the rect as it is.
void Image::SetNativeSize() {
    if (const SpriteInfo* info = UiResources::Sprites().Find(sprite)) {
        RectTransform& rt = GetRectTransform();
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, float(info->width));
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, float(info->height));
    }
}

float Image::PreferredWidth() const {
    const SpriteInfo* info = sprite.empty() ? nullptr : UiResources::Sprites().Find(sprite);
    if (!info) return 0;
    // A sliced sprite can shrink until only its borders remain, so its preferred width is left
    // plus right border: 12 and 12 give 24, whatever the sprite's full width.
    if (type == ImageType::Sliced) return info->border.x + info->border.z;
    return float(info->width);
}

float Image::PreferredHeight() const {
    const SpriteInfo* info = sprite.empty() ? nullptr : UiResources::Sprites().Find(sprite);
    if (!info) return 0;
    if (type == ImageType::Sliced) return info->border.y + info->border.w;
    return float(info->height);
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint) const {
    if (alphaHitTestMinimumThreshold <= 0) return true;
    // No alpha can reach a threshold above 1, so the sprite need not be sampled.
    if (alphaHitTestMinimumThreshold > 1) return false;
    const SpriteInfo* info = sprite.empty() ? nullptr : UiResources::Sprites().Find(sprite);
    if (!info) return true;
    const RectTransform& rt = GetRectTransform();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, local)) return false;
    Rect r = rt.GetRect();
    if (r.width <= 0 || r.height <= 0) return false;
    Vector2 uv((local.x - r.x) / r.width, (local.y - r.y) / r.height);
    // A point outside the rect, as when a child reaches beyond this image, reads the nearest edge
    // of the sprite.
    uv = glm::clamp(uv, Vector2(0.0f), Vector2(1.0f));
    return UiResources::Sprites().AlphaAt(*info, uv) >= alphaHitTestMinimumThreshold;
}

void Image::Populate(std::vector<UiItem>& out, const UiDrawState& state) const {
    UiImage item;
    item.placement = PlacementOf(GetRectTransform(), state);
    if (preserveAspect && !sprite.empty()) {
        if (const SpriteInfo* info = UiResources::Sprites().Find(sprite); info && info->height > 0) {
            PixelRect& r = item.placement.rect;
            float spriteAspect = float(info->width) / float(info->height);
            if (r.height > 0 && r.width / r.height > spriteAspect) {
                float w = r.height * spriteAspect;
                // The spare width is split by the pivot, so the pivot point stays put. A 200x100
                // sprite in a 300x100 rect gets width 200, and with pivot 0.5 its x moves by 50.
                r.x += (r.width - w) * item.placement.pivot.x;
                r.width = w;
            } else if (r.width > 0) {
                float h = r.width / spriteAspect;
                r.y += (r.height - h) * item.placement.pivot.y;
                r.height = h;
            }
        }
    }
    item.sprite = sprite;
    // Borders are sprite pixels at one canvas unit each, so they grow and shrink with the canvas.
    const Vector2 size = GetRectTransform().Size();
    // Screen pixels per canvas unit: a rect 100 units wide drawn 250 pixels wide gives 2.5. The
    // placement is worked out afresh because preserveAspect may have narrowed the one in the item.
    if (size.x > 0) item.sliceScale = PlacementOf(GetRectTransform(), state).rect.width / size.x;
    item.color = DrawColor(state).ToVector4();
    item.type = type;
    item.fillMethod = fillMethod;
    item.fillAmount = fillAmount;
    item.fillOrigin = fillOrigin;
    item.fillClockwise = fillClockwise;
    out.emplace_back(std::move(item));
}

}  // namespace engine::ui
