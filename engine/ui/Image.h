#pragma once
// A sprite from the sprite atlas (or a solid rect when the sprite is empty), drawn simple, nine-sliced or
// filled. Filled images show `fillAmount` of themselves, horizontally, vertically or radially. With an
// alpha hit-test threshold above 0, pointers pass through the parts of the sprite less opaque than it.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

class Image : public Graphic, public ICanvasRaycastFilter, public ILayoutElement {
    ENGINE_TYPE(Image, Graphic)
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // See UiImage::fillOrigin for the meaning per method.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float alphaHitTestMinimumThreshold = 0.0f;

    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();

    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
    void Populate(std::vector<UiItem>& out, const UiDrawState& state) const override;

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }

    void Reflect(Reflector& r) override;

private:
    float fillAmount = 1.0f;
};

}  // namespace engine::ui
