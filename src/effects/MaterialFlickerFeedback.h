#pragma once
// A hit flash: Play gives every target renderer `flickerMaterial` for `duration` frames after the play
// frame, then puts back the material each had. Playing again while it flickers restarts the count and
// keeps the materials remembered at the first play.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class MaterialFlickerFeedback : public engine::Component {
    ENGINE_TYPE(MaterialFlickerFeedback, engine::Component)
public:
    std::vector<engine::Ref<engine::MeshRenderer>> targetRenderers;
    engine::Ref<engine::Material> flickerMaterial;
    int32_t duration = 2;

    void Play();
    bool IsActive() const { return active; }

    void Update() override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Restore();

    int32_t framesPassed = 0;
    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, engine::Ref<engine::Material>>> startMaterials;
    bool active = false;
};
