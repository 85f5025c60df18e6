/*
 * Checks how an asteroid sheds pieces as damage mounts, bursts on death, is protected while
 * landing and comes back from its pool. The fixture supplies a coin controller, a split effect and
 * a pool of short-lived small asteroids copied from a hidden template. Most tests let the asteroid
 * start or land, deal chosen amounts of damage, then read the break count, the chunks still shown
 * and the number of active pieces. Setting the end sequence's running flag switches off shedding
 * and bursting and lifts the landing protection.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/fx/FeedbackPlayer.h"
#include "src/game/enemies/AsteroidEnemy.h"
#include "src/game/enemies/AsteroidPool.h"
#include "src/game/enemies/SmallAsteroidEnemy.h"
#include "src/game/enemies/SmallAsteroidPool.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/player/CurrencyController.h"
#include "tests/game/enemies/EnemyTestSupport.h"

using namespace engine;
using enemytest::EnemyScene;
using enemytest::Finite;
using enemytest::RADIUS;

namespace {

// One more than the number of thresholds, so a chunk is still showing after every threshold has
// been crossed.
constexpr int CHUNKS = 4;

// Fills an asteroid the way its template does: thresholds, chunks, a quick fall.
void SetUpAsteroid(AsteroidEnemy& a, FeedbackPlayer* split) {
    // Percent of the initial maximum health; with 100 health they equal damage totals of 25, 50
    // and 75.
    a.percentages = {25, 50, 75};
    a.movementType = MovementType::Random;
    a.movementSpeed = MinMaxFloat(2, 2);
    a.onSplit = split;
    a.smallAsteroidsCount = 4;
    a.landingSequence.spawnTime = 0.25f;
    a.landingSequence.spawnDistance = 30;
    for (int k = 0; k < CHUNKS; ++k) {
        SceneObject* chunk = Engine::Current().CreateObject("Chunk" + std::to_string(k), &a.GetTransform());
        // Spreads the chunks in a row centred on the asteroid, at x = -1.5, -0.5, 0.5 and 1.5.
        chunk->GetTransform().SetLocalPosition(Vector3(float(k) - 1.5f, 0.5f, 0.0f));
        a.visualSmallAsteroid.emplace_back(chunk);
    }
}

// Shedding hides a chunk, so the active flag tells which are left; the null test skips a reference
// whose object is gone.
int ShownChunks(const AsteroidEnemy& a) {
    int n = 0;
    for (const auto& c : a.visualSmallAsteroid)
        n += c.Get() && c->ActiveSelf() ? 1 : 0;
    return n;
}

class AsteroidTest : public ::testing::Test {
protected:
    void SetUp() override {
        coins = s.h.Add<CurrencyController>("Coins");
        split = s.h.Add<FeedbackPlayer>("SplitFx");
        // The small-asteroid template: a hidden object the pool copies.
        SceneObject* piece = s.h.Create("SmallAsteroid");
        // Inactive, so the template itself takes no part in the scene and only its copies move,
        // age and count as pieces.
        piece->SetActive(false);
        piece->SetLayer(Layers::NameToLayer("Enemy"));
        piece->AddComponent<RigidBody>();
        piece->AddComponent<SphereCollider>()->SetRadius(0.5f);
        auto* small = piece->AddComponent<SmallAsteroidEnemy>();
        small->movementType = MovementType::ManualDirection;
        small->movementSpeed = MinMaxFloat(4, 4);
        small->maxHealth = 10;
        // Thirty frames, short enough for a test to wait out a whole lifetime.
        small->aliveTime = 0.5f;
        smallPool = s.h.Add<SmallAsteroidPool>("SmallPool");
        smallPool->itemTemplate.SetOriginal(piece);
    }
    AsteroidEnemy* MakeAsteroid(const Vector3& up = Vec::Up()) {
        return s.Make<AsteroidEnemy>("Asteroid", up, [&](AsteroidEnemy& a) { SetUpAsteroid(a, split); });
    }
    EnemyScene s;
    CurrencyController* coins = nullptr;
    FeedbackPlayer* split = nullptr;
    SmallAsteroidPool* smallPool = nullptr;
};

TEST_F(AsteroidTest, OneStrongHitCanCrossSeveralThresholds) {
    AsteroidEnemy* a = MakeAsteroid();
    // Health is set up on the first frame, so damage has to wait for this step.
    s.h.Step();
    ASSERT_FLOAT_EQ(a->InitialMaxHealth(), 100.0f);

    // 80 damage passes 25, 50 and 75 in one call, giving three breaks, three effects and three
    // pieces, with 20 health left.
    a->TakeDamage(80, a->Position() + Vector3(0, 0, -5));
    EXPECT_EQ(a->BreakCount(), 3);
    EXPECT_EQ(split->PlayCount(), 3);
    EXPECT_EQ(smallPool->ActiveCount(), 3);
    EXPECT_EQ(ShownChunks(*a), CHUNKS - 3);
    EXPECT_FLOAT_EQ(a->Health(), 20.0f);

    a->TakeDamage(10, a->Position());  // past the last threshold: nothing more to shed
    EXPECT_EQ(a->BreakCount(), 3);
    EXPECT_EQ(smallPool->ActiveCount(), 3);
}

TEST_F(AsteroidTest, AThresholdIsCrossedOnlyWhenDamageIsAboveIt) {
    AsteroidEnemy* a = MakeAsteroid();
    s.h.Step();
    // Exactly 25 percent does not count as crossing; the extra 0.5 makes 25.5 and does.
    a->TakeDamage(25, a->Position() + Vector3(3, 0, 0));
    EXPECT_EQ(a->BreakCount(), 0);
    a->TakeDamage(0.5f, a->Position() + Vector3(3, 0, 0));
    EXPECT_EQ(a->BreakCount(), 1);
    EXPECT_EQ(smallPool->ActiveCount(), 1);

    // The piece leaves from its chunk, away from the hit.
    SmallAsteroidEnemy* piece = s.h.GetEngine().FindObjectOfType<SmallAsteroidEnemy>();
    ASSERT_NE(piece, nullptr);
    const Vector3 from = piece->GetTransform().Position();
    s.h.Step(10);
    // The hits came from +x, so the piece has to travel towards -x.
    EXPECT_LT(piece->Position().x, from.x);
}

TEST_F(AsteroidTest, DeathReleasesItsBurstOnTopOfThePiecesShedByTheKillingHit) {
    AsteroidEnemy* a = MakeAsteroid();
    s.h.Step();
    int deaths = 0;
    a->onDeathEvent.Add([&](BaseEnemy*) { ++deaths; });
    // 150 damage crosses all three thresholds for three pieces, and the death then adds the
    // configured four, seven in all.
    a->TakeDamage(150, a->Position() + Vector3(1, 0, 0));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(smallPool->ActiveCount(), 3 + 4);
    s.h.Step(3);
    for (SmallAsteroidEnemy* piece : s.h.GetEngine().FindObjectsOfType<SmallAsteroidEnemy>()) {
        // Guards against a release direction of zero length turning positions into NaN.
        EXPECT_TRUE(Finite(piece->Position()));
        EXPECT_NEAR(Vec::Magnitude(piece->Position()), RADIUS, 0.01f);
    }
}

TEST_F(AsteroidTest, WhileTheEndSequenceRunsNothingIsShedOrReleased) {
    auto* end = s.h.Add<EndSequence>("End");
    AsteroidEnemy* a = MakeAsteroid();
    s.h.Step();
    end->isRunning = true;
    // Would normally cross the 25 and 50 thresholds.
    a->TakeDamage(60, a->Position());
    EXPECT_EQ(a->BreakCount(), 0);
    // Brings the total to 120, so the asteroid dies, yet neither late shedding nor the death burst
    // may follow.
    a->TakeDamage(60, a->Position());
    EXPECT_FALSE(a->IsAlive());
    EXPECT_EQ(smallPool->ActiveCount(), 0);
}

TEST_F(AsteroidTest, ALandingAsteroidIsImmuneUnlessTheEndSequenceRuns) {
    auto* end = s.h.Add<EndSequence>("End");
    AsteroidEnemy* a = MakeAsteroid();
    a->Restart(nullptr);
    EXPECT_TRUE(a->CheckLanding());
    s.h.Step();
    // Enough to cross all three thresholds if the landing did not block it.
    a->TakeDamage(90, a->Position());
    EXPECT_FLOAT_EQ(a->Health(), 100.0f);
    EXPECT_EQ(a->BreakCount(), 0);

    end->isRunning = true;
    a->TakeDamage(30, a->Position());
    EXPECT_FLOAT_EQ(a->Health(), 70.0f);
    end->isRunning = false;

    // Just past the landing time of 0.25 s.
    s.h.StepSeconds(0.3f);
    EXPECT_FALSE(a->CheckLanding());
    EXPECT_NEAR(Vec::Magnitude(a->Position()), RADIUS, 0.01f);
    // Damage taken while the end sequence ran counts for health, not for the thresholds.
    a->TakeDamage(20, a->Position());
    // Health has lost 50, but only the latest 20 counts towards the thresholds, which is still
    // under 25.
    EXPECT_FLOAT_EQ(a->Health(), 50.0f);
    EXPECT_EQ(a->BreakCount(), 0);
    // The counted total is now 30 and crosses one threshold; had the earlier 30 been included, 60
    // would have crossed two.
    a->TakeDamage(10, a->Position());
    EXPECT_EQ(a->BreakCount(), 1);
}

TEST_F(AsteroidTest, APooledAsteroidComesBackWholeAndShedsAgain) {
    SceneObject* shape = s.h.Create("AsteroidTemplate");
    shape->SetActive(false);
    shape->SetLayer(Layers::NameToLayer("Enemy"));
    shape->AddComponent<RigidBody>();
    shape->AddComponent<SphereCollider>()->SetRadius(1);
    SetUpAsteroid(*shape->AddComponent<AsteroidEnemy>(), split);
    auto* pool = s.h.Add<AsteroidPool>("AsteroidPool");
    pool->itemTemplate.SetOriginal(shape);

    AsteroidEnemy* a = AsteroidPool::Spawn();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->CheckLanding());
    s.h.StepSeconds(0.4f);
    ASSERT_FALSE(a->CheckLanding());
    // Crosses all three thresholds but leaves 1 health, so the asteroid goes back to the pool with
    // damage, breaks and hidden chunks to undo.
    a->TakeDamage(99, a->Position());
    EXPECT_EQ(ShownChunks(*a), 1);
    a->KillSelf();
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool->ActiveCount(), 0);

    AsteroidEnemy* again = AsteroidPool::Spawn();
    // Getting the same object back is what gives the checks below their meaning: they show that
    // used state was reset, not that a fresh copy is whole.
    EXPECT_EQ(again, a);
    EXPECT_EQ(ShownChunks(*again), CHUNKS);
    EXPECT_EQ(again->BreakCount(), 0);
    EXPECT_FLOAT_EQ(again->Health(), 100.0f);
    s.h.StepSeconds(0.4f);
    // 60 damage crosses 25 and 50 again, so the damage total was cleared along with the break
    // count.
    again->TakeDamage(60, again->Position());
    EXPECT_EQ(again->BreakCount(), 2);
    EXPECT_EQ(ShownChunks(*again), CHUNKS - 2);
}

TEST_F(AsteroidTest, ASmallAsteroidWhoseLifetimeEndsPaysLikeAKill) {
    SmallAsteroidEnemy* piece = SmallAsteroidPool::Spawn(Vector3(0, RADIUS, 0), Vec::Forward());
    ASSERT_NE(piece, nullptr);
    int deaths = 0;
    piece->onDeathEvent.Add([&](BaseEnemy*) { ++deaths; });
    // A third of a second, inside the 0.5 s lifetime; at 4 units per second the piece has covered
    // about 1.3 units.
    s.h.Step(20);
    EXPECT_TRUE(piece->IsAlive());
    EXPECT_GT(piece->Position().z, 0.5f);  // on its way along the release direction
    // Takes the age past 0.5 s without any damage being dealt, so the death and the coins come
    // from the lifetime alone.
    s.h.StepSeconds(0.5f);
    EXPECT_EQ(deaths, 1);
    EXPECT_GE(coins->CoinsSpawned(), 1);
    EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
    EXPECT_EQ(smallPool->ActiveCount(), 0);
}

}  // namespace
