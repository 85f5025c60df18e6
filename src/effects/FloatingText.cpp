/*
 * Moves and fades the text by the frame time until age reaches lifetime, then destroys the object;
 * a missing rectangle or group only skips its own part.
 */
#include "src/effects/FloatingText.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_TYPE(FloatingText)

void FloatingText::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("rect", rect);
    r.Field("group", group);
    r.Field("riseSpeed", riseSpeed);
    r.Field("lifetime", lifetime);
}

void FloatingText::Awake() {
    if (!rect) rect = engine::ui::RectTransform::Of(GetGameObject());
}

void FloatingText::Update() {
    const float dt = engine::Time::DeltaTime();
    age += dt;
    if (engine::ui::RectTransform* r = rect.Get())
        r->SetAnchoredPosition(r->AnchoredPosition() + engine::Vector2(0, riseSpeed * dt));
    // With a lifetime of 1.5, an age of 0.75 gives alpha 0.5. A lifetime of zero or less skips the
    // division and gives 0.
    if (engine::ui::CanvasGroup* g = group.Get())
        g->SetAlpha(lifetime > 0 ? std::clamp(1 - age / lifetime, 0.0f, 1.0f) : 0.0f);
    if (age >= lifetime) engine::Destroy(&GetGameObject());
}
