/*
 * Gives a renderer its own material on first request, and turns its mesh, transform and current
 * material into a plain draw entry.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_TYPE(MeshRenderer)

Material& MeshRenderer::GetMaterial() {
    // The copy is taken once, here; without a shared material it keeps the defaults of a new
    // Material.
    if (!instance) {
        instance = std::make_unique<Material>();
        if (const Material* shared = sharedMaterial.Get()) {
            instance->CopyPropertiesFrom(*shared);
            instance->SetName(shared->Name() + " (Instance)");
        }
    }
    return *instance;
}

const Material* MeshRenderer::DrawnMaterial() const { return instance ? instance.get() : sharedMaterial.Get(); }

MeshInstance MeshRenderer::ToMeshInstance() const {
    MeshInstance m;
    m.mesh = mesh;
    m.world = GetTransform().LocalToWorldMatrix();
    // With no material at all, the entry keeps its default white one.
    if (const Material* material = DrawnMaterial()) m.material = material->ToRenderMaterial();
    return m;
}

}  // namespace engine
