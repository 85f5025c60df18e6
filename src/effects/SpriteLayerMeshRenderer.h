#pragma once
// Points at the mesh renderer of its own object, so sorting and colour code can reach it through one
// reference.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

class SpriteLayerMeshRenderer : public engine::Component {
    ENGINE_TYPE(SpriteLayerMeshRenderer, engine::Component)
public:
    engine::Ref<engine::MeshRenderer> target;

    void FindReference() { target = GetComponent<engine::MeshRenderer>(); }
    engine::MeshRenderer* Target() const { return target.Get(); }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("target", target);
        r.Method("FindReference", &SpriteLayerMeshRenderer::FindReference);
    }
};
