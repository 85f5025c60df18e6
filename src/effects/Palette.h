#pragma once
// One colour scheme of a scene: a colour per affected renderer (by index) and the background colour.
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/math/Math.h"

struct Palette {
    std::vector<engine::Color> rendererColors;
    engine::Color camColor = engine::Color::Black();

    void Reflect(engine::Reflector& r) {
        r.Field("rendererColors", rendererColors);
        r.Field("camColor", camColor);
    }
};
