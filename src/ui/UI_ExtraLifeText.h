#pragma once
// The floating text the ship leaves when it uses an extra life (a template it copies on a revive). The
// copy is a small canvas of its own: the text starts where the ship is on the screen, pops from nothing to
// full size and rises by `height`, and the copy destroys itself after `aliveTime` seconds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

class UI_ExtraLifeText : public engine::Component {
    ENGINE_TYPE(UI_ExtraLifeText, engine::Component)
public:
    float aliveTime = 1.5f;
    engine::Ref<engine::ui::RectTransform> textTransform;
    float height = 150;
    float duration = 1;
    float punchDuration = 0.3f;

    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void Update() override;

private:
    // The text's start: the ship's place on the screen.
    void PlaceOverShip(engine::ui::RectTransform& text);
};
