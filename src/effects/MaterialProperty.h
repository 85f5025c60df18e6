#pragma once
// Colour properties of a material addressed by name or id, as designers name them ("_Color" is the
// surface colour, "_EmissionColor" the glow). An unknown name has its own id and writes nothing.
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Material;
}

namespace MaterialProperty {

int PropertyToID(const std::string& name);
// Sets the colour property `id`; false when the material has no such property.
bool SetColor(engine::Material& material, int id, const engine::Color& color);
engine::Color GetColor(const engine::Material& material, int id);

inline const int COLOR = PropertyToID("_Color");
inline const int EMISSION_COLOR = PropertyToID("_EmissionColor");

}  // namespace MaterialProperty
