#pragma once
// The end of a won match. Only the state other components read is built so far: whether the sequence runs
// and whether its collection phase is over, and the nuke requests of the nuke power-up (counted).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class EndSequence : public engine::Component {
    ENGINE_TYPE(EndSequence, engine::Component)
public:
    static engine::Ref<EndSequence> i;

    bool isRunning = false;
    bool gameOver = false;

    // Whether the scene's end sequence has started / reached its game-over point (false without one).
    static bool IsRunning() { return i && i->isRunning; }
    static bool IsGameOver() { return i && i->gameOver; }

    // A nuke falls onto the surface point below `pos`.
    void SpawnNuke(const engine::Vector3& pos);
    int NukesRequested() const { return nukesRequested; }

    void Awake() override { i = this; }

private:
    int nukesRequested = 0;
};
