#pragma once
// One off-screen marker: the image drawn on the screen's edge, the scene object it points at, and whether
// it may show at all.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

class UI_ScreenPointer : public engine::Component {
    ENGINE_TYPE(UI_ScreenPointer, engine::Component)
public:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::SceneObject> target;
    bool show = true;

    void Reflect(engine::Reflector& r) override;
};
