#pragma once
// Markers on the edge of the screen for important targets (risen turrets) that are out of view or hidden
// behind the planet. The markers are a pool of copies of the pointer template made under this object, on
// the HUD canvas. Each frame (the UI controller's update) every handed-out marker is placed: hidden while
// its target is in plain view, otherwise on a circle of `radius` around the canvas centre in the target's
// direction, kept within the canvas's width.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "src/game/pools/TemplatePool.h"
#include "src/ui/UI_ScreenPointer.h"

namespace engine::ui {
class RectTransform;
}

class UI_ScreenPointerController : public TemplatePool<UI_ScreenPointer> {
    ENGINE_TYPE(UI_ScreenPointerController, TemplatePool<UI_ScreenPointer>)
public:
    static engine::Ref<UI_ScreenPointerController> instance;

    float radius = 1300;
    float yOffset = 100;

    // A shown marker tinted `color` pointing at `target`, sized when `size` is given; nullptr when no
    // marker can be made.
    UI_ScreenPointer* ActivateArrow(const engine::Color& color, engine::SceneObject& target, bool show,
                                    std::optional<engine::Vector2> size = std::nullopt);
    // The marker goes back to the pool, hidden; none is ignored.
    void DeactivateArrow(UI_ScreenPointer* arrow);
    void UpdateArrow(UI_ScreenPointer& arrow);
    // Every frame of the match: every handed-out marker is placed, or hidden when it may not show.
    void HandleUpdate() override;

    // The canvas the markers are placed in: the root canvas above this object.
    engine::ui::RectTransform* CanvasRect() const { return canvasRectTransform.Get(); }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    // Takes the canvas and pre-warms; markers already handed out stay with their owners.
    void OnInitialize() override;

private:
    void FindCanvas();

    engine::Ref<engine::ui::RectTransform> canvasRectTransform;
};
