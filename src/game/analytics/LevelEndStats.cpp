/*
 * Gathers the level-end figures from the engine, the wallet and the spawner, or from a replacement
 * reader when one has been set.
 */
#include "src/game/analytics/LevelEndStats.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/player/CurrencyController.h"

namespace {
LevelEndStats::Source& CurrentSource() {
    // Created on first use, so it is ready even if SetSource is called during static
    // initialization. An empty function tests as false and selects Read.
    static LevelEndStats::Source source;
    return source;
}
}  // namespace

void LevelEndStats::SetSource(Source source) {
    CurrentSource() = std::move(source);
}

LevelEndStats LevelEndStats::Current() {
    return CurrentSource() ? CurrentSource()() : Read();
}

LevelEndStats LevelEndStats::Read() {
    // A figure whose owner is absent keeps its default of 0, so a report can be built without a
    // wallet or spawner.
    LevelEndStats s;
    if (engine::Engine* e = engine::Engine::TryCurrent()) s.levelId = e->ActiveScene().BuildIndex();
    if (const CurrencyController* wallet = CurrencyController::i.Get())
        s.levelCoinsCollected = wallet->currencyThisRun;
    if (const Spawner* spawner = Spawner::i.Get()) {
        s.waveReached = spawner->waveReached;
        s.levelAttempts = spawner->levelAttempts;
        s.levelTimeTaken = spawner->roundTimer;
        s.totalLevelsCompleted = spawner->LevelsCompleted();
    }
    return s;
}
