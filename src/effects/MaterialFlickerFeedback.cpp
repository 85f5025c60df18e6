/*
 * Swaps shared materials and keeps each renderer with its former material in startMaterials, which
 * holds entries only between Play and Restore. Restore runs from Update when the count is over, or
 * from OnDisable if that comes first.
 */
#include "src/effects/MaterialFlickerFeedback.h"

ENGINE_REGISTER_TYPE(MaterialFlickerFeedback)

void MaterialFlickerFeedback::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("targetRenderers", targetRenderers);
    r.Field("flickerMaterial", flickerMaterial);
    r.Field("duration", duration);
    r.Method("Play", &MaterialFlickerFeedback::Play);
}

void MaterialFlickerFeedback::Play() {
    framesPassed = 0;
    // Recording again now would store the flicker material as the original.
    if (active) return;
    for (const auto& ref : targetRenderers) {
        engine::MeshRenderer* mr = ref.Get();
        if (!mr) continue;
        startMaterials.emplace_back(ref, mr->sharedMaterial);
        mr->sharedMaterial = flickerMaterial;
    }
    active = true;
}

void MaterialFlickerFeedback::Update() {
    if (!active) return;
    // With a duration of 2, the counts 1 and 2 keep the flash and the third update restores.
    if (++framesPassed > duration) Restore();
}

void MaterialFlickerFeedback::OnDisable() {
    // A hidden object must not keep the flash when it shows again (pooled enemies, a revived ship).
    if (active) Restore();
}

void MaterialFlickerFeedback::Restore() {
    for (auto& [ref, original] : startMaterials)
        if (engine::MeshRenderer* mr = ref.Get()) mr->sharedMaterial = original;
    startMaterials.clear();
    active = false;
}
