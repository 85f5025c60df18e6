#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "src/game/enemies/BaseStaticEnemy.h"
#include "src/game/enemies/MineEnemy.h"
#include "src/game/frame/EndSequence.h"
#include "tests/game/enemies/EnemyTestSupport.h"

using namespace engine;
using enemytest::EnemyScene;
using enemytest::RADIUS;

namespace {

// Directions on the planet a few units apart around the top.
Vector3 Near(float x, float z) {
    return Vec::Normalized(Vector3(x, RADIUS, z));
}

MineEnemy* MakeMine(EnemyScene& s, const Vector3& up, bool triggersMines, bool damagesEnemies) {
    return s.Make<MineEnemy>("Mine", up, [&](MineEnemy& m) {
        m.blastRadius = 8;
        m.blastTriggersMines = triggersMines;
        m.blastDamagesEnemies = damagesEnemies;
        m.landingSequence.spawnTime = 0.1f;
        m.landingSequence.spawnDistance = 10;
    });
}

// Mines land where they were placed when there is no ship to land near.
void Land(EnemyScene& s) {
    s.h.StepSeconds(0.25f);
}

TEST(MineTest, AMineLandsThenSetsOffTheMinesInItsRadiusWhichSetOffTheirs) {
    EnemyScene s;
    // A line of mines 6 apart: each reaches only its neighbours; the last one is out of everyone's reach.
    std::vector<MineEnemy*> chain;
    for (int k = 0; k < 4; ++k)
        chain.push_back(MakeMine(s, Near(6.0f * float(k), 0), true, false));
    MineEnemy* far = MakeMine(s, Near(40, 0), true, false);
    s.h.Step();
    EXPECT_TRUE(chain[0]->CheckLanding());
    chain[0]->TakeDamage(1000, Vector3(0.0f));
    EXPECT_TRUE(chain[0]->IsAlive()) << "immune while falling";
    Land(s);
    ASSERT_FALSE(chain[0]->CheckLanding());
    EXPECT_NEAR(Vec::Magnitude(chain[0]->Position()), RADIUS, 0.01f);

    int deaths = 0;
    for (MineEnemy* m : chain)
        m->onDeathEvent.Add([&](BaseEnemy*) { ++deaths; });
    chain[0]->KillSelf();
    EXPECT_EQ(deaths, 4);
    for (MineEnemy* m : chain)
        EXPECT_FALSE(m->IsAlive());
    EXPECT_TRUE(far->IsAlive());
}

TEST(MineTest, AChainFinishesEachMinesBlastBeforeTheBlastThatSetItOffGoesOn) {
    EnemyScene s;
    // a reaches d (5 away) before b (6 away); d reaches only a; b reaches c. Each mine's death comes after
    // everything its own blast set off: d, then c and b, then a.
    MineEnemy* a = MakeMine(s, Near(0, 0), true, false);
    MineEnemy* b = MakeMine(s, Near(6, 0), true, false);
    MineEnemy* c = MakeMine(s, Near(12, 0), true, false);
    MineEnemy* d = MakeMine(s, Near(-5, 0), true, false);
    MineEnemy* alone = MakeMine(s, Near(0, 20), true, false);
    Land(s);
    std::vector<std::string> deaths;
    const std::pair<MineEnemy*, const char*> names[] = {{a, "a"}, {b, "b"}, {c, "c"}, {d, "d"}, {alone, "x"}};
    for (const auto& [mine, name] : names)
        mine->onDeathEvent.Add([&deaths, n = std::string(name)](BaseEnemy*) { deaths.push_back(n); });
    a->KillSelf();
    EXPECT_EQ(deaths, (std::vector<std::string>{"d", "c", "b", "a"}));
    EXPECT_TRUE(alone->IsAlive());
    // The walk is over: a later blast starts a chain of its own.
    alone->KillSelf();
    EXPECT_EQ(deaths.back(), "x");
}

TEST(MineTest, WithoutTriggeringMinesOrDamagingEnemiesTheBlastLeavesEnemiesAlone) {
    EnemyScene s;
    MineEnemy* a = MakeMine(s, Near(0, 0), false, false);
    MineEnemy* b = MakeMine(s, Near(3, 0), false, false);
    Land(s);
    a->KillSelf();
    EXPECT_FALSE(a->IsAlive());
    EXPECT_TRUE(b->IsAlive());
    EXPECT_FLOAT_EQ(b->Health(), 100.0f);
}

TEST(MineTest, TheBlastDamagesAtMostTheTwentyNearestColliders) {
    EnemyScene s;
    MineEnemy* mine = MakeMine(s, Near(0, 0), false, true);
    mine->blastRadius = 30;
    mine->blastDamage = 10;
    std::vector<BaseStaticEnemy*> around;
    for (int k = 0; k < 25; ++k) {
        const float angle = float(k) * 0.7f;
        const float dist = 2.0f + 0.5f * float(k);
        around.push_back(
            s.Make<BaseStaticEnemy>("Target", Near(dist * std::cos(angle), dist * std::sin(angle))));
    }
    Land(s);
    mine->KillSelf();
    int hurt = 0;
    for (BaseStaticEnemy* e : around)
        hurt += e->Health() < 100.0f ? 1 : 0;
    // The mine's own collider is the nearest of the twenty.
    EXPECT_EQ(hurt, 19);
    // And the ones left out are the farthest.
    for (size_t k = 19; k < around.size(); ++k)
        EXPECT_FLOAT_EQ(around[k]->Health(), 100.0f) << k;
}

TEST(MineTest, ALandingMineCanBeHurtWhileTheEndSequenceRuns) {
    EnemyScene s;
    auto* end = s.h.Add<EndSequence>("End");
    MineEnemy* mine = MakeMine(s, Near(0, 0), false, false);
    s.h.Step();
    ASSERT_TRUE(mine->CheckLanding());
    end->isRunning = true;
    mine->TakeDamage(1000, Vector3(0.0f));
    EXPECT_FALSE(mine->IsAlive());
}

}  // namespace
