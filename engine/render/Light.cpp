/*
 * Converts a light component into the renderer's directional light, taking colours without alpha
 * and not consulting the light's type.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_TYPE(Light)

DirectionalLight Light::ToDirectionalLight() const {
    DirectionalLight l;
    l.direction = GetTransform().Forward();
    l.color = Vector3(color.r, color.g, color.b);
    l.intensity = intensity;
    l.ambient = Vector3(ambientColor.r, ambientColor.g, ambientColor.b);
    return l;
}

}  // namespace engine
