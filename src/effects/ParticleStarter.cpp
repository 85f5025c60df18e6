/*
 * Turns burst requests into emission by two routes. The overloads that take a place append to
 * `bursts`, which Update drains by moving the system to each position and playing it or starting a
 * routine; the other overloads start BurstRoutine at once where the system stands. BurstRoutine
 * picks one of three patterns from `emitBursts` and `betweenDelay`, and looks the system up again
 * after each wait because it may be gone by then.
 */
#include "src/effects/ParticleStarter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_TYPE(ParticleStarter)

void ParticleStarter::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("system", system);
    r.Field("justPlay", justPlay);
    r.Field("burstAmount", burstAmount);
    r.Field("betweenDelay", betweenDelay);
    r.Field("emitBursts", emitBursts);
    // The casts pick one overload each, since the bare name Burst is ambiguous here.
    r.Method("Burst", static_cast<void (ParticleStarter::*)()>(&ParticleStarter::Burst));
    r.Method("BurstAmount", static_cast<void (ParticleStarter::*)(int)>(&ParticleStarter::Burst));
}

void ParticleStarter::Awake() {
    if (!system) system = GetComponent<engine::ParticleSystem>();
}

engine::ParticleSystem* ParticleStarter::System() {
    return system.Get();
}

void ParticleStarter::Burst() {
    Burst(int(burstAmount));
}

void ParticleStarter::Burst(int amount) {
    engine::ParticleSystem* ps = System();
    if (!ps) return;
    if (amount < 0) amount = ps->maxParticles;
    StartRoutine(BurstRoutine(amount));
}

void ParticleStarter::Burst(const engine::Component& at) {
    bursts.push_back(at.GetTransform().Position());
}

void ParticleStarter::Burst(const engine::Vector3& position) {
    bursts.push_back(position);
}

void ParticleStarter::Burst(const engine::Collision& collision) {
    // A collision with no contacts, transform or collider queues nothing.
    if (!collision.contacts.empty())
        bursts.push_back(collision.contacts.front().point);
    else if (collision.transform)
        bursts.push_back(collision.transform->Position());
    else if (collision.collider)
        bursts.push_back(collision.collider->GetTransform().Position());
}

void ParticleStarter::Burst(const ScorePosition& scorePosition) {
    bursts.push_back(scorePosition.position);
}

void ParticleStarter::Update() {
    if (bursts.empty()) return;
    engine::ParticleSystem* ps = System();
    // Taken out first: a burst routine may run to its first wait and queue again.
    std::vector<engine::Vector3> queued;
    queued.swap(bursts);
    // The queue is already empty at this point, so positions requested while there is no system
    // are dropped, not saved for later.
    if (!ps) return;
    for (const engine::Vector3& p : queued) {
        ps->GetTransform().SetPosition(p);
        if (justPlay)
            ps->Play();
        else
            StartRoutine(BurstRoutine(burstAmount));
    }
}

engine::Routine ParticleStarter::BurstRoutine(int amount) {
    // One particle per wait for any delay above -1, 0 included: amount 3 with delay 0.5 emits at
    // about 0, 0.5 and 1 s after the start. An amount of 0 or less emits nothing.
    if (emitBursts.empty() && betweenDelay > -1) {
        while (amount > 0) {
            --amount;
            if (engine::ParticleSystem* ps = System()) ps->Emit(1);
            co_await engine::WaitForSeconds(betweenDelay);
        }
        co_return;
    }
    if (emitBursts.empty()) {
        if (engine::ParticleSystem* ps = System()) ps->Emit(amount);
        co_await engine::NextFrame();
        co_return;
    }
    // A copy: the designer's list may change while the sequence waits.
    const std::vector<DelayedBurst> steps = emitBursts;
    // Each delay counts from the step before, so delays 0.5 and 1 emit at about 0.5 and 1.5 s.
    // `amount` plays no part on this path.
    for (const DelayedBurst& step : steps) {
        // A delay below -0.1 skips the wait, so the step emits together with the one before it.
        if (step.delay >= -0.1f) co_await engine::WaitForSeconds(step.delay);
        if (engine::ParticleSystem* ps = System()) ps->Emit(step.emit);
    }
}

engine::ParticleStartColor ParticleStarter::StartGradient() const {
    const engine::ParticleSystem* ps = system.Get();
    return ps ? ps->startColor : engine::ParticleStartColor{};
}

void ParticleStarter::SetStartGradient(const engine::ParticleStartColor& color) {
    if (engine::ParticleSystem* ps = System()) ps->startColor = color;
}

engine::Color ParticleStarter::StartColor() const {
    const engine::ParticleSystem* ps = system.Get();
    // This is the flat colour even while the gradient is in use; without a system it is white.
    return ps ? ps->startColor.color : engine::Color::White();
}

void ParticleStarter::SetStartColor(const engine::Color& color) {
    if (engine::ParticleSystem* ps = System()) {
        // The flag is cleared as well, so that the flat colour takes effect in place of a
        // gradient.
        ps->startColor.useGradient = false;
        ps->startColor.color = color;
    }
}
