/*
 * Covers what happens between enemies and the player's ship on the planet: touch damage and its
 * recorded cause, score, knock-back, chasing and fleeing, landing spots, mine blasts and the
 * flight of burst pieces. Each test builds a fresh scene with a bare ship and places the enemies
 * at chosen directions from the planet's centre. Several contacts are handed straight to the
 * collision handler so that the outcome is exact, while one test relies on the physics step to
 * report them. Steps before each check let enemies start, land or move.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Layers.h"
#include "engine/physics/Collision.h"
#include "src/game/enemies/AsteroidEnemy.h"
#include "src/game/enemies/BaseStaticEnemy.h"
#include "src/game/enemies/MineEnemy.h"
#include "src/game/enemies/SmallAsteroidEnemy.h"
#include "src/game/player/PlayerController.h"
#include "tests/game/enemies/EnemyTestSupport.h"

using namespace engine;
using enemytest::EnemyScene;
using enemytest::Finite;
using enemytest::RADIUS;

namespace {

// The ship on top of the planet: a body, a collider on the "Player" layer and the controller alone.
PlayerController* MakeShip(EnemyScene& s, const Vector3& up = Vec::Up()) {
    SceneObject* o = s.h.Create("Ship");
    // Inactive while the parts are added, so the controller comes alive with its body and collider
    // already in place.
    o->SetActive(false);
    o->SetLayer(Layers::NameToLayer("Player"));
    // Puts the ship on the surface and turns its up axis away from the planet's centre; the
    // direction must have length 1 or the ship would miss the surface.
    o->GetTransform().SetPositionAndRotation(up * RADIUS, Quat::FromToRotation(Vec::Up(), up));
    o->AddComponent<RigidBody>();
    o->AddComponent<SphereCollider>()->SetRadius(0.8f);
    auto* ship = o->AddComponent<PlayerController>();
    o->SetActive(true);
    return ship;
}

// A contact from `other` as the physics step reports it.
Collision ContactWith(SceneObject& other) {
    // Only the other object and its transform are filled in; the remaining contact details keep
    // their defaults.
    Collision c;
    c.gameObject = &other;
    c.transform = &other.GetTransform();
    return c;
}

// Adds nothing to the moving enemy, so the shared steering and knock-back are tested without an
// asteroid's shedding.
class WalkerOnShip : public BaseMovingEnemy {
    ENGINE_TYPE(WalkerOnShip, BaseMovingEnemy)
};
ENGINE_REGISTER_TYPE(WalkerOnShip)

TEST(EnemyAndShipTest, TouchingTheShipHurtsItWithTheRightCause) {
    engine::testing::LogCapture quiet;  // a bare ship logs that it has no model
    struct Case {
        const char* analyticsName;
        bool landing;
        const char* cause;
    };
    // A landing outranks both names: the last case has an analytics name and still reports the
    // landing.
    const Case cases[] = {
        {"Asteroid", false, "Asteroid"},
        {"", false, "Rock"},  // no analytics name: the object's name
        {"Asteroid", true, "DeathLanding"},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so no health or death cause carries over from the one before.
        EnemyScene s;
        PlayerController* ship = MakeShip(s);
        AsteroidEnemy* rock = s.Make<AsteroidEnemy>("Rock", Vec::Forward(), [&](AsteroidEnemy& a) {
            a.analyticsNames = c.analyticsName;
            a.touchDamage = 40;
        });
        s.h.Step();
        // Comes after the first step, so that the rock has started before its landing begins.
        if (c.landing) rock->Restart(nullptr);
        ASSERT_EQ(rock->CheckLanding(), c.landing);
        rock->OnCollisionEnter(ContactWith(ship->GetGameObject()));
        // The ship starts at 100 and loses the touch damage of 40.
        EXPECT_FLOAT_EQ(ship->Health(), 60.0f) << c.cause;
        EXPECT_FLOAT_EQ(rock->Health(), 100.0f) << "the enemy is not hurt by the contact";
        // Kill it off to read the cause.
        ship->SetHealth(1);
        // With 1 health left, the same 40 damage is fatal, and the cause can be read afterwards.
        rock->OnCollisionEnter(ContactWith(ship->GetGameObject()));
        EXPECT_EQ(ship->DeathCause(), c.cause);
    }
}

TEST(EnemyAndShipTest, AnAsteroidLandingOnTheShipHitsItThroughThePhysicsContact) {
    engine::testing::LogCapture quiet;
    EnemyScene s;
    PlayerController* ship = MakeShip(s);
    // Far more than one touch takes, so the ship outlives the impact even if contact is reported
    // more than once.
    ship->SetHealth(1000);
    AsteroidEnemy* rock = s.Make<AsteroidEnemy>("Rock", Vec::Up(), [](AsteroidEnemy& a) {
        a.touchDamage = 30;
        a.landingSequence.spawnTime = 0.2f;
        a.landingSequence.spawnDistance = 5;
    });
    s.h.Step();
    // Started directly so that the rock comes down where it was placed, on top of the ship; a drop
    // through Restart lands at least ten degrees away, as a later test checks, and could miss it.
    rock->StartRoutine(rock->DoLandingSequence(false));
    s.h.StepSeconds(0.4f);
    EXPECT_LT(ship->Health(), 1000.0f);
}

TEST(EnemyAndShipTest, AKillAddsTheEnemysScoreToTheShip) {
    engine::testing::LogCapture quiet;
    EnemyScene s;
    PlayerController* ship = MakeShip(s);
    auto* enemy = s.Make<BaseStaticEnemy>("Target", Vec::Forward(), [](BaseStaticEnemy& e) { e.score = 35; });
    s.h.Step();
    // Compared as a difference, so the test does not depend on the score the ship starts with.
    const int before = ship->Score();
    enemy->KillSelf();
    EXPECT_EQ(ship->Score(), before + 35);
}

TEST(EnemyAndShipTest, KnockBackPushesSidewaysAndAHitFromStraightAboveGivesNoNaN) {
    engine::testing::LogCapture quiet;
    EnemyScene s;
    // A quarter turn from the walker, which keeps the two from touching; the ship is there because
    // it supplies the knock-back strength.
    PlayerController* ship = MakeShip(s, Vec::Back());
    ship->knockBack = 30;
    auto* w = s.Make<WalkerOnShip>("Walker", Vec::Up());
    s.h.Step(3);
    const Vector3 start = w->Position();

    // From straight above: the push has no sideways direction, so there is none.
    w->TakeDamage(1, start + Vec::Up() * 5.0f);
    s.h.Step(2);
    // The direction from attacker to enemy runs along the surface normal here, so its sideways
    // part has length zero, and normalizing it carelessly would divide zero by zero.
    ASSERT_TRUE(Finite(w->Position()));
    ASSERT_TRUE(Finite(w->Body()->Velocity()));
    EXPECT_LT(Vec::Distance(w->Position(), start), 1e-3f);

    // From the side: pushed away from the attacker, then put back on the surface.
    w->TakeDamage(1, start + Vector3(-3, 0, 0));
    s.h.Step(2);
    // The attacker stood 3 units towards -x, so the push must go towards +x.
    EXPECT_GT(w->Position().x, start.x + 0.1f);
    // A straight sideways push leaves the sphere, so the enemy has to be pulled back to the
    // planet's radius.
    EXPECT_NEAR(Vec::Magnitude(w->Position()), RADIUS, 0.01f);
}

TEST(EnemyAndShipTest, AStillAsteroidKeepsItsPlaceOnTheSurfaceWhenHitOrPushed) {
    engine::testing::LogCapture quiet;
    EnemyScene s;
    PlayerController* ship = MakeShip(s, Vec::Back());
    ship->knockBack = 30;
    auto* rock = s.Make<AsteroidEnemy>("Rock", Vec::Up(), [](AsteroidEnemy& a) {
        a.canMove = false;
        a.movementType = MovementType::Random;
        // Given a real speed on purpose: if the movement flag were ignored, 60 frames at 3 units
        // per second would carry the rock about 3 units, far beyond the tolerance.
        a.movementSpeed = MinMaxFloat(3, 3);
        a.maxHealth = 1000;
    });
    s.h.Step(3);
    const Vector3 start = rock->Position();
    ASSERT_NEAR(Vec::Magnitude(start), RADIUS, 0.01f);

    // A shot's knock-back does not push it, and it does not wander off afterwards either.
    rock->TakeDamage(1, start + Vector3(-3, 0, 0));
    s.h.Step(60);
    EXPECT_LT(Vec::Distance(rock->Position(), start), 1e-3f);
    EXPECT_LT(Vec::Magnitude(rock->Body()->Velocity()), 1e-4f);

    // A shove on its body (the ship driving into it) is dropped at its next frame: no drift remains.
    rock->Body()->AddForce(Vector3(20, 0, 0), ForceMode::Impulse);
    s.h.Step(2);
    // The shove may move the rock for a frame before it is dropped, so the resting place is
    // measured afterwards rather than compared with the start.
    const Vector3 shoved = rock->Position();
    s.h.Step(60);
    EXPECT_LT(Vec::Distance(rock->Position(), shoved), 1e-3f);
    EXPECT_LT(Vec::Magnitude(rock->Body()->Velocity()), 1e-4f);
    EXPECT_NEAR(Vec::Magnitude(rock->Position()), RADIUS, 0.01f);
}

TEST(EnemyAndShipTest, ChasersCloseInOnTheShipAndFleersRunAway) {
    engine::testing::LogCapture quiet;
    for (MovementType type : {MovementType::Chasing, MovementType::Fleeing}) {
        EnemyScene s;
        PlayerController* ship = MakeShip(s);
        // An eighth of a turn from the ship, which leaves room both to close in and to run away.
        auto* w = s.Make<WalkerOnShip>("Walker", Vec::Normalized(Vector3(1, 1, 0)), [&](WalkerOnShip& e) {
            e.movementType = type;
            e.movementSpeed = MinMaxFloat(4, 4);
            // Half a turn takes a quarter of a second, so facing the wrong way at first costs
            // little of the one-second run.
            e.rotationSpeed = 720;
        });
        s.h.Step(2);
        const float before = Vec::Distance(w->Position(), ship->Position());
        // One second at 4 units per second; the required change of 2 allows for turning time and
        // for distance being measured straight through the planet.
        s.h.Step(60);
        const float after = Vec::Distance(w->Position(), ship->Position());
        if (type == MovementType::Chasing)
            EXPECT_LT(after, before - 2.0f);
        else
            EXPECT_GT(after, before + 2.0f);
    }
}

TEST(EnemyAndShipTest, ADroppedEnemyLandsBetweenTheMinimumAndMaximumAngleFromTheShip) {
    engine::testing::LogCapture quiet;
    EnemyScene s;
    PlayerController* ship = MakeShip(s);
    // The landing spot is drawn at random, so the limits are checked over many drops.
    for (int k = 0; k < 20; ++k) {
        auto* rock = s.Make<AsteroidEnemy>("Rock", Vec::Forward(),
                                           [](AsteroidEnemy& a) { a.landingSequence.spawnTime = 0.1f; });
        rock->Restart(nullptr);
        // Longer than the 0.1 s fall, so the angle is measured at the final spot.
        s.h.StepSeconds(0.15f);
        ASSERT_FALSE(rock->CheckLanding());
        // For a ship on the pole only the offset about x moves the landing point away from it.
        const float angle = Vec::Angle(rock->Position(), ship->Position());
        EXPECT_GE(angle, 10.0f - 0.01f);
        EXPECT_LE(angle, 60.0f + 0.01f);
        EXPECT_NEAR(Vec::Magnitude(rock->Position()), RADIUS, 0.01f);
        // Removed at once, so that landed rocks do not pile up and push later ones off their
        // landing spots.
        DestroyImmediate(&rock->GetGameObject());
    }
}

TEST(EnemyAndShipTest, AMineTouchedByTheShipExplodesAndHurtsItWithTheBlast) {
    engine::testing::LogCapture quiet;
    EnemyScene s;
    PlayerController* ship = MakeShip(s);
    ship->SetHealth(1000);
    // It lands somewhere near the ship; the blast reaches across the planet.
    auto* mine = s.Make<MineEnemy>("Mine", Vec::Forward(), [](MineEnemy& m) {
        // Two points on a sphere are at most one diameter apart, so the ship is in reach wherever
        // the mine comes down.
        m.blastRadius = 2 * RADIUS;
        m.blastDamage = 70;
        m.landingSequence.spawnTime = 0.05f;
        m.landingSequence.spawnDistance = 1;
    });
    // The mine begins its landing without a Restart call, and this wait covers the 0.05 s fall
    // many times over.
    s.h.StepSeconds(0.2f);
    ASSERT_FALSE(mine->CheckLanding());

    // Another object's contact does nothing; the ship's sets it off.
    SceneObject* rock = s.h.Create("Rock");
    mine->OnCollisionEnter(ContactWith(*rock));
    EXPECT_TRUE(mine->IsAlive());
    mine->OnCollisionEnter(ContactWith(ship->GetGameObject()));
    EXPECT_FALSE(mine->IsAlive());
    // Exactly the blast damage: distance does not weaken it, and the touch adds nothing on top.
    EXPECT_FLOAT_EQ(ship->Health(), 1000.0f - 70.0f);
}

TEST(EnemyAndShipTest, ABurstingAsteroidsPiecesMoveAwayFromTheShip) {
    engine::testing::LogCapture quiet;
    EnemyScene s;
    PlayerController* ship = MakeShip(s);
    SceneObject* piece = s.h.Create("Piece");
    // Hidden, so the template is not found among the pieces counted below.
    piece->SetActive(false);
    piece->SetLayer(Layers::NameToLayer("Enemy"));
    piece->AddComponent<RigidBody>();
    piece->AddComponent<SphereCollider>()->SetRadius(0.4f);
    auto* small = piece->AddComponent<SmallAsteroidEnemy>();
    small->movementType = MovementType::ManualDirection;
    small->movementSpeed = MinMaxFloat(5, 5);
    // A little off the pole towards +z, so that there is a clear direction leading away from the
    // ship.
    auto* rock = s.Make<AsteroidEnemy>("Rock", Vec::Normalized(Vector3(0, RADIUS, 8)), [&](AsteroidEnemy& a) {
        // The asteroid names its own piece template, so this scene needs no pool.
        a.smallAsteroidEnemyType.SetOriginal(piece);
        a.smallAsteroidsCount = 5;
    });
    s.h.Step();
    rock->KillSelf();
    std::vector<SmallAsteroidEnemy*> pieces = s.h.GetEngine().FindObjectsOfType<SmallAsteroidEnemy>();
    ASSERT_EQ(pieces.size(), 5u);
    std::vector<float> before;
    for (SmallAsteroidEnemy* p : pieces)
        before.push_back(Vec::Distance(p->GetTransform().Position(), ship->Position()));
    // Half a second at 5 units per second is about 2.5 units of travel, enough to gain more than
    // the 1 unit asked of each piece.
    s.h.Step(30);
    for (size_t k = 0; k < pieces.size(); ++k)
        EXPECT_GT(Vec::Distance(pieces[k]->Position(), ship->Position()), before[k] + 1.0f) << k;
}

}  // namespace
