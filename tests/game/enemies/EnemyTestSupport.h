#pragma once
// A planet of radius 50 at the origin and enemies made in code: each on its own object on the "Enemy"
// layer with a body and a sphere collider, standing on the surface at a given direction. The project's
// layers and collision matrix apply. The shared generator starts from a
// fixed seed so that draws repeat.
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"
#include "src/game/enemies/BaseEnemy.h"
#include "src/game/player/Planet.h"
#include "tests/support/FrameHarness.h"

namespace enemytest {

constexpr uint32_t SEED = 1234;
constexpr float RADIUS = 50;

inline bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class EnemyScene {
public:
    explicit EnemyScene(std::string assetsRoot = PS_TEST_FIXTURES) : h(std::move(assetsRoot)) {
        engine::Random::InitState(SEED);
        h.GetEngine().GetModule<engine::PhysicsWorld>()->ApplySettings(
            engine::PhysicsSettings::Load(std::string(PS_ASSETS_DIR) + "/physics.json"));
        planet = h.Add<Planet>("Planet");
    }

    // An enemy of type T standing upright on the surface in direction `up`, not yet started; `setUp`
    // fills its fields before its object wakes.
    template <class T, class F>
    T* Make(const std::string& name, const engine::Vector3& up, F&& setUp) {
        engine::SceneObject* o = h.Create(name);
        o->SetActive(false);
        o->SetLayer(engine::Layers::NameToLayer("Enemy"));
        const engine::Vector3 dir = engine::Vec::Normalized(up);
        o->GetTransform().SetPositionAndRotation(dir * RADIUS,
                                                 engine::Quat::FromToRotation(engine::Vec::Up(), dir));
        o->AddComponent<engine::RigidBody>();
        o->AddComponent<engine::SphereCollider>()->SetRadius(1);
        T* enemy = o->AddComponent<T>();
        setUp(*enemy);
        o->SetActive(true);
        return enemy;
    }
    template <class T>
    T* Make(const std::string& name, const engine::Vector3& up) {
        return Make<T>(name, up, [](T&) {});
    }

    engine::testing::FrameHarness h;
    Planet* planet = nullptr;
};

}  // namespace enemytest
