/*
 * Follows an enemy from damage to death and checks the order of what comes with it. Health
 * reaching zero, or a direct kill, plays the hit and death feedback, tells the listeners, requests
 * the power-up and coins, and marks the object for destruction, once per enemy. The fixture's
 * controllers and feedback players count these requests, so tests compare counters instead of
 * watching effects. Further tests cover how a coin value is split and how the spawner and level
 * progress scale the starting health.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/fx/FeedbackPlayer.h"
#include "src/game/enemies/BaseStaticEnemy.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/PowerUpController.h"
#include "src/game/progression/LevelProgression.h"
#include "tests/game/enemies/EnemyTestSupport.h"

using namespace engine;
using enemytest::EnemyScene;

namespace {

class BaseEnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        coins = s.h.Add<CurrencyController>("Coins");
        powerUps = s.h.Add<PowerUpController>("PowerUps");
        hit = s.h.Add<FeedbackPlayer>("HitFx");
        death = s.h.Add<FeedbackPlayer>("DeathFx");
    }
    // Equal bounds fix the random draws, so a test knows exactly how many coins to expect and what
    // they are worth.
    BaseStaticEnemy* MakeEnemy(MinMaxInt amount = {1, 1}, MinMaxInt value = {1, 1}) {
        return s.Make<BaseStaticEnemy>("Enemy", Vec::Up(), [&](BaseStaticEnemy& e) {
            e.onHit = hit;
            e.onDeath = death;
            e.coinAmount = amount;
            e.coinValue = value;
            e.dropsPowerUp = true;
        });
    }
    EnemyScene s;
    CurrencyController* coins = nullptr;
    PowerUpController* powerUps = nullptr;
    FeedbackPlayer* hit = nullptr;
    FeedbackPlayer* death = nullptr;
};

TEST_F(BaseEnemyTest, DeathRunsOnceInOrderAndLaterHitsAreIgnored) {
    BaseStaticEnemy* enemy = MakeEnemy({2, 2}, {1, 1});
    s.h.Step();
    ASSERT_FLOAT_EQ(enemy->Health(), 100.0f);

    // What the listener sees tells the order: the death feedback has played, rewards have not come yet.
    std::vector<std::string> seen;
    int raised = 0;
    enemy->onDeathEvent.Add([&](BaseEnemy* who) {
        ++raised;
        EXPECT_EQ(who, enemy);
        EXPECT_EQ(death->PlayCount(), 1);
        EXPECT_EQ(powerUps->SpawnRequests(), 0);
        EXPECT_EQ(coins->CoinsSpawned(), 0);
        // The object is still intact while listeners run, so they may read the enemy they are
        // handed.
        EXPECT_FALSE(who->GetGameObject().IsDestroying());
    });

    enemy->TakeDamage(40, Vector3(0.0f));
    EXPECT_FLOAT_EQ(enemy->Health(), 60.0f);
    EXPECT_EQ(hit->PlayCount(), 1);
    EXPECT_EQ(raised, 0);

    enemy->TakeDamage(60, Vector3(0.0f));  // exactly to zero: dead
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(hit->PlayCount(), 2);
    EXPECT_EQ(raised, 1);
    // Rewards come after the listeners, which saw both counters at zero.
    EXPECT_EQ(powerUps->SpawnRequests(), 1);
    EXPECT_EQ(coins->CoinsSpawned(), 3);  // n = 2, v = 1: one coin of 1 and two of 0
    EXPECT_EQ(coins->ValueSpawned(), 1);
    EXPECT_TRUE(enemy->GetGameObject().IsDestroying());

    // No frame has passed since the death, so the object is only marked for destruction and can
    // still be called; neither call may repeat feedback or rewards.
    enemy->TakeDamage(10, Vector3(0.0f));
    enemy->KillSelf();
    EXPECT_EQ(hit->PlayCount(), 2);
    EXPECT_EQ(death->PlayCount(), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(coins->CoinsSpawned(), 3);
}

TEST_F(BaseEnemyTest, KillSelfRunsTheWholeDeathOfALivingEnemy) {
    BaseStaticEnemy* enemy = MakeEnemy();
    s.h.Step();
    int raised = 0;
    enemy->onDeathEvent.Add([&](BaseEnemy*) { ++raised; });
    enemy->KillSelf();
    EXPECT_EQ(raised, 1);
    // A direct kill plays the hit feedback too, just as lethal damage does.
    EXPECT_EQ(hit->PlayCount(), 1);
    EXPECT_EQ(death->PlayCount(), 1);
    EXPECT_EQ(powerUps->SpawnRequests(), 1);
    EXPECT_EQ(coins->CoinsSpawned(), 1);
    // The kill only marks the object; this frame removes it.
    s.h.Step();
    EXPECT_EQ(s.h.GetEngine().FindObjectOfType<BaseStaticEnemy>(), nullptr);
}

TEST_F(BaseEnemyTest, CoinsSplitTheValueWithTheRestInOneExtraCoin) {
    struct Case {
        int count, value;
        int coins, total;
    };
    // Each coin gets the value divided by the count, rounded down, and a remainder above zero goes
    // into one extra coin: 10 over 3 gives three coins of 3 and one of 1. A count of zero has to
    // be settled before the division.
    const Case cases[] = {
        {2, 1, 3, 1},    // one of 1, two of 0
        {3, 10, 4, 10},  // one of 1, three of 3
        {0, 5, 0, 0},    // no coins at all
        {4, 8, 4, 8},    // no rest: four of 2
        {1, 7, 1, 7},
    };
    for (const Case& c : cases) {
        // The counters keep adding up across the cases, so each case looks at the difference.
        const int coinsBefore = coins->CoinsSpawned();
        const int valueBefore = coins->ValueSpawned();
        BaseStaticEnemy* enemy = MakeEnemy({c.count, c.count}, {c.value, c.value});
        s.h.Step();
        enemy->KillSelf();
        EXPECT_EQ(coins->CoinsSpawned() - coinsBefore, c.coins) << c.count << " coins of " << c.value;
        EXPECT_EQ(coins->ValueSpawned() - valueBefore, c.total) << c.count << " coins of " << c.value;
    }
}

TEST_F(BaseEnemyTest, DefaultRangesDropOneOrTwoCoinsWorthOne) {
    bool sawOne = false, sawTwo = false;
    // Enough tries to see both counts: if they are equally likely, the chance of missing one of
    // them is about 1 in 2^39.
    for (int k = 0; k < 40; ++k) {
        // Made without the fixture's helper, which would overwrite the default ranges under test.
        BaseStaticEnemy* enemy = s.Make<BaseStaticEnemy>("Enemy", Vec::Up());
        s.h.Step();
        const int before = coins->CoinsSpawned();
        const int valueBefore = coins->ValueSpawned();
        enemy->KillSelf();
        const int dropped = coins->CoinsSpawned() - before;
        // n = 1: a single coin of 1; n = 2: the rest coin of 1 and two coins of 0. Never n = 3.
        ASSERT_TRUE(dropped == 1 || dropped == 3) << dropped;
        EXPECT_EQ(coins->ValueSpawned() - valueBefore, 1);
        sawOne |= dropped == 1;
        sawTwo |= dropped == 3;
    }
    EXPECT_TRUE(sawOne);
    EXPECT_TRUE(sawTwo);
}

TEST_F(BaseEnemyTest, HealthAtStartFollowsTheSpawnersMultiplier) {
    BaseStaticEnemy* alone = MakeEnemy();
    s.h.Step();
    EXPECT_FLOAT_EQ(alone->Health(), 100.0f);  // no spawner: 1

    auto* levels = static_cast<LevelProgression*>(
        s.h.GetEngine().Assets().Add("levels.json", std::make_unique<LevelProgression>()));
    levels->SetState(std::make_unique<LevelSaveData>(LevelSaveData{0, 0, 5}));
    // The spawner has to exist before the scaled enemy's first frame, because that is when the
    // health is worked out.
    auto* spawner = s.h.Add<Spawner>("Spawner");
    spawner->multiplier = 0.1f;
    spawner->progression = levels;
    BaseStaticEnemy* scaled = MakeEnemy();
    s.h.Step();
    // 100 x (1 + 0.1 x 5) = 150, with the 5 taken from the saved progress above.
    EXPECT_FLOAT_EQ(scaled->Health(), 150.0f);
}

}  // namespace
