#pragma once
// An effect starter driven by a particle system: Queue(info) collects hits during a frame, and in the next
// update each is handed to HandleBurst, oldest first. The component enables itself when something is queued
// and disables itself once the queue is handled, so it costs nothing in frames without hits. Without a
// system it disables itself for good.
#include <deque>
#include <optional>

#include "engine/fx/ParticleSystem.h"
#include "src/effects/EffectStarter.h"
#include "src/effects/ParticleBrain.h"

template <class T>
class ParticleEffectStarter : public EffectStarter<engine::ParticleSystem, T> {
    using Base = EffectStarter<engine::ParticleSystem, T>;

public:
    std::optional<ParticleBrain> particleBrain;
    std::deque<T> bursts;

    void Awake() override {
        engine::ParticleSystem* ps = this->control.Get();
        if (!ps) {
            this->SetEnabled(false);
            return;
        }
        particleBrain.emplace(ps);
        particleBrain->SetupForBursting();
        Base::Awake();
    }
    void Queue(const T& info) override {
        bursts.push_back(info);
        this->SetEnabled(true);
    }
    void Update() override {
        if (this->control) {
            // Taken out first: a handler may queue again, for the next frame.
            std::deque<T> queued;
            queued.swap(bursts);
            for (const T& info : queued)
                HandleBurst(info);
        }
        this->SetEnabled(false);
    }

protected:
    virtual void HandleBurst(const T& info) = 0;
};
