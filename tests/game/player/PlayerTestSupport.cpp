/*
 * Builds scenes for the player tests in code. The fixture's constructor installs in-memory
 * preferences, applies the physics settings and adds a planet; the Make functions then add
 * templates, pools, enemies or a whole ship to the same harness. A touching shot reaches TestEnemy
 * through its trigger callback, which records the hit and then ends the shot. The shared
 * preferences pointer and the planet's static radius are set outside the fixture's own members, so
 * the destructor has to clear the pointer.
 */
#include "tests/game/player/PlayerTestSupport.h"

#include "engine/core/Layers.h"
#include "engine/fx/LineRenderer.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/game/player/DamageableLookup.h"
#include "src/game/player/Explosion.h"

namespace playertest {
ENGINE_REGISTER_TYPE(TestEnemy)
}

using namespace engine;

namespace playertest {

// Records the hit even when the enemy is already dead. Health may end below zero but then stays
// there: 100 less a hit of 150 gives -50, and a further hit only lengthens the list.
void TestEnemy::TakeDamage(float damage, const Vector3& attackerPosition) {
    hits.push_back({damage, attackerPosition});
    if (health > 0) health -= damage;
}

void TestEnemy::OnTriggerEnter(Collider& other) {
    Projectile* shot = other.GetGameObject().GetComponent<Projectile>();
    // Colliders without a Projectile, such as a ship's body, do no damage.
    if (!shot) return;
    TakeDamage(shot->damage, shot->GetTransform().Position());
    shot->HandleDeath(this);
}

int CountExplosions(Engine& engine) {
    int n = 0;
    // Explosions already marked for destruction can still be found, so they are left out of the
    // count.
    for (Explosion* e : engine.FindObjectsOfType<Explosion>())
        if (!e->IsDestroying()) ++n;
    return n;
}

void ExpectVec(const Vector3& actual, const Vector3& expected, float eps) {
    // The tolerance is a distance, not a limit per axis: an error of 0.0008 on all three axes is
    // about 0.0014 long and fails the default 0.001.
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, eps)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

PlayerTest::PlayerTest() {
    PlayerPreferences::SetShared(&preferences);
    PhysicsSettings settings = PhysicsSettings::Load(std::string(PS_ASSETS_DIR) + "/physics.json");
    h.GetEngine().GetModule<PhysicsWorld>()->ApplySettings(settings);
    SceneObject* p = h.Create("Planet");
    p->SetLayer(Layers::NameToLayer("Planet"));
    p->AddComponent<Planet>()->radius = RADIUS;
    Planet::SetRadius(RADIUS);
}

PlayerTest::~PlayerTest() {
    // The shared pointer refers to a member, so it is cleared before the members are destroyed.
    PlayerPreferences::SetShared(nullptr);
}

uint32_t PlayerTest::Mask(const char* layer) {
    // Turns a layer index into a one-bit mask, so layer 3 gives 8. The index must lie in 0 to 31.
    return 1u << Layers::NameToLayer(layer);
}

TestEnemy* PlayerTest::MakeEnemy(const std::string& name, const Vector3& position, float health,
                                 float radius) {
    SceneObject* o = h.Create(name);
    o->SetLayer(Layers::NameToLayer("Enemy"));
    o->GetTransform().SetPosition(position);
    o->AddComponent<RigidBody>()->SetKinematic(true);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    auto* enemy = o->AddComponent<TestEnemy>();
    enemy->health = health;
    return enemy;
}

SceneObject* PlayerTest::MakeShotTemplate(const std::string& name, const std::string& layer, float speed,
                                          float aliveTime, uint32_t mask) {
    SceneObject* o = h.Create(name);
    // Switched off before its components are added, so the template serves as a source for copies
    // and does not fly itself.
    o->SetActive(false);
    o->SetLayer(Layers::NameToLayer(layer));
    auto* rb = o->AddComponent<RigidBody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    auto* c = o->AddComponent<SphereCollider>();
    // A trigger reports the overlap instead of blocking, which is what TestEnemy::OnTriggerEnter
    // waits for.
    c->SetTrigger(true);
    c->SetRadius(0.2f);
    auto* shot = o->AddComponent<Projectile>();
    shot->speed = speed;
    shot->aliveTime = aliveTime;
    shot->mask = mask;
    return o;
}

ProjectilePool* PlayerTest::MakePool(const std::string& name, SceneObject* shotTemplate) {
    auto* pool = h.Add<ProjectilePool>(name);
    pool->itemTemplate.SetOriginal(shotTemplate);
    return pool;
}

SceneObject* PlayerTest::MakeExplosionTemplate() {
    SceneObject* o = h.Create("BlastTemplate");
    o->SetActive(false);
    auto* e = o->AddComponent<Explosion>();
    e->dontTween = true;
    e->stayDuration = 0.5f;
    return o;
}

SceneObject* PlayerTest::MakeLaserTemplate() {
    SceneObject* o = h.Create("LaserTemplate");
    o->AddComponent<LineRenderer>();
    return o;
}

PlayerTest::Ship PlayerTest::MakeShip(int sockets) {
    Ship s;
    s.shots = MakePool("Shots", MakeShotTemplate("ShotTemplate", "PlayerProjectile", 10, 5, Mask("Enemy")));
    s.flames =
        MakePool("Flames", MakeShotTemplate("FlameTemplate", "PlayerProjectile", 10, 5, Mask("Enemy")));
    s.rockets =
        MakePool("Rockets", MakeShotTemplate("RocketTemplate", "PlayerProjectile", 10, 5, Mask("Enemy")));
    s.joystick = h.Add<ScriptedJoystick>("Joystick");

    s.object = h.Create("Ship");
    s.object->SetLayer(Layers::NameToLayer("Player"));
    s.object->GetTransform().SetPosition(Vector3(0, RADIUS, 0));
    s.object->AddComponent<RigidBody>()->SetUseGravity(false);
    s.object->AddComponent<SphereCollider>()->SetRadius(0.5f);
    SceneObject* holder = h.Create("Model", &s.object->GetTransform());
    s.model = holder->AddComponent<PlayerShip>();
    for (int k = 0; k < sockets; ++k) {
        SceneObject* gun = h.Create("Gun" + std::to_string(k), &holder->GetTransform());
        // Centres the row of guns on the model, one unit apart: three sockets sit at x = -1, 0 and
        // 1, two at -0.5 and 0.5.
        gun->GetTransform().SetLocalPosition(Vector3(float(k) - float(sockets - 1) / 2, 0, 0.5f));
        s.model->shootSocket.emplace_back(gun);
    }
    s.controller = s.object->AddComponent<PlayerController>();
    s.controller->shipTransform = holder;
    s.controller->joystick = Ref<engine::ui::IJoystick>(s.joystick, s.joystick);
    s.controller->enemyLayer = Mask("Enemy");
    DirectionalShootingPatterns& p = s.controller->shootingPattern;
    p.projectilePool = s.shots;
    p.fireProjectilePool = s.flames;
    p.rocketProjectilePool = s.rockets;
    p.laserLayer = Mask("Enemy");
    // One level holding one default direction; a test that needs a higher level replaces this
    // list.
    p.directions = {PowerUpLevel{{Direction{}}}};
    p.attackRate = 0.5f;
    return s;
}

}  // namespace playertest
