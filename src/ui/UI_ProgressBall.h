#pragma once
// One progress ball of an upgrade slot: filled for each level bought. The look is its image's colour.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
}

class UI_ProgressBall : public engine::Component {
    ENGINE_TYPE(UI_ProgressBall, engine::Component)
public:
    // This object's image when unset.
    engine::Ref<engine::ui::Image> image;
    engine::Color upgradedColor{1.0f, 0.8f, 0.2f, 1.0f};
    engine::Color emptyColor{1.0f, 1.0f, 1.0f, 0.25f};

    void SetUpgraded(bool value);
    bool IsUpgraded() const { return isUpgraded; }

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Apply();

    bool isUpgraded = false;
};
