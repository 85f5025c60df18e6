/*
 * Copies a material's look to another material or into the record the renderer draws with.
 */
#include "engine/render/Material.h"

namespace engine {

ENGINE_REGISTER_TYPE(Material)

void Material::CopyPropertiesFrom(const Material& other) {
    // Nothing of the DataAsset base is copied. A new look field must be added here, in
    // ToRenderMaterial and in Reflect.
    color = other.color;
    emission = other.emission;
    texture = other.texture;
    textureScale = other.textureScale;
    textureOffset = other.textureOffset;
    flatShading = other.flatShading;
    unlit = other.unlit;
    triplanar = other.triplanar;
}

RenderMaterial Material::ToRenderMaterial() const {
    RenderMaterial m;
    m.color = color.ToVector4();
    m.emission = Vector3(emission.r, emission.g, emission.b);
    m.texture = texture;
    m.textureScale = textureScale;
    m.textureOffset = textureOffset;
    m.flatShading = flatShading;
    m.unlit = unlit;
    m.triplanar = triplanar;
    return m;
}

}  // namespace engine
