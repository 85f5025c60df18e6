#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "src/game/enemies/SnakeEnemyController.h"
#include "tests/game/waves/WaveTestSupport.h"

using namespace engine;
using wavetest::WaveScene;

namespace {

// The game's five-segment snake with a short fall; without a ship it drops straight onto the top.
struct SnakeScene : WaveScene {
    explicit SnakeScene(float spawnTime = 0.2f) {
        SceneObject* o = h.Spawn(R"({ "template": "templates/enemies/snake.json",
            "override": { "SnakeEnemyController": { "landingSequence": { "spawnTime": )" +
                                 std::to_string(spawnTime) + R"(, "spawnDistance": 5 } } } })");
        snake = o->GetComponent<SnakeEnemyController>();
        snake->SetSnakeDestroyCallback([this] { ++destroyed; });
        h.Step();
    }
    SnakeEnemy* Piece(size_t k) { return snake->pieces[k].Get(); }

    SnakeEnemyController* snake = nullptr;
    int destroyed = 0;
};

TEST(SnakeTest, ItIsBuiltHeadFirstAsAChainAndCannotBeHurtWhileItFalls) {
    SnakeScene s;
    ASSERT_EQ(s.snake->pieces.size(), 5u);
    EXPECT_TRUE(s.Piece(0)->isHead);
    EXPECT_EQ(s.Piece(0)->frontPiece.Get(), nullptr);
    for (size_t k = 1; k < 5; ++k) {
        EXPECT_FALSE(s.Piece(k)->isHead);
        EXPECT_EQ(s.Piece(k)->frontPiece.Get(), s.Piece(k - 1));
        EXPECT_TRUE(Physics::GetIgnoreCollision(*s.Piece(0)->coll, *s.Piece(k)->coll));
    }
    EXPECT_TRUE(s.Piece(0)->CheckLanding());
    const float full = s.Piece(1)->Health();
    s.Piece(1)->TakeDamage(full, Vector3(0.0f));
    EXPECT_FLOAT_EQ(s.Piece(1)->Health(), full);
    s.h.StepSeconds(0.5f);
    EXPECT_FALSE(s.Piece(0)->CheckLanding());
    EXPECT_NEAR(Vec::Magnitude(s.snake->GetHeadPos()), enemytest::RADIUS, 0.05f);
}

TEST(SnakeTest, AFallOfNoTimeLandsAtOnce) {
    for (const float spawnTime : {0.0f, -1.0f}) {
        SnakeScene s(spawnTime);
        s.h.Step(2);
        EXPECT_FALSE(s.Piece(0)->CheckLanding()) << spawnTime;
        const Vector3 head = s.snake->GetHeadPos();
        EXPECT_TRUE(enemytest::Finite(head));
        EXPECT_NEAR(Vec::Magnitude(head), enemytest::RADIUS, 0.05f);
    }
}

TEST(SnakeTest, OnceLandedTheWholeChainLiesOnTheSurfaceEvenWhenTheHeadStandsStill) {
    // The chain trails up into the sky as it falls; a head that stays near its landing point (circling the
    // ship, say) must not leave the segments behind it hanging there out of the guns' reach.
    SnakeScene s(0.5f);
    s.h.StepSeconds(0.6f);
    ASSERT_FALSE(s.Piece(0)->CheckLanding());
    s.Piece(0)->movementType = MovementType::Idle;
    s.h.StepSeconds(3);
    for (size_t k = 0; k < s.snake->pieces.size(); ++k)
        EXPECT_NEAR(Vec::Magnitude(s.Piece(k)->Position()), enemytest::RADIUS, 0.05f) << k;
}

TEST(SnakeTest, ADeadMiddleSegmentClosesTheChainAndADeadHeadPromotesTheNext) {
    SnakeScene s;
    s.h.StepSeconds(3);
    SnakeEnemy* second = s.Piece(1);
    SnakeEnemy* third = s.Piece(2);
    SnakeEnemy* fourth = s.Piece(3);
    third->KillSelf();
    ASSERT_EQ(s.snake->pieces.size(), 4u);
    EXPECT_EQ(fourth->frontPiece.Get(), second);
    // The one behind the gap closes up on the one before it (trailing a little, as the head moves).
    EXPECT_GT(Vec::Distance(fourth->Position(), second->Position()), 2 * s.snake->spaceBetween);
    s.h.StepSeconds(3);
    EXPECT_LT(Vec::Distance(fourth->Position(), second->Position()), s.snake->spaceBetween + 0.75f);

    s.Piece(0)->KillSelf();
    ASSERT_EQ(s.snake->pieces.size(), 3u);
    EXPECT_EQ(s.snake->Head(), second);
    EXPECT_TRUE(second->isHead);
    EXPECT_EQ(second->frontPiece.Get(), nullptr);
    EXPECT_EQ(s.destroyed, 0);
}

TEST(SnakeTest, TheLastSegmentsDeathRemovesTheSnakeAndCallsBackOnce) {
    SnakeScene s;
    s.h.StepSeconds(1);
    SceneObject* object = &s.snake->GetGameObject();
    while (!s.snake->pieces.empty())
        s.Piece(s.snake->pieces.size() - 1)->KillSelf();
    EXPECT_EQ(s.destroyed, 1);
    EXPECT_TRUE(object->IsDestroying());
    s.h.Step();
    EXPECT_TRUE(FindObjectsOfType<SnakeEnemy>().empty());
}

}  // namespace
