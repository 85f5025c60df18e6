// One frame of combat at the size of a busy level: 200 enemies wandering on the planet, 400 of the ship's
// shots in flight (homing on them), and the ship itself searching for its target and firing. The enemies
// cannot die and every shot that ends is handed out again, so each frame has the same load. Measured per
// Engine::Step at 1/60 s, with physics, contacts, enemy movement, homing and the ship's auto-aim.
//
// BM_HeaviestWave: the shipped turret level as its pilot plays it, at its heaviest moment: the largest
// recipe at full count (asteroids, mines, basic enemies and snakes), both turrets up and firing, 300 coins
// in flight and the ship's power-ups running. Nothing there can die, and coins that are collected are
// thrown out again, so the load stays.
//
// BM_HeavyScene/N: the combat frame with N enemies (and the 400 shots); "per_enemy" should stay flat as N
// grows.
// BM_ChainReaction: a field of 60 mines and 100 asteroids set off by one blast; the time is the worst frame
// of the blast and the second after it (small asteroids spawning, rolling and crumbling). The pieces come
// from the match's own pools (templates/match/spawner.json), warmed as a match start warms them;
// "pieces_peak" is the most pieces out at the end of a frame, "pieces_made" the copies the pool holds at the
// end (more than it warmed when the blast needed more at once).
// BM_MatchPoolsWarmUp: what warming those pools adds to a level's start.
// BM_Spawn: one small asteroid made from its template file (placed, woken), then freed and a frame
// stepped, untimed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPreferences.h"
#include "engine/platform/Random.h"
#include "src/game/enemies/AsteroidEnemy.h"
#include "src/game/enemies/AsteroidPool.h"
#include "src/game/enemies/MineEnemy.h"
#include "src/game/enemies/SmallAsteroidEnemy.h"
#include "src/game/enemies/SmallAsteroidPool.h"
#include "src/game/enemies/SnakeEnemyController.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/enemies/TurretEnemy.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerController.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

constexpr float DT = 1.0f / 60.0f;
constexpr float RADIUS = 50;

// A point on the surface within `spread` degrees of the pole, upright.
void PlaceOnSurface(engine::Transform& t, float spread) {
    const Quaternion tilt =
        Quat::Euler(engine::Random::Range(-spread, spread), 0, engine::Random::Range(-spread, spread));
    const Vector3 up = tilt * Vec::Up();
    t.SetPositionAndRotation(up * RADIUS,
                             Quat::FromToRotation(Vec::Up(), up) *
                                 Quat::AngleAxis(engine::Random::Range(0.0f, 360.0f), Vec::Up()));
}

struct CombatScene {
    explicit CombatScene(int enemyCount, int shotCount) : engine(Settings()), shots(shotCount) {
        engine::Random::InitState(7);
        engine::SceneObject* planetObject = engine.CreateObject("Planet");
        planetObject->AddComponent<Planet>()->radius = RADIUS;
        Planet::SetRadius(RADIUS);

        engine::TemplateRef<PlayerController> shipTemplate;
        shipTemplate.SetPath("templates/player/ship.json");
        ship = shipTemplate.Instantiate(Vector3(0, RADIUS, 0), Quat::Identity());
        pool = ship->GetGameObject()
                   .GetTransform()
                   .Find("Pools/Shots")
                   ->GetGameObject()
                   .GetComponent<ProjectilePool>();

        engine::TemplateRef<AsteroidEnemy> asteroidTemplate;
        asteroidTemplate.SetPath("templates/enemies/asteroid.json");
        for (int k = 0; k < enemyCount; ++k) {
            AsteroidEnemy* a = asteroidTemplate.Instantiate(Vector3(0.0f), Quat::Identity());
            a->maxHealth = 1e12f;  // they take hits for ever
            a->percentages.clear();
            PlaceOnSurface(a->GetTransform(), 70);
        }
        engine.Step(DT);  // every Start
        engine.Step(DT);
        KeepShotsFlying();
    }

    static engine::EngineSettings Settings() {
        engine::EngineSettings s;
        s.assetsRoot = PS_ASSETS_DIR;
        return s;
    }

    // Hands out shots until `shots` of the bench's own are in flight; ended ones are replaced.
    void KeepShotsFlying() {
        std::erase_if(flying, [](const engine::Ref<Projectile>& p) { return !p || !p->IsFlying(); });
        while (int(flying.size()) < shots) {
            const Quaternion tilt =
                Quat::Euler(engine::Random::Range(-60.0f, 60.0f), 0, engine::Random::Range(-60.0f, 60.0f));
            const Vector3 up = tilt * Vec::Up();
            const Quaternion rot = Quat::FromToRotation(Vec::Up(), up) *
                                   Quat::AngleAxis(engine::Random::Range(0.0f, 360.0f), Vec::Up());
            Projectile* p = pool->Spawn(up * RADIUS, rot);
            if (!p) break;
            // They fly until they hit something.
            p->aliveTime = 1e9f;
            p->aliveTimer = Timer(p->aliveTime);
            p->aliveTimer.Start();
            flying.emplace_back(p);
        }
    }

    engine::Engine engine;
    int shots;
    PlayerController* ship = nullptr;
    ProjectilePool* pool = nullptr;
    std::vector<engine::Ref<Projectile>> flying;
};

void BM_CombatFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    CombatScene scene(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        scene.KeepShotsFlying();
        scene.engine.Step(DT);
    }
    state.counters["enemies"] = double(scene.engine.FindObjectsOfType<AsteroidEnemy>().size());
    state.counters["shots"] = double(scene.flying.size());
}
// The full frame first, then each half alone to show where the time goes.
BENCHMARK(BM_CombatFrame)->Args({200, 400})->Args({200, 0})->Args({0, 400})->Unit(benchmark::kMicrosecond);

constexpr int COINS_IN_FLIGHT = 300;
constexpr float IMMORTAL = 1e12f;

struct HeaviestWave {
    HeaviestWave() : engine(CombatScene::Settings()) {
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        engine::PlayerPreferences::SetShared(&preferences);
        engine::Random::InitState(7);
        engine.Scenes().LoadBuildList();
        engine.Scenes().LoadScene("test_level");
        Step(1);
        Spawner* spawner = Spawner::i.Get();
        spawner->StopSpawning();  // the bench sends the wave itself
        const Spawner::Wave heaviest = spawner->waves.back();
        for (int k = 0; k + 1 < heaviest.asteroids.max; ++k)
            AsteroidPool::Spawn();
        for (int k = 0; k + 1 < heaviest.mines.max; ++k)
            spawner->mineTemplate.Instantiate(Vector3(0.0f), Quat::Identity());
        for (int k = 0; k + 1 < heaviest.basic.max; ++k)
            spawner->basicTemplate.Instantiate(Vector3(0.0f), Quat::Identity())->Restart(nullptr);
        for (int k = 0; k + 1 < heaviest.snakes.max; ++k)
            spawner->snakeTemplate.Instantiate(Vector3(0.0f), Quat::Identity());
        spawner->onWaveChanged.Raise(spawner->WaveCount());
        Step(1);
        ship = PlayerController::i.Get();
        for (PowerUpType kind : {PowerUpType::MultiShot, PowerUpType::ExtraMagnet, PowerUpType::BackFire,
                                 PowerUpType::Rocket, PowerUpType::Piercing})
            ship->UnlockPowerUp(kind, 1e9f);
        // Every landing done and both turrets firing.
        Step(300);
    }
    ~HeaviestWave() {
        engine.Quit();
        engine::PlayerPreferences::SetShared(nullptr);
        UnbiasedTime::SetDefaultResolver(nullptr);
    }
    void Step(int frames) {
        for (int k = 0; k < frames; ++k) {
            KeepLoad();
            engine.Step(DT);
        }
    }
    // Nothing dies, the ship least of all, and collected coins come back.
    void KeepLoad() {
        for (BaseEnemy* e : engine.FindObjectsOfType<BaseEnemy>())
            if (e->IsAlive()) e->SetHealth(IMMORTAL);
        if (ship) {
            ship->invulnerabilityTimer = IMMORTAL;
            ship->health = ship->maxHealth;
        }
        if (CurrencyController* coins = CurrencyController::i.Get()) {
            const int missing = COINS_IN_FLIGHT - coins->ActiveCount();
            const Vector3 around = ship ? ship->GetTransform().Position() : Vector3(0, RADIUS, 0);
            for (int k = 0; k < missing; ++k)
                CurrencyController::Spawn(
                    Vec::Normalized(around + engine::Random::InsideUnitSphere() * 30.0f) * 25.0f, 1, 1);
        }
    }

    engine::PlayerPreferences preferences;
    engine::Engine engine;
    PlayerController* ship = nullptr;
};

void BM_HeaviestWave(benchmark::State& state) {
    engine::Log::SetEcho(false);
    HeaviestWave scene;
    for (auto _ : state) {
        state.PauseTiming();  // only the frame is measured
        scene.KeepLoad();
        state.ResumeTiming();
        scene.engine.Step(DT);
    }
    state.counters["enemies"] = double(scene.engine.FindObjectsOfType<BaseEnemy>().size());
    state.counters["firing_turrets"] = 0;
    for (TurretEnemy* t : scene.engine.FindObjectsOfType<TurretEnemy>())
        state.counters["firing_turrets"] += t->IsActive() ? 1 : 0;
    const CurrencyController* coins = CurrencyController::i.Get();
    state.counters["coins"] = coins ? double(coins->ActiveCount()) : 0;
    state.counters["shots"] = double(scene.engine.FindObjectsOfType<Projectile>().size());
}
BENCHMARK(BM_HeaviestWave)->Unit(benchmark::kMicrosecond);

void BM_HeavyScene(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int n = int(state.range(0));
    CombatScene scene(n, 400);
    for (auto _ : state) {
        scene.KeepShotsFlying();
        scene.engine.Step(DT);
    }
    // Seconds per enemy per frame.
    state.counters["per_enemy"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeavyScene)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A square patch of the surface around the pole, `side` units across, in a grid of `count` points.
std::vector<Vector3> Grid(int count, float side, float offset) {
    std::vector<Vector3> out;
    const int row = int(std::ceil(std::sqrt(float(count))));
    for (int k = 0; k < count; ++k) {
        const float x = (float(k % row) + offset) / float(row) - 0.5f,
                    z = (float(k / row) + offset) / float(row) - 0.5f;
        out.push_back(Vec::Normalized(Vector3(x * side, RADIUS, z * side)));
    }
    return out;
}

// The level's pools from the match's spawner template, initialised as the game controller initialises
// them at a match start (the spawner itself is left out: it would start its waves).
void WarmMatchPools() {
    engine::TemplateRef<Spawner> spawnerTemplate;
    spawnerTemplate.SetPath("templates/match/spawner.json");
    Spawner* spawner = spawnerTemplate.Instantiate(Vector3(0, 0, 0), Quat::Identity());
    engine::SceneObject& node = spawner->GetGameObject();
    engine::DestroyImmediate(spawner);
    for (TemplatePoolBase* pool : node.GetComponentsInChildren<TemplatePoolBase>())
        pool->Initialize(*pool);
}

void BM_MatchPoolsWarmUp(benchmark::State& state) {
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Engine engine(CombatScene::Settings());
            engine.CreateObject("Planet")->AddComponent<Planet>()->radius = RADIUS;
            Planet::SetRadius(RADIUS);
            engine.Step(DT);
            state.ResumeTiming();
            WarmMatchPools();
            state.PauseTiming();
            state.counters["pieces"] = SmallAsteroidPool::i ? SmallAsteroidPool::i->InactiveCount() : 0;
            state.counters["asteroids"] = AsteroidPool::i ? AsteroidPool::i->InactiveCount() : 0;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MatchPoolsWarmUp)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ChainReaction(benchmark::State& state) {
    engine::Log::SetEcho(false);
    double worstMs = 0;
    int killed = 0, piecesPeak = 0, piecesMade = 0;
    for (auto _ : state) {
        engine::Engine engine(CombatScene::Settings());
        engine::Random::InitState(11);
        engine.CreateObject("Planet")->AddComponent<Planet>()->radius = RADIUS;
        Planet::SetRadius(RADIUS);
        WarmMatchPools();
        engine::TemplateRef<MineEnemy> mineTemplate;
        mineTemplate.SetPath("templates/enemies/mine.json");
        engine::TemplateRef<AsteroidEnemy> asteroidTemplate;
        asteroidTemplate.SetPath("templates/enemies/asteroid.json");
        std::vector<engine::Ref<MineEnemy>> mines;
        for (const Vector3& up : Grid(60, 30, 0.0f)) {
            MineEnemy* m = mineTemplate.Instantiate(up * RADIUS, Quat::FromToRotation(Vec::Up(), up));
            m->landingSequence.spawnTime = 0.05f;  // down at once
            m->movementSpeed.min = m->movementSpeed.max = 0;
            mines.emplace_back(m);
        }
        std::vector<engine::Ref<AsteroidEnemy>> asteroids;
        for (const Vector3& up : Grid(100, 30, 0.5f)) {
            AsteroidEnemy* a = asteroidTemplate.Instantiate(up * RADIUS, Quat::FromToRotation(Vec::Up(), up));
            a->landingSequence.spawnTime = 0.05f;
            asteroids.emplace_back(a);
        }
        for (int i = 0; i < 20; ++i)
            engine.Step(DT);
        double worst = 0;
        for (int frame = 0; frame < 60; ++frame) {
            const auto t0 = std::chrono::steady_clock::now();
            if (frame == 0) mines.front()->KillSelf();
            engine.Step(DT);
            const auto t1 = std::chrono::steady_clock::now();
            worst = std::max(worst, std::chrono::duration<double>(t1 - t0).count());
            piecesPeak = std::max(piecesPeak, SmallAsteroidPool::i->ActiveCount());
        }
        state.SetIterationTime(worst);
        piecesMade = SmallAsteroidPool::i->ActiveCount() + SmallAsteroidPool::i->InactiveCount();
        worstMs = std::max(worstMs, worst * 1000.0);
        // Destroyed or dead (an asteroid may wait in no pool: it is destroyed).
        const auto gone = [](const auto& ref) { return !ref || !ref->IsAlive(); };
        killed = int(std::count_if(mines.begin(), mines.end(), gone) +
                     std::count_if(asteroids.begin(), asteroids.end(), gone));
    }
    state.counters["killed"] = killed;
    state.counters["worst_ms"] = worstMs;
    state.counters["pieces_peak"] = piecesPeak;
    state.counters["pieces_made"] = piecesMade;
}
BENCHMARK(BM_ChainReaction)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_Spawn(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine(CombatScene::Settings());
    engine.CreateObject("Planet")->AddComponent<Planet>()->radius = RADIUS;
    Planet::SetRadius(RADIUS);
    engine::TemplateRef<SmallAsteroidEnemy> piece;
    piece.SetPath("templates/enemies/small_asteroid.json");
    engine::Destroy(&piece.Instantiate(Vector3(0, RADIUS, 0), Quat::Identity())->GetGameObject());
    engine.Step(DT);
    for (auto _ : state) {
        SmallAsteroidEnemy* s = piece.Instantiate(Vector3(0, RADIUS, 0), Quat::Identity());
        state.PauseTiming();
        engine::DestroyImmediate(&s->GetGameObject());
        engine.Step(DT);  // as between the spawns of a match: the frame takes in what was enabled
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Spawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
