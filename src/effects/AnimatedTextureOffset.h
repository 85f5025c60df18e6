#pragma once
// Scrolls a texture: before the first frame it makes its own copy of `sourceMaterial` and hands it out
// through `setMaterial` (listeners put it on renderers); every frame the copy's texture offset moves by
// `speed` per second, each component kept below 10 in size so it never loses precision.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "src/util/TypedEvents.h"

class AnimatedTextureOffset : public engine::Component {
    ENGINE_TYPE(AnimatedTextureOffset, engine::Component)
public:
    engine::Vector2 speed{1, 1};
    engine::Ref<engine::Material> sourceMaterial;
    std::string textureName = "_MainTex";
    MaterialEvent setMaterial;

    engine::Material* SharedMaterial() const { return material.get(); }
    const engine::Vector2& Value() const { return value; }

    void Setup();
    void Start() override { Setup(); }
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    std::unique_ptr<engine::Material> material;
    engine::Vector2 value{0, 0};
};
