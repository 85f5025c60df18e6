// One frame of combat at the size of a busy level: 200 enemies wandering on the planet, 400 of the ship's
// shots in flight (homing on them), and the ship itself searching for its target and firing. The enemies
// cannot die and every shot that ends is handed out again, so each frame has the same load. Measured per
// Engine::Step at 1/60 s, with physics, contacts, enemy movement, homing and the ship's auto-aim.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/game/enemies/AsteroidEnemy.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerController.h"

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

}  // namespace

BENCHMARK_MAIN();
