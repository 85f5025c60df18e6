/*
 * Hands out pooled effects in a fixed order: SpawnEffect takes a copy and places it, Handle may
 * turn it, and Show links it to the pool and starts it. The effect later comes back through
 * Release.
 */
#include "src/game/enemies/EffectPool.h"

ENGINE_REGISTER_TYPE(EffectPool)

void EffectPool::OnInitialize() {
    TemplatePool::OnInitialize();
    ReleaseSpawnNodeInBuild();
}

EffectPoolTimedObject* EffectPool::SpawnEffect(const engine::Vector3& position) {
    EffectPoolTimedObject* effect = Activate();
    if (effect) effect->GetTransform().SetPosition(position);
    return effect;
}

EffectPoolTimedObject* EffectPool::Handle(const engine::Vector3& position) {
    return Show(SpawnEffect(position));
}

EffectPoolTimedObject* EffectPool::Handle(const engine::Vector3& position,
                                          const engine::Vector3& localRotation) {
    EffectPoolTimedObject* effect = SpawnEffect(position);
    if (effect) effect->GetTransform().SetLocalRotation(engine::Quat::Euler(localRotation));
    return Show(effect);
}

EffectPoolTimedObject* EffectPool::Show(EffectPoolTimedObject* effect) {
    if (!effect) return nullptr;
    // The link and the lifetime are set before the effect is activated and animated, so that it
    // starts with this pool's values.
    effect->parent = this;
    if (overrideTime) effect->time = time;
    effect->GetGameObject().SetActive(true);
    effect->Animate();
    return effect;
}

void EffectPool::Release(EffectPoolTimedObject& effect) {
    Deactivate(&effect, false);
    // A finished effect left visible here is still back in the pool.
    if (hideEffectWhenDone) effect.GetGameObject().SetActive(false);
}
