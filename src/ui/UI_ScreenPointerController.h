#pragma once
// Hands out the off-screen arrows of the match's targets. For now an arrow is a plain object under the
// controller that records its target; drawing and placing them come with the HUD.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class UI_ScreenPointer;
namespace engine {
class SceneObject;
}

class UI_ScreenPointerController : public engine::Component {
    ENGINE_TYPE(UI_ScreenPointerController, engine::Component)
public:
    static engine::Ref<UI_ScreenPointerController> instance;

    // A shown arrow tinted `color` pointing at `target`.
    UI_ScreenPointer* ActivateArrow(const engine::Color& color, engine::SceneObject& target, bool show);
    // The arrow goes away; none is ignored.
    void DeactivateArrow(UI_ScreenPointer* arrow);
    int ActiveCount() const { return active; }

    void Awake() override { instance = this; }

private:
    int active = 0;
};
