/*
 * Schedules its own destruction in Start, moves by frame time in Update, and writes a chosen look
 * into its transform and a child renderer's material.
 */
#include "src/ui/DemoProjectile.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

ENGINE_REGISTER_TYPE(DemoProjectile)

void DemoProjectile::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("speed", speed);
    r.Field("lifetime", lifetime);
    r.Field("looks", looks);
}

void DemoProjectile::Start() {
    engine::Destroy(&GetGameObject(), lifetime);
}

void DemoProjectile::Update() {
    engine::Transform& t = GetTransform();
    // Scaled by frame time: speed 40 over a 0.02 second frame moves 0.8 units.
    t.SetPosition(t.Position() + t.Forward() * (speed * engine::Time::DeltaTime()));
}

void DemoProjectile::SetColors(int32_t level) {
    if (looks.empty()) return;
    // With three looks, level 5 gives 2 and -1 gives 0; the empty check keeps the upper bound from
    // being -1.
    lookLevel = std::clamp(level, 0, int32_t(looks.size()) - 1);
    const Look& look = looks[size_t(lookLevel)];
    GetTransform().SetLocalScale(look.scale);
    if (auto* renderer = GetGameObject().GetComponentInChildren<engine::MeshRenderer>()) {
        engine::Material& m = renderer->GetMaterial();
        m.color = look.bulletColor;
        m.emission = look.glowColor;
    }
}
