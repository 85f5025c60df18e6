/*
 * Steps a bare moving enemy over a planet of radius 50 and checks where it ends up: on the
 * surface, held by hits, turned at random or carried round an orbit centre. Each test builds a
 * scene of its own, makes the enemy at a fixed speed and lets some frames pass before it measures.
 * A frame lasts a sixtieth of a second, so the limits follow from speed times frames: at speed 6
 * one frame covers 0.1 units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "src/game/enemies/BaseMovingEnemy.h"
#include "tests/game/enemies/EnemyTestSupport.h"

using namespace engine;
using enemytest::EnemyScene;
using enemytest::Finite;
using enemytest::RADIUS;

namespace {

// A moving enemy with nothing of its own.
class Walker : public BaseMovingEnemy {
    ENGINE_TYPE(Walker, BaseMovingEnemy)
};
ENGINE_REGISTER_TYPE(Walker)

const Vector3 SIDE = Vec::Normalized(Vector3(0.3f, 1.0f, 0.2f));

Walker* MakeWalker(EnemyScene& s, MovementType type, float speed = 3) {
    // The fields are set before the object wakes, and equal ends pin the speed, so the distances
    // expected below do not hang on a draw.
    return s.Make<Walker>("Walker", SIDE, [&](Walker& w) {
        w.movementType = type;
        w.movementSpeed = MinMaxFloat(speed, speed);
    });
}

TEST(MovingEnemyTest, EveryMovementTypeKeepsTheEnemyOnTheSurfaceAndUpright) {
    struct Case {
        MovementType type;
        bool moves;
    };
    // Idle is the one type expected to stay put. The scene holds no ship, yet Chasing and Fleeing
    // must still move.
    const Case cases[] = {
        {MovementType::Idle, false},  {MovementType::Chasing, true},    {MovementType::Fleeing, true},
        {MovementType::Random, true}, {MovementType::RandomKeep, true}, {MovementType::ManualDirection, true},
        {MovementType::Orbit, true},
    };
    for (const Case& c : cases) {
        EnemyScene s;
        SceneObject* center = s.h.Create("Center");
        center->GetTransform().SetPosition(Vector3(0, RADIUS, 0));
        Walker* w = MakeWalker(s, c.type);
        w->centerOrbit = center;
        if (c.type == MovementType::ManualDirection) w->SetLocalMoveAmount(Vec::Forward());
        s.h.Step(2);
        const Vector3 start = w->Position();
        // Three quarters of a circle leaves the enemy about 1.4 orbit radii from its start; a
        // whole circle would bring it back and fail the distance check.
        s.h.Step(90);  // an orbit of the default speed goes three quarters round its centre
        const Vector3 p = w->Position();
        const int type = int(c.type);
        ASSERT_TRUE(Finite(p)) << type;
        EXPECT_NEAR(Vec::Magnitude(p), RADIUS, 0.01f) << type;
        EXPECT_NEAR(Vec::Dot(w->GetTransform().Up(), Vec::Normalized(p)), 1.0f, 1e-3f) << type;
        if (c.moves)
            EXPECT_GT(Vec::Distance(p, start), 1.0f) << type;
        else
            EXPECT_LT(Vec::Distance(p, start), 1e-3f) << type;
    }
}

TEST(MovingEnemyTest, AHitHoldsTheEnemyStillAndALaterHitRestartsThePeriod) {
    EnemyScene s;
    Walker* w = MakeWalker(s, MovementType::ManualDirection, 6);
    w->SetLocalMoveAmount(Vec::Forward());
    s.h.Step(10);
    const Vector3 side = w->Position() + w->GetTransform().Right() * 3.0f;

    // Steps the scene itself, so each call also uses up part of the hold period counted below.
    auto movedOver = [&](int frames) {
        const Vector3 before = w->Position();
        s.h.Step(frames);
        return Vec::Distance(before, w->Position());
    };
    ASSERT_GT(movedOver(1), 0.05f);

    w->TakeDamage(1, side);
    s.h.Step();                      // the move set before the hit still lands in the next physics step
    EXPECT_LT(movedOver(5), 1e-3f);  // 0.1 s of the 0.2 s period
    w->TakeDamage(1, side);          // restarts it
    EXPECT_LT(movedOver(9), 1e-3f);  // 0.25 s after the first hit, 0.15 s after this one
    s.h.Step(4);                     // the second hit is now 0.2 s old
    EXPECT_GT(movedOver(1), 0.05f);
    EXPECT_FLOAT_EQ(w->Health(), 98.0f);
}

TEST(MovingEnemyTest, WithoutKnockBackHitsDoNotStopTheEnemy) {
    EnemyScene s;
    Walker* w = MakeWalker(s, MovementType::ManualDirection, 6);
    w->noKnockback = true;
    w->SetLocalMoveAmount(Vec::Forward());
    s.h.Step(10);
    for (int k = 0; k < 5; ++k) {
        const Vector3 before = w->Position();
        w->TakeDamage(1, before + Vector3(2, 0, 0));
        // Two frames at speed 6 cover 0.2 units. Hits this close together fall well inside the 0.2
        // s period, so a hold would be restarted each time and the enemy would stand still.
        s.h.Step(2);
        EXPECT_GT(Vec::Distance(before, w->Position()), 0.1f);
    }
}

TEST(MovingEnemyTest, RandomTurnsOnlyAfterAPositiveDrawAndKeepsItsHeadingOtherwise) {
    bool sawTurn = false, sawKeep = false;
    for (uint32_t seed = 1; seed <= 12 && !(sawTurn && sawKeep); ++seed) {
        EnemyScene s;
        // Must follow the scene, whose constructor puts the generator back to its fixed seed; set
        // earlier, this seed would be lost and each round would draw the same.
        Random::InitState(seed);
        Walker* w = MakeWalker(s, MovementType::Random);
        w->randomChangeInterval = MinMaxFloat(100, 100);  // one change, on the first moving frame
        w->maxRandomRotationAmount = 90;
        w->rotationSpeed = 90;
        s.h.Step(2);
        const float left = w->RotationLeft();
        const Quaternion heading = w->GetTransform().Rotation();
        s.h.Step(20);
        // The heading relative to the surface: the part of the turn about the enemy's own up axis.
        const Quaternion turned = Quat::Inverse(heading) * w->GetTransform().Rotation();
        const Vector3 fwd = turned * Vec::Forward();
        // Twenty frames at speed 3 cover 1 unit, which tips the enemy by about 1 degree on this
        // radius. That tilt goes into fwd.y, so x and z give the turn alone; fabs lets left and
        // right turns count alike.
        const float yaw = std::fabs(std::atan2(fwd.x, fwd.z)) * Mathf::RAD2DEG;
        if (left <= 0) {
            sawKeep = true;
            EXPECT_LT(yaw, 1.0f) << "seed " << seed;
        } else {
            sawTurn = true;
            EXPECT_GT(yaw, 5.0f) << "seed " << seed;
        }
    }
    // Without these checks, seeds that all drew the same way would pass with one branch untested.
    EXPECT_TRUE(sawTurn);
    EXPECT_TRUE(sawKeep);
}

TEST(MovingEnemyTest, InitRecordsTheFirstMovementTypeOnly) {
    EnemyScene s;
    Walker* w = MakeWalker(s, MovementType::Random);
    w->Init();
    w->movementType = MovementType::Chasing;
    w->Init();
    EXPECT_EQ(w->InitialMovement(), MovementType::Random);
}

TEST(MovingEnemyTest, OrbitFollowsItsCentreAndFleesOnceTheCentreIsGone) {
    EnemyScene s;
    SceneObject* center = s.h.Create("Center");
    center->GetTransform().SetPosition(SIDE * RADIUS + Vector3(4, 0, 0));
    Walker* w = MakeWalker(s, MovementType::Orbit);
    w->rotationSpeed = 30;
    w->centerOrbit = center;
    s.h.Step(30);
    const float radiusBefore = Vec::Distance(w->Position(), center->GetTransform().Position());

    // The centre travels a quarter of the way round the planet; the enemy comes along.
    const Quaternion travel = Quat::AngleAxis(90, Vec::Forward());
    // Each frame moves the centre 1.5 degrees, about 1.3 units, while the enemy's own speed of 3
    // gives 0.05. It can stay close only by being carried along with the centre.
    for (int k = 1; k <= 60; ++k) {
        const Quaternion step = Quat::Slerp(Quat::Identity(), travel, float(k) / 60.0f);
        center->GetTransform().SetPosition(step * (SIDE * RADIUS + Vector3(4, 0, 0)));
        s.h.Step();
    }
    s.h.Step(2);
    const float radiusAfter = Vec::Distance(w->Position(), center->GetTransform().Position());
    EXPECT_LT(radiusAfter, radiusBefore + 2.0f);
    EXPECT_NEAR(Vec::Magnitude(w->Position()), RADIUS, 0.01f);

    // Destroyed at once, so the very next step already finds the centre gone.
    DestroyImmediate(center);
    s.h.Step();
    EXPECT_EQ(w->movementType, MovementType::Fleeing);
    const Vector3 fled = w->Position();
    s.h.Step(10);
    EXPECT_TRUE(Finite(w->Position()));
    EXPECT_GT(Vec::Distance(w->Position(), fled), 0.2f) << "it runs at its own speed";
}

TEST(MovingEnemyTest, AnOrbitStartedWithoutACentreFleesInstead) {
    EnemyScene s;
    // centerOrbit stays unset here. Once fleeing, 20 frames at speed 3 cover about 1 unit, twice
    // the distance asked for below.
    Walker* w = MakeWalker(s, MovementType::Orbit);
    s.h.Step();
    EXPECT_EQ(w->movementType, MovementType::Fleeing);
    const Vector3 start = w->Position();
    s.h.Step(20);
    EXPECT_TRUE(Finite(w->Position()));
    EXPECT_GT(Vec::Distance(w->Position(), start), 0.5f);
    EXPECT_NEAR(Vec::Magnitude(w->Position()), RADIUS, 0.01f);
}

}  // namespace
