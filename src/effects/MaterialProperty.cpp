#include "src/effects/MaterialProperty.h"

#include <cstdint>

#include "engine/render/Material.h"

namespace MaterialProperty {

int PropertyToID(const std::string& name) {
    // FNV-1a: stable across runs, and never 0, so an id left unset never names a property.
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return int(h == 0 ? 1 : h);
}

bool SetColor(engine::Material& material, int id, const engine::Color& color) {
    if (id == COLOR) {
        material.color = color;
        return true;
    }
    if (id == EMISSION_COLOR) {
        material.emission = color;
        return true;
    }
    return false;
}

engine::Color GetColor(const engine::Material& material, int id) {
    if (id == COLOR) return material.color;
    if (id == EMISSION_COLOR) return material.emission;
    return engine::Color::Clear();
}

}  // namespace MaterialProperty
