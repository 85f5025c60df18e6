/*
 * Scrolls a private copy of a material, so the source keeps its own offset. Until Setup has made
 * the copy, Update does nothing.
 */
#include "src/effects/AnimatedTextureOffset.h"

#include <cmath>

#include "engine/core/Time.h"

ENGINE_REGISTER_TYPE(AnimatedTextureOffset)

void AnimatedTextureOffset::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("speed", speed);
    r.Field("sourceMaterial", sourceMaterial);
    r.Field("textureName", textureName);
    r.Field("setMaterial", setMaterial);
}

void AnimatedTextureOffset::Setup() {
    material = std::make_unique<engine::Material>();
    if (const engine::Material* source = sourceMaterial.Get()) material->CopyPropertiesFrom(*source);
    value = material->textureOffset;
    // Listeners receive a pointer to a material owned here; it is valid until the next Setup or
    // the end of this component.
    setMaterial.Invoke(material.get());
}

void AnimatedTextureOffset::Update() {
    if (!material) return;
    value += speed * engine::Time::DeltaTime();
    // fmod keeps the sign, so a backward scroll wraps too: -10.5 becomes -0.5.
    value.x = std::fmod(value.x, 10.0f);
    value.y = std::fmod(value.y, 10.0f);
    material->textureOffset = value;
}
