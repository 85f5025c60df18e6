#pragma once
// Scene pieces for the ship and shot tests: the game's layers and collision matrix, a planet, enemies that
// take damage like the real ones (a shot touching one applies its damage, then ends the shot with the
// enemy), pools of shots built in code, and a ship with a model, gun sockets and a scripted joystick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/player/IDamageable.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerController.h"
#include "src/game/player/PlayerShip.h"
#include "src/game/player/Projectile.h"
#include "src/game/player/ScriptedJoystick.h"
#include "tests/support/FrameHarness.h"

namespace playertest {

constexpr float RADIUS = 50;

// Takes damage, dies at zero health; a shot that touches it hits it as an enemy's trigger step does.
class TestEnemy : public engine::Component, public IDamageable {
    ENGINE_TYPE(TestEnemy, engine::Component)
public:
    struct Hit {
        float damage;
        engine::Vector3 attacker;
    };
    float health = 100;
    bool aimable = true;
    std::vector<Hit> hits;

    void TakeDamage(float damage, const engine::Vector3& attackerPosition) override;
    bool IsAlive() const override { return health > 0; }
    bool AffectedByAutoAim() const override { return aimable; }
    void OnTriggerEnter(engine::Collider& other) override;
};

// Counts the explosions left in the scene.
int CountExplosions(engine::Engine& engine);

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest();
    ~PlayerTest() override;

    // The wallet and anything else stored goes to memory only, never to the user's data folder.
    engine::PlayerPreferences preferences;

    // The game's layers and matrix, a planet of RADIUS at the origin.
    engine::testing::FrameHarness h;

    // A point on the surface: `up` need not be unit length.
    static engine::Vector3 Surface(const engine::Vector3& up) { return engine::Vec::Normalized(up) * RADIUS; }

    // An enemy on the Enemy layer with a kinematic body and a solid sphere.
    TestEnemy* MakeEnemy(const std::string& name, const engine::Vector3& position, float health = 100,
                         float radius = 0.5f);
    // An inactive shot template (trigger sphere on a kinematic body) on the given layer.
    engine::SceneObject* MakeShotTemplate(const std::string& name, const std::string& layer, float speed = 10,
                                          float aliveTime = 5, uint32_t mask = 0);
    ProjectilePool* MakePool(const std::string& name, engine::SceneObject* shotTemplate);
    // An explosion template (no tween, stays 0.5 s).
    engine::SceneObject* MakeExplosionTemplate();
    // A laser line template.
    engine::SceneObject* MakeLaserTemplate();

    struct Ship {
        engine::SceneObject* object = nullptr;
        PlayerController* controller = nullptr;
        PlayerShip* model = nullptr;
        ScriptedJoystick* joystick = nullptr;
        ProjectilePool* shots = nullptr;
        ProjectilePool* flames = nullptr;
        ProjectilePool* rockets = nullptr;
    };
    // A ship at the north pole facing +z, with `sockets` gun sockets, normal/flame/rocket pools and a
    // scripted joystick; fields may be changed before the first Step (its Start).
    Ship MakeShip(int sockets = 1);

    static uint32_t Mask(const char* layer);
};

void ExpectVec(const engine::Vector3& actual, const engine::Vector3& expected, float eps = 1e-3f);

}  // namespace playertest
