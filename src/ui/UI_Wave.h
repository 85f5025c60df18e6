#pragma once
// One mark of the HUD's wave row: larger with a turret icon for a turret wave, coloured as completed, current
// or still to come.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
}

class UI_Wave : public engine::Component {
    ENGINE_TYPE(UI_Wave, engine::Component)
public:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::SceneObject> turretIcon;
    float colorChangeDuration = 0.5f;
    float regularSize = 80;
    float turretSize = 100;
    engine::Color completedColor{0, 1, 0, 1};
    engine::Color currentColor{1, 0.92f, 0.016f, 1};

    // Run time: the zero-based wave it stands for.
    int currentWave = 0;

    void SetWave(int wave);
    // Fades to the colour of its wave when wave `w` is the current one.
    void ShowProgress(int w);

    void Reflect(engine::Reflector& r) override;
};
