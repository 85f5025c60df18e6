// One frame of combat at the size of a busy level: 200 enemies wandering on the planet, 400 of the ship's
// shots in flight (homing on them), and the ship itself searching for its target and firing. The enemies
// cannot die and every shot that ends is handed out again, so each frame has the same load. Measured per
// Engine::Step at 1/60 s, with physics, contacts, enemy movement, homing and the ship's auto-aim.
//
// BM_HeaviestWave: the shipped turret level as its pilot plays it, at its heaviest moment: the largest
// recipe at full count (asteroids, mines, basic enemies and snakes), both turrets up and firing, 300 coins
// in flight and the ship's power-ups running. Nothing there can die, and coins that are collected are
// thrown out again, so the load stays.
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
