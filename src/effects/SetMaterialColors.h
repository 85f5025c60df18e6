/*
 * Passes each colour call straight to the `setColors` helper, which is the only state the
 * component adds. The overloads differ just in how the colour property is addressed: by one name,
 * by a list of names or by an integer id.
 */
#pragma once
// A component holding a MaterialColorHelper, so designers can colour a material from events.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/effects/MaterialColorHelper.h"

class SetMaterialColors : public engine::Component {
    ENGINE_TYPE(SetMaterialColors, engine::Component)
public:
    MaterialColorHelper setColors;

    void SetColor(const std::string& name, const engine::Color& color) { setColors.SetColor(name, color); }
    void SetColor(const std::vector<std::string>& names, const engine::Color& color) {
        setColors.SetColor(names, color);
    }
    void SetColor(int colorID, const engine::Color& color) { setColors.SetColor(colorID, color); }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("setColors", setColors);
    }
};
