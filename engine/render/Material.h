#pragma once
// A surface look shared by mesh renderers, kept as a content file ("materials/planet_red.json"):
// colour, emission, an optional atlas texture with its tiling and offset, and the shading.
#include <string>

#include "engine/content/DataAsset.h"
#include "engine/math/Math.h"
#include "engine/render/RenderList.h"

namespace engine {

class Material : public DataAsset {
    ENGINE_TYPE(Material, DataAsset)
public:
    Color color = Color::White();
    Color emission = Color::Black();  // added to the lit colour; alpha unused
    std::string texture;              // a sprite atlas name ("noise", "checker", ...); empty for none
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
    bool flatShading = false;
    bool unlit = false;
    bool triplanar = false;  // see RenderMaterial::triplanar

    void Reflect(Reflector& r) override {
        Super::Reflect(r);
        r.Field("color", color);
        r.Field("emission", emission);
        r.Field("texture", texture);
        r.Field("textureScale", textureScale);
        r.Field("textureOffset", textureOffset);
        r.Field("flatShading", flatShading);
        r.Field("unlit", unlit);
        r.Field("triplanar", triplanar);
    }

    void CopyPropertiesFrom(const Material& other);
    RenderMaterial ToRenderMaterial() const;
};

}  // namespace engine
