/*
 * The detached flag splits the work: OnEnable sets it once, and Update does nothing until then or
 * while the owner reference still resolves. An effect that had no parent has a null owner, so only
 * its living particles delay its removal.
 */
#include "src/effects/DetachedEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

ENGINE_REGISTER_TYPE(DetachedEffect)

void DetachedEffect::OnEnable() {
    if (detached) return;
    detached = true;
    engine::Transform* parent = GetTransform().Parent();
    if (!parent) return;
    owner = &parent->GetGameObject();
    GetTransform().SetParent(nullptr, true);
}

void DetachedEffect::Update() {
    if (!detached || owner) return;
    const engine::ParticleSystem* ps = GetComponent<engine::ParticleSystem>();
    if (ps && ps->IsAlive(true)) return;
    engine::Destroy(&GetGameObject());
}
