/*
 * Sizes the overlay's rectangle to a square with sides of `radius`: 120 gives 120 by 120, not 240.
 */
#include "src/ui/TutorialFocusCircle.h"

#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(TutorialFocusCircle)

void TutorialFocusCircle::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("radius", radius);
    r.Method("SetSize", &TutorialFocusCircle::SetSize);
}

void TutorialFocusCircle::Awake() {
    Super::Awake();
    // Zero, the default, keeps the size the rectangle already has.
    if (radius > 0) UpdateSize();
}

void TutorialFocusCircle::SetSize(float value) {
    radius = value;
    UpdateSize();
}

void TutorialFocusCircle::UpdateSize() {
    if (engine::ui::RectTransform* rect = Rect()) rect->SetSizeDelta(engine::Vector2(radius, radius));
}
