#pragma once
// One off-screen arrow: what it points at, its tint and whether it may show. Placing it on the screen's
// edge comes with the HUD.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

class UI_ScreenPointer : public engine::Component {
    ENGINE_TYPE(UI_ScreenPointer, engine::Component)
public:
    engine::Ref<engine::SceneObject> target;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool show = true;
};
