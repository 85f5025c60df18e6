// Shots: flight along the surface, lifetime, hits, blasts (once per shot), homing, and enemy shots ended
// by the ship's shots.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "src/game/player/Explosion.h"
#include "src/game/player/PlayerMatchStats.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace engine;
using namespace playertest;

namespace {

// Fires pooled shots over a sphere, steps the harness and checks where shots, victims and
// explosions end up. Fire takes a copy of shotTemplate from the pool; tests shape it by changing
// the template before firing, or the returned shot before the next step. The pool's active and
// inactive counts show whether an ended shot went back. Homing also runs as a parameterised suite
// on this fixture, which is built anew for each test.
class ProjectileTest : public PlayerTest {
protected:
    ProjectileTest() {
        shotTemplate = MakeShotTemplate("ShotTemplate", "PlayerProjectile", 10, 5, Mask("Enemy"));
        pool = MakePool("Shots", shotTemplate);
        // The stats are static, so kills from an earlier test would otherwise carry over.
        PlayerMatchStats::Reset();
    }
    // A fatal ASSERT cannot be used in a function returning a value, so a null spawn is recorded
    // as a failure and still returned.
    Projectile* Fire(const Vector3& position, const Quaternion& rotation = Quat::Identity()) {
        Projectile* p = pool->Spawn(position, rotation);
        EXPECT_NE(p, nullptr);
        return p;
    }
    SceneObject* shotTemplate = nullptr;
    ProjectilePool* pool = nullptr;
};

TEST_F(ProjectileTest, FliesAlongTheSurfaceAtItsSpeedThenReturnsToItsPoolWhenItsLifeEnds) {
    // Set before the first Fire so that the copy is made with it. At speed 10 the 60 steps below
    // cover 10 units, so 60 steps are one second and this life ends at step 90.
    shotTemplate->GetComponent<Projectile>()->aliveTime = 1.5f;
    Projectile* p = Fire(Vector3(0, RADIUS, 0));
    h.Step(60);
    const Vector3 at = p->GetTransform().Position();
    EXPECT_NEAR(Vec::Magnitude(at), RADIUS, 1e-2f);
    // The arc travelled is the speed's distance, less the small loss of projecting each step back.
    const float arc = RADIUS * std::acos(Vec::Dot(Vec::Normalized(at), Vec::Up()));
    EXPECT_NEAR(arc, 10.0f, 0.2f);
    EXPECT_GT(at.z, 9.0f);
    EXPECT_NEAR(Vec::Dot(p->GetTransform().Up(), Vec::Normalized(at)), 1.0f, 1e-3f);
    EXPECT_TRUE(p->IsFlying());

    h.Step(40);
    EXPECT_FALSE(p->IsFlying());
    EXPECT_FALSE(p->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->InactiveCount(), 1);
    EXPECT_EQ(CountExplosions(h.GetEngine()), 0);

    // The copy is reused and flies again for a full lifetime.
    Projectile* again = Fire(Vector3(0, RADIUS, 0));
    EXPECT_EQ(again, p);
    // The copy has now been stepped 160 times, so it still flies only if spawning restarted its
    // lifetime.
    h.Step(60);
    EXPECT_TRUE(again->IsFlying());
}

TEST_F(ProjectileTest, AnEnemyItTouchesTakesItsDamageAndEndsItAndAKillIsCounted) {
    TestEnemy* enemy = MakeEnemy("Enemy", Surface(Vector3(0, RADIUS, 3)), 10);
    Projectile* p = Fire(Vector3(0, RADIUS, 0));
    // Equal to the enemy's health, so one hit kills. At speed 10 the 3 units to the enemy take
    // about 18 of the 30 steps.
    p->damage = 10;
    h.Step(30);
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_FLOAT_EQ(enemy->hits[0].damage, 10);
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_FALSE(p->IsFlying());
    EXPECT_EQ(pool->InactiveCount(), 1);
    EXPECT_EQ(PlayerMatchStats::Current().kills, 1);
}

TEST_F(ProjectileTest, AShotTouchingTwoEnemiesInOneStepEndsOnceWithOneBlastAndOneExplosion) {
    shotTemplate->GetComponent<Projectile>()->explosionTemplate.SetOriginal(MakeExplosionTemplate());
    const Vector3 where = Surface(Vector3(0, RADIUS, 5));
    TestEnemy* a = MakeEnemy("A", where + Vector3(0.3f, 0, 0));
    TestEnemy* b = MakeEnemy("B", where - Vector3(0.3f, 0, 0));
    TestEnemy* far = MakeEnemy("Far", Surface(Vector3(0, RADIUS, 20)));
    h.Step();
    // Fired midway between A and B, 0.3 from either, so it can touch both in one step. Far starts
    // 15 further along z, outside the blast of 2.
    Projectile* p = Fire(where);
    p->aoeRange = 2;
    p->damage = 10;
    h.Step(2);

    // One of them was hit directly, the other by the blast; neither twice, and one explosion in all.
    EXPECT_EQ(a->hits.size() + b->hits.size(), 2u);
    // A sum of 2 could also mean one enemy hit twice, so each is checked alone.
    EXPECT_EQ(a->hits.size(), 1u);
    EXPECT_EQ(b->hits.size(), 1u);
    EXPECT_TRUE(far->hits.empty());
    EXPECT_EQ(CountExplosions(h.GetEngine()), 1);
    EXPECT_EQ(pool->InactiveCount(), 1);
    EXPECT_EQ(pool->ActiveCount(), 0);

    // Ending a shot that has already ended does nothing.
    p->HandleDeath(a);
    p->HandleDeath(nullptr);
    h.Step();
    EXPECT_EQ(a->hits.size() + b->hits.size(), 2u);
    EXPECT_EQ(CountExplosions(h.GetEngine()), 1);
    EXPECT_EQ(pool->InactiveCount(), 1);
}

TEST_F(ProjectileTest, AShotThatExpiresWithABlastRadiusExplodesWhereItIs) {
    Projectile* shot = shotTemplate->GetComponent<Projectile>();
    shot->explosionTemplate.SetOriginal(MakeExplosionTemplate());
    shot->aliveTime = 0.5f;
    // Standing still keeps the distances below fixed until the life of 0.5 s ends, after about 30
    // steps.
    shot->speed = 0;
    const Vector3 where = Surface(Vector3(0, RADIUS, 10));
    // With radius 0.2 this enemy reaches to about 2.3 from the shot and the next one to about 4.8,
    // on either side of the blast radius of 3.
    TestEnemy* inRange = MakeEnemy("Near", Surface(where + Vector3(2.5f, 0, 0)), 100, 0.2f);
    TestEnemy* outOfRange = MakeEnemy("Far", Surface(where + Vector3(5, 0, 0)), 100, 0.2f);
    Projectile* p = Fire(where);
    p->aoeRange = 3;
    p->damage = 25;
    h.Step(40);

    EXPECT_FALSE(p->IsFlying());
    ASSERT_EQ(inRange->hits.size(), 1u);
    EXPECT_FLOAT_EQ(inRange->hits[0].damage, 25);
    ExpectVec(inRange->hits[0].attacker, where, 1e-2f);
    EXPECT_TRUE(outOfRange->hits.empty());
    auto explosions = h.GetEngine().FindObjectsOfType<Explosion>();
    ASSERT_EQ(explosions.size(), 1u);
    ExpectVec(explosions[0]->GetTransform().Position(), where, 1e-2f);
    // Twice the blast radius of 3: the explosion is scaled to the blast's diameter.
    ExpectVec(explosions[0]->GetTransform().LocalScale(), Vector3(6.0f));
    // It stays its time, then goes.
    h.Step(40);
    EXPECT_EQ(CountExplosions(h.GetEngine()), 0);
}

struct HomingCase {
    const char* name;
    Vector3 enemyOffset;  // from the shot, on the tangent plane at the pole
    bool aimable;
    bool turns;
};

class ProjectileHomingTest : public ProjectileTest, public ::testing::WithParamInterface<HomingCase> {};

TEST_P(ProjectileHomingTest, TurnsOnlyTowardsAimableEnemiesInsideItsCone) {
    const HomingCase& c = GetParam();
    Projectile* shot = shotTemplate->GetComponent<Projectile>();
    shot->shouldAttract = true;
    shot->attractRadius = 8;
    // Measured from the forward direction to one side: an enemy 37 degrees off, as at (3, 0, 4),
    // must still qualify.
    shot->maxAngle = 60;
    shot->maxAngleStep = 90;
    shot->speed = 1;
    TestEnemy* enemy = MakeEnemy("Enemy", Surface(Vector3(0, RADIUS, 0) + c.enemyOffset));
    enemy->aimable = c.aimable;
    h.Step();
    Projectile* p = Fire(Vector3(0, RADIUS, 0));
    h.Step(10);
    const Vector3 forward = p->GetTransform().Forward();
    // Normalizing reduces the x offset to its sign, so this is the heading's sideways part,
    // positive towards the enemy; 0.1 is a turn of about 6 degrees.
    const float sideways = Vec::Dot(forward, Vec::Normalized(Vector3(c.enemyOffset.x, 0, 0)));
    if (c.turns)
        EXPECT_GT(sideways, 0.1f) << c.name;
    else
        EXPECT_NEAR(forward.x, 0.0f, 1e-3f) << c.name;
}

// Each row that must not turn breaks one condition. (3, 0, 4) is 5 away and 37 degrees off, inside
// both limits; (4, 0, -1) is 4.1 away but 104 degrees off; (6, 0, 8) is also 37 degrees off but
// about 10 away, beyond 8.
INSTANTIATE_TEST_SUITE_P(Cases, ProjectileHomingTest,
                         ::testing::Values(HomingCase{"ahead to the right", Vector3(3, 0, 4), true, true},
                                           HomingCase{"not aimable", Vector3(3, 0, 4), false, false},
                                           HomingCase{"outside the cone", Vector3(4, 0, -1), true, false},
                                           HomingCase{"out of reach", Vector3(6, 0, 8), true, false}),
                         [](const auto& info) {
                             // GoogleTest wants only letters, digits and underscores here: "out of
                             // reach" becomes "out_of_reach". The cast is needed because isalnum
                             // is undefined for negative char values.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(ProjectileTest, HomingPicksTheNearestEnemyThatQualifiesNotTheNearestCollider) {
    // A nearer enemy that does not qualify must not hide a farther one that does; of two that qualify the
    // nearer wins. +1: the shot turns right, towards (3, 0, 4); -1: left, towards the nearer (-2, 0, 3).
    struct Case {
        const char* name;
        Vector3 nearOffset;
        bool nearAimable;
        float expectedSide;
    };
    // The farther enemy is 5 away and 37 degrees off. (-2, 0, 3) is 3.6 away and 34 degrees off,
    // so only its aimable flag decides; (-1, 0, -2) is 2.2 away but 153 degrees off.
    const Case cases[] = {
        {"nearer one not aimable", Vector3(-2, 0, 3), false, 1},
        {"nearer one outside the cone", Vector3(-1, 0, -2), true, 1},
        {"nearer one qualifies", Vector3(-2, 0, 3), true, -1},
    };
    Projectile* shot = shotTemplate->GetComponent<Projectile>();
    shot->shouldAttract = true;
    shot->attractRadius = 8;
    shot->maxAngle = 60;
    shot->maxAngleStep = 90;
    shot->speed = 1;
    for (const Case& c : cases) {
        TestEnemy* nearer = MakeEnemy("Near", Surface(Vector3(0, RADIUS, 0) + c.nearOffset));
        nearer->aimable = c.nearAimable;
        TestEnemy* farther = MakeEnemy("Far", Surface(Vector3(0, RADIUS, 0) + Vector3(3, 0, 4)));
        h.Step();
        Projectile* p = Fire(Vector3(0, RADIUS, 0));
        h.Step(3);
        // Multiplying by the expected sign lets one comparison serve both directions.
        EXPECT_GT(p->GetTransform().Forward().x * c.expectedSide, 0.05f) << c.name;
        // The rows share one fixture, so enemies and shot are removed at once to keep them out of
        // the next row.
        engine::DestroyImmediate(&nearer->GetGameObject());
        engine::DestroyImmediate(&farther->GetGameObject());
        pool->Deactivate(p);
    }
}

TEST_F(ProjectileTest, AnEnemyShotEndsWhenAShotOfTheShipTouchesIt) {
    // Speed 0 keeps the enemy shot in place; the ship's shot starts about 0.1 away, so they touch
    // within two steps.
    ProjectilePool* enemyPool =
        MakePool("EnemyShots", MakeShotTemplate("EnemyShot", "EnemyProjectile", 0, 5));
    const Vector3 where = Surface(Vector3(0, RADIUS, 4));
    Projectile* enemyShot = enemyPool->Spawn(where, Quat::Identity());
    Projectile* mine = Fire(Vector3(0, RADIUS, 3.9f));
    h.Step(2);
    EXPECT_FALSE(enemyShot->IsFlying());
    EXPECT_EQ(enemyPool->InactiveCount(), 1);
    EXPECT_TRUE(mine->IsFlying());
}

TEST_F(ProjectileTest, LooksAreSetOncePerCopyAndOnlyForKnownLevels) {
    Projectile* shot = shotTemplate->GetComponent<Projectile>();
    shot->haveDifferentVisuals = true;
    ProjectileLevelData small, big;
    small.scale = Vector3(0.5f);
    big.scale = Vector3(2.0f);
    shot->projectileVisuals = {small, big};
    Projectile* p = Fire(Vector3(0, RADIUS, 0));
    // Only indices 0 and 1 exist. 7 is ignored and does not use up the one setting, so level 1
    // still applies.
    p->UpdateProjectileVisuals(7);
    ExpectVec(p->GetTransform().LocalScale(), Vector3(1.0f));
    p->UpdateProjectileVisuals(1);
    ExpectVec(p->GetTransform().LocalScale(), Vector3(2.0f));
    // A valid level, but the second for this copy: the scale stays 2 instead of becoming 0.5.
    p->UpdateProjectileVisuals(0);
    ExpectVec(p->GetTransform().LocalScale(), Vector3(2.0f));
}

}  // namespace
