#pragma once
// A short-lived text that rises and fades: every frame its rectangle moves up by `riseSpeed` (canvas units
// per second) and its canvas group's alpha follows the time left; after `lifetime` seconds the object is
// destroyed. For the words that pop up at a gameplay moment ("EXTRA LIFE").
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class FloatingText : public engine::Component {
    ENGINE_TYPE(FloatingText, engine::Component)
public:
    // The rectangle that rises; its own when not set.
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<engine::ui::CanvasGroup> group;
    float riseSpeed = 120;
    float lifetime = 1.5f;

    float Age() const { return age; }

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    float age = 0;
};
