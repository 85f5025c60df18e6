#pragma once
// Draws one of the built-in meshes with a material at its object's transform.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EnabledRegistry.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/RenderList.h"

namespace engine {

class MeshRenderer : public Component {
    ENGINE_TYPE(MeshRenderer, Component)
public:
    PrimitiveType mesh = PrimitiveType::Cube;
    // The shared material from content ("material": "materials/ship.json"); white when none is given.
    Ref<Material> sharedMaterial;

    void Reflect(Reflector& r) override {
        Super::Reflect(r);
        r.Field("mesh", mesh);
        r.Field("material", sharedMaterial);
    }

    // This renderer's own copy of its material, made from the shared one on first use: changing it changes
    // only this renderer (a hit flash, a scrolling texture).
    Material& GetMaterial();
    bool HasMaterialInstance() const { return instance != nullptr; }
    // Drops the own copy, so the shared material shows again.
    void ResetMaterial() { instance.reset(); }
    // What is drawn: the own copy, else the shared material, else null (white).
    const Material* DrawnMaterial() const;

    MeshInstance ToMeshInstance() const;

    // Listed for the render walk while enabled.
    void OnEnable() override { EnabledRegistry<MeshRenderer>::Add(*this, registryOrder); }
    void OnDisable() override { EnabledRegistry<MeshRenderer>::Remove(*this, registryOrder); }

private:
    std::unique_ptr<Material> instance;
    RegistryOrder registryOrder;
};

}  // namespace engine
