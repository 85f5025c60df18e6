#include <gtest/gtest.h>

#include <vector>

#include "engine/fx/FeedbackPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "src/effects/DetachedEffect.h"
#include "src/game/enemies/AsteroidEnemy.h"
#include "src/game/enemies/AsteroidPool.h"
#include "src/game/enemies/EnemyDropper.h"
#include "src/game/enemies/MineEnemy.h"
#include "src/game/enemies/OrbitEnemy.h"
#include "src/game/enemies/SmallAsteroidEnemy.h"
#include "src/game/enemies/SmallAsteroidPool.h"
#include "src/game/player/CurrencyController.h"
#include "tests/game/enemies/EnemyTestSupport.h"

using namespace engine;
using enemytest::EnemyScene;
using enemytest::Finite;

namespace {

constexpr float LEVEL_RADIUS = 25;

class EnemyContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.planet->radius = LEVEL_RADIUS;
        Planet::SetRadius(LEVEL_RADIUS);
        coins = s.h.Add<CurrencyController>("Coins");
    }
    template <class T>
    T* Load(const char* path) {
        SceneObject* o = s.h.Spawn(std::string(R"({ "template": ")") + path + R"(" })");
        return o ? o->GetComponent<T>() : nullptr;
    }
    EnemyScene s{PS_ASSETS_DIR};
    CurrencyController* coins = nullptr;
};

TEST_F(EnemyContentTest, TemplatesLoadWithTheirPartsWired) {
    auto* asteroid = Load<AsteroidEnemy>("templates/enemies/asteroid.json");
    ASSERT_NE(asteroid, nullptr);
    EXPECT_EQ(asteroid->GetGameObject().Layer(), Layers::NameToLayer("Enemy"));
    EXPECT_EQ(asteroid->visualSmallAsteroid.size(), 4u);
    // One threshold per chunk: every chunk breaks off before the asteroid bursts.
    EXPECT_EQ(asteroid->percentages.size(), asteroid->visualSmallAsteroid.size());
    for (const auto& chunk : asteroid->visualSmallAsteroid)
        EXPECT_TRUE(chunk.Get() && chunk->GetTransform().IsChildOf(asteroid->GetTransform()));
    EXPECT_NE(asteroid->landingSequence.landingIndicator.Get(), nullptr);
    EXPECT_NE(asteroid->onSplit.Get(), nullptr);

    auto* mine = Load<MineEnemy>("templates/enemies/mine.json");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->blastTriggersMines);
    EXPECT_NE(mine->landingSequence.landingIndicator.Get(), nullptr);

    auto* orbiter = Load<OrbitEnemy>("templates/enemies/orbiter.json");
    ASSERT_NE(orbiter, nullptr);
    EXPECT_EQ(orbiter->movementType, MovementType::Orbit);
    EXPECT_FALSE(orbiter->usePooling);

    auto* small = Load<SmallAsteroidEnemy>("templates/enemies/small_asteroid.json");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->movementType, MovementType::ManualDirection);

    auto* dropper = Load<EnemyDropper>("templates/enemies/test_dropper.json");
    ASSERT_NE(dropper, nullptr);
    EXPECT_NE(AsteroidPool::i.Get(), nullptr);
    EXPECT_NE(SmallAsteroidPool::i.Get(), nullptr);
}

// The dropper brings asteroids and mines down through their landing; a single blow on an asteroid sheds
// its three chunks and bursts it into three more pieces; pieces crumble after their lifetime. Kills and
// coins follow the templates' rules.
TEST_F(EnemyContentTest, DroppedEnemiesLandShedBurstAndChainAsTheirTemplatesSay) {
    SceneObject* o = s.h.Spawn(R"({ "template": "templates/enemies/test_dropper.json",
        "override": { "EnemyDropper": { "startDelay": 0, "dropInterval": 0.5, "totalDrops": 8,
                                        "maxAlive": 0 } } })");
    ASSERT_NE(o, nullptr);
    auto* dropper = o->GetComponent<EnemyDropper>();
    s.h.StepSeconds(4.0f + 3.5f);  // eight drops, the last one landed
    EXPECT_EQ(dropper->Dropped(), 8);

    std::vector<AsteroidEnemy*> asteroids = s.h.GetEngine().FindObjectsOfType<AsteroidEnemy>();
    std::vector<MineEnemy*> mines = s.h.GetEngine().FindObjectsOfType<MineEnemy>();
    ASSERT_EQ(asteroids.size(), 6u);
    ASSERT_EQ(mines.size(), 2u);
    for (AsteroidEnemy* a : asteroids) {
        EXPECT_FALSE(a->CheckLanding());
        EXPECT_NEAR(Vec::Magnitude(a->Position()), LEVEL_RADIUS, 0.01f);
        EXPECT_FALSE(a->landingSequence.landingIndicator->ActiveSelf());
    }
    for (MineEnemy* m : mines)
        EXPECT_FALSE(m->CheckLanding());

    int kills = 0;
    auto count = [&](BaseEnemy*) { ++kills; };

    // Asteroids: coins 1 or 2 worth 2 to 4 in all (a rest coin when the value does not split evenly).
    const int coinsBefore = coins->CoinsSpawned();
    const int valueBefore = coins->ValueSpawned();
    for (size_t k = 0; k < 4; ++k) {
        asteroids[k]->onDeathEvent.Add(count);
        asteroids[k]->TakeDamage(1000, asteroids[k]->Position() + Vector3(0, 0, 3));
    }
    EXPECT_EQ(kills, 4);
    // Each sheds all four chunks on the killing hit and bursts into three more.
    const int pieces = 4 * (4 + 3);
    EXPECT_EQ(SmallAsteroidPool::i->ActiveCount(), pieces);
    const int asteroidCoins = coins->CoinsSpawned() - coinsBefore;
    const int asteroidValue = coins->ValueSpawned() - valueBefore;
    EXPECT_GE(asteroidCoins, 4);
    EXPECT_LE(asteroidCoins, 4 * 3);
    EXPECT_GE(asteroidValue, 4 * 2);
    EXPECT_LE(asteroidValue, 4 * 4);
    EXPECT_EQ(AsteroidPool::i->ActiveCount(), 2);

    // The pieces roll off and crumble after six seconds, each paying one coin of 1.
    for (SmallAsteroidEnemy* piece : s.h.GetEngine().FindObjectsOfType<SmallAsteroidEnemy>())
        piece->onDeathEvent.Add(count);
    s.h.Step(30);
    for (SmallAsteroidEnemy* piece : s.h.GetEngine().FindObjectsOfType<SmallAsteroidEnemy>()) {
        ASSERT_TRUE(Finite(piece->Position()));
        EXPECT_NEAR(Vec::Magnitude(piece->Position()), LEVEL_RADIUS, 0.01f);
    }
    s.h.StepSeconds(6.0f);
    EXPECT_EQ(kills, 4 + pieces);
    EXPECT_EQ(SmallAsteroidPool::i->ActiveCount(), 0);
    EXPECT_EQ(coins->CoinsSpawned() - coinsBefore, asteroidCoins + pieces);
    EXPECT_EQ(coins->ValueSpawned() - valueBefore, asteroidValue + pieces);
}

TEST_F(EnemyContentTest, AMineSetsOffTheMinesAndHurtsTheEnemiesInItsBlast) {
    // Without a ship to land near, each falls down its own up axis: 4.4 units apart at 10 degrees.
    auto* first = Load<MineEnemy>("templates/enemies/mine.json");
    SceneObject* second =
        s.h.Spawn(R"({ "template": "templates/enemies/mine.json", "rotation": [0, 0, 10] })");
    SceneObject* farAway =
        s.h.Spawn(R"({ "template": "templates/enemies/mine.json", "rotation": [90, 0, 0] })");
    SceneObject* rock = s.h.Spawn(R"({ "template": "templates/enemies/asteroid.json", "position": [0, 0, -3],
                       "override": { "AsteroidEnemy": { "canMove": false } } })");
    ASSERT_TRUE(first && second && farAway && rock);
    // The asteroid is placed by hand, not dropped: it starts on the surface, and it is held still so that it
    // stays within the blast.
    rock->GetTransform().SetPositionAndRotation(
        Vec::Normalized(Vector3(0, 25, -3)) * LEVEL_RADIUS,
        Quat::FromToRotation(Vec::Up(), Vec::Normalized(Vector3(0, 25, -3))));
    s.h.StepSeconds(3.1f);
    ASSERT_FALSE(first->CheckLanding());

    int kills = 0;
    for (BaseEnemy* e :
         {static_cast<BaseEnemy*>(first), static_cast<BaseEnemy*>(second->GetComponent<MineEnemy>()),
          static_cast<BaseEnemy*>(farAway->GetComponent<MineEnemy>()),
          static_cast<BaseEnemy*>(rock->GetComponent<AsteroidEnemy>())})
        e->onDeathEvent.Add([&](BaseEnemy*) { ++kills; });
    first->KillSelf();
    EXPECT_FALSE(second->GetComponent<MineEnemy>()->IsAlive());
    EXPECT_FALSE(rock->GetComponent<AsteroidEnemy>()->IsAlive());  // 100 blast damage against 60 health
    EXPECT_TRUE(farAway->GetComponent<MineEnemy>()->IsAlive());
    EXPECT_EQ(kills, 3);
}

// Every enemy flashes white when hit and leaves a burst where it died, which plays on after the enemy is
// pooled or destroyed and then cleans itself up; each of the orbiter's chunks has its threshold, and the
// big ones may drop power-ups.
TEST_F(EnemyContentTest, EnemiesFlashWhenHitBurstWhereTheyDieAndTheBigOnesMayDropPowerUps) {
    struct Case {
        const char* path;
        bool drops;
    };
    const Case cases[] = {{"templates/enemies/asteroid.json", true},
                          {"templates/enemies/mine.json", true},
                          {"templates/enemies/orbiter.json", true},
                          {"templates/enemies/small_asteroid.json", false}};
    for (const Case& c : cases) {
        SceneObject* o = s.h.Spawn(std::string(R"({ "template": ")") + c.path + R"(" })");
        auto* enemy = o->GetComponent<BaseEnemy>();
        ASSERT_NE(enemy, nullptr) << c.path;
        EXPECT_EQ(enemy->dropsPowerUp, c.drops) << c.path;
        if (auto* orbiter = dynamic_cast<OrbitEnemy*>(enemy)) {
            EXPECT_EQ(orbiter->percentages.size(), orbiter->visualSmallAsteroid.size()) << c.path;
        }
        if (auto* orbiter = dynamic_cast<OrbitEnemy*>(enemy)) orbiter->centerOrbit = s.h.Create("Boss");

        o->GetTransform().SetPositionAndRotation(Vec::Up() * LEVEL_RADIUS, Quat::Identity());
        // A piece starts its life as its asteroid releases it.
        if (auto* piece = dynamic_cast<SmallAsteroidEnemy*>(enemy)) piece->Restart(nullptr, Vec::Forward());
        Ref<SceneObject> self(o);
        for (int n = 0; n < 400 && self && (n == 0 || enemy->CheckLanding()); ++n)
            s.h.Step();
        ASSERT_TRUE(self) << c.path;
        ASSERT_FALSE(enemy->CheckLanding()) << c.path;
        const MeshRenderer* look = o->GetComponentInChildren<MeshRenderer>();
        const Material* normal = look->DrawnMaterial();
        enemy->TakeDamage(1, enemy->GetTransform().Position() + Vector3(0, 0, 3));
        EXPECT_EQ(look->DrawnMaterial()->AssetPath(), "materials/hit_flash.json") << c.path;
        s.h.Step(5);
        EXPECT_EQ(look->DrawnMaterial(), normal) << c.path;

        ParticleSystem* burst = enemy->onDeath->particles.at(0).Get();
        ASSERT_NE(burst, nullptr) << c.path;
        EXPECT_EQ(burst->GetTransform().Parent(), nullptr) << c.path;  // it left the enemy's tree
        const Vector3 where = enemy->GetTransform().Position();
        enemy->KillSelf();
        Destroy(o);
        s.h.Step();
        Ref<ParticleSystem> alive(burst);
        ASSERT_TRUE(alive) << c.path;
        EXPECT_GT(burst->ParticleCount(), 10) << c.path;
        EXPECT_LT(Vec::Distance(burst->GetTransform().Position(), where), 1e-3f) << c.path;
        s.h.StepSeconds(1.5f);
        EXPECT_FALSE(alive) << c.path;  // its owner is gone and so are its particles
    }
}

}  // namespace
