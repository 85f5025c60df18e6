/*
 * Follows the game's own turret template through its life: hidden, rising, exposed, firing and
 * destroyed. The spawner in the scene is kept idle, and the tests raise its onWaveChanged event by
 * hand, so time is measured from a known moment. What the turret does is read from its height, its
 * child objects, and the pools and controllers it uses for shots, arrows and the banner. Wave 2
 * must be raised before anything but the hidden state can be seen.
 */
#include <gtest/gtest.h>

#include "src/game/enemies/TurretShield.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/player/Projectile.h"
#include "src/ui/UI_Banner.h"
#include "src/ui/UI_ScreenPointerController.h"
#include "tests/game/waves/WaveTestSupport.h"

using namespace engine;
using wavetest::WaveScene;

namespace {

// The game's turret on the test planet, rising at wave 2 over 2 s, firing 1.5 s after that every 1.6 s.
struct TurretScene : WaveScene {
    // The start delay of 1000 s keeps the spawner from raising waves of its own during a test. The
    // pool is assigned after the turret is spawned but before the first step. The two heights give
    // a rise of 5 units, from 45 to 50.
    TurretScene() {
        pointers = h.Add<UI_ScreenPointerController>("Pointers");
        pointers->itemTemplate.SetPath("templates/ui/screen_pointer.json");
        banner = h.Add<UI_Banner>("Banner");
        shots = h.Create("EnemyShots")->AddComponent<ProjectilePool>();
        shots->itemTemplate.SetPath("templates/projectiles/enemy_shot.json");
        spawner = AddSpawner([](Spawner& sp) { sp.delayBeforeSpawningStarts = 1000; });
        SceneObject* o = h.Spawn(R"({ "template": "templates/enemies/turret.json", "position": [0, 50, 0],
            "override": { "TurretEnemy": { "hideHeightFromWorldCenter": 45, "fightHeightFromWorldCenter": 50 } } })");
        turret = o->GetComponent<TurretEnemy>();
        turret->projectilePool = shots;
        h.Step();
    }
    float Height() { return Vec::Magnitude(turret->GetTransform().Position()); }
    bool Shown(const char* child) { return turret->GetTransform().Find(child)->GetGameObject().ActiveSelf(); }

    UI_ScreenPointerController* pointers = nullptr;
    UI_Banner* banner = nullptr;
    ProjectilePool* shots = nullptr;
    Spawner* spawner = nullptr;
    TurretEnemy* turret = nullptr;
};

TEST(TurretTest, HiddenThenRisingBehindItsShieldThenExposedThenFiringVolleysFromEveryGun) {
    TurretScene s;
    TurretEnemy* t = s.turret;
    const float full = t->Health();
    EXPECT_NEAR(s.Height(), 45, 0.01f);
    EXPECT_TRUE(s.Shown("Shield"));
    EXPECT_FALSE(s.Shown("Laser"));
    EXPECT_FALSE(s.Shown("ShootMe"));
    t->TakeDamage(50, Vector3(0.0f));
    EXPECT_FLOAT_EQ(t->Health(), full) << "hidden";

    // The event reaches the turret for each wave, so a number below its own must leave it hidden.
    s.spawner->onWaveChanged.Raise(1);
    s.h.StepSeconds(0.5f);
    EXPECT_NEAR(s.Height(), 45, 0.01f) << "not its wave yet";

    EXPECT_EQ(s.banner->Shown(), 0);
    s.spawner->onWaveChanged.Raise(2);
    // Checked without a step in between: the banner appears within the call that raises the wave.
    EXPECT_EQ(s.banner->Shown(), 1);
    s.h.StepSeconds(1);
    // Halfway through the 2 s rise. The bounds only ask that it has left 45 and not reached 50,
    // whatever the curve of the movement.
    EXPECT_GT(s.Height(), 45.5f);
    EXPECT_LT(s.Height(), 49.5f);
    t->TakeDamage(50, Vector3(0.0f));
    EXPECT_FLOAT_EQ(t->Health(), full) << "rising";
    EXPECT_EQ(s.pointers->ActiveCount(), 0);

    // Brings the time since the wave to 2.05 s, just past the end of the rise.
    s.h.StepSeconds(1.05f);
    EXPECT_NEAR(s.Height(), 50, 0.01f);
    EXPECT_TRUE(t->CanTakeDamage());
    EXPECT_FALSE(s.Shown("Shield"));
    EXPECT_TRUE(s.Shown("Laser"));
    EXPECT_TRUE(s.Shown("ShootMe"));
    EXPECT_EQ(s.pointers->ActiveCount(), 1);
    // Being open to damage and being active are separate states: it can already be hurt here, 1.5
    // s before its first volley.
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(s.shots->ActiveCount(), 0);

    // First volley fireDelay + timeTakenToAppear after the wave (3.5 s), then one every 1.6 s.
    s.h.StepSeconds(1.4f);
    EXPECT_EQ(s.shots->ActiveCount(), 0);
    s.h.StepSeconds(0.1f);
    EXPECT_EQ(s.shots->ActiveCount(), 4);
    s.h.StepSeconds(1.5f);
    EXPECT_EQ(s.shots->ActiveCount(), 4);
    s.h.StepSeconds(0.15f);
    EXPECT_EQ(s.shots->ActiveCount(), 8);

    t->TakeDamage(50, Vector3(0.0f));
    EXPECT_FLOAT_EQ(t->Health(), full - 50) << "exposed";
}

TEST(TurretTest, AWeakPointCanBeDestroyedAndStopsFiringWhileOtherGunsIgnoreDamage) {
    TurretScene s;
    s.spawner->onWaveChanged.Raise(2);
    // Just past the first volley at 3.5 s, so four shots are the base for the count below.
    s.h.StepSeconds(3.6f);
    ASSERT_EQ(s.shots->ActiveCount(), 4);
    auto* weak = s.turret->GetTransform().Find("Ring/Gun0")->GetGameObject().GetComponent<TurretHitPoint>();
    auto* plain = s.turret->GetTransform().Find("Ring/Gun1")->GetGameObject().GetComponent<TurretHitPoint>();
    ASSERT_TRUE(weak->isWeakPoint);
    ASSERT_FALSE(plain->isWeakPoint);
    // Damage far above what is needed elsewhere in these tests, to show that a gun that is no weak
    // point ignores it entirely.
    plain->TakeDamage(1000, Vector3(0.0f));
    EXPECT_TRUE(plain->IsAlive());
    weak->KillSelf();
    // The destroyed gun leaves the list at once, without a step.
    EXPECT_EQ(s.turret->hitPoints.size(), 3u);
    s.h.StepSeconds(1.6f);
    // Four shots from the first volley and three from the second, as the list now holds three
    // guns.
    EXPECT_EQ(s.shots->ActiveCount(), 7);
}

TEST(TurretTest, ALaterWaveKeepsTheOneArrowAndDeathTakesItAwayLeavingAWreckAndWinning) {
    TurretScene s;
    s.spawner->onWaveChanged.Raise(2);
    s.h.StepSeconds(2.1f);
    UI_ScreenPointer* arrow = s.turret->ScreenPointer();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->target.Get(), &s.turret->GetGameObject());
    // The turret is already up, so this wave must neither add a second arrow nor swap the first
    // for a new one; the pointer comparison below catches a swap.
    s.spawner->onWaveChanged.Raise(3);
    s.h.StepSeconds(2.1f);
    EXPECT_EQ(s.pointers->ActiveCount(), 1);
    EXPECT_EQ(s.turret->ScreenPointer(), arrow);

    s.turret->KillSelf();
    s.h.Step();
    EXPECT_EQ(s.pointers->ActiveCount(), 0);
    EXPECT_TRUE(FindObjectsOfType<UI_ScreenPointer>().empty());
    // The wreck left by the turret is handed to the end sequence, which keeps it in this list.
    ASSERT_EQ(s.end->flamethrowers.size(), 1u);
    EXPECT_EQ(s.end->flamethrowers[0]->GetName(), "TurretWreck");
    EXPECT_EQ(Spawner::aliveTurrets, 0);
    EXPECT_TRUE(s.end->isRunning) << "the only turret's death wins";
    // Raised after the death to show that the event no longer brings an arrow back.
    s.spawner->onWaveChanged.Raise(4);
    s.h.StepSeconds(2.1f);
    EXPECT_EQ(s.pointers->ActiveCount(), 0) << "a destroyed turret no longer reacts";
}

TEST(TurretTest, ItThrowsUpDustOnTheGroundWhileItRisesButNotWhenRaisedAgain) {
    TurretScene s;
    ParticleSystem* dust = s.turret->risingDust.Get();
    ASSERT_NE(dust, nullptr);
    s.h.Step();
    EXPECT_FALSE(dust->IsPlaying());
    EXPECT_EQ(dust->ParticleCount(), 0);

    s.spawner->onWaveChanged.Raise(2);
    s.h.StepSeconds(1);
    // Makes sure the turret is still on its way up; otherwise the dust checks would say nothing
    // about rising.
    ASSERT_LT(s.Height(), 49.5f);
    EXPECT_TRUE(dust->IsPlaying());
    EXPECT_GT(dust->ParticleCount(), 10);
    // The dust stays at the planet's surface and doesn't travel with the turret.
    EXPECT_NEAR(Vec::Magnitude(dust->GetTransform().Position()), enemytest::RADIUS, 0.01f) << "on the ground";
    s.h.StepSeconds(1.1f);
    EXPECT_NEAR(s.Height(), 50, 0.01f);
    EXPECT_FALSE(dust->IsPlaying());
    // Stopping ends the emission only; particles already in the air need this time to fade.
    s.h.StepSeconds(2);
    EXPECT_EQ(dust->ParticleCount(), 0) << "the dust settles";

    // The turret stands at full height, so there is no rise and no reason for dust.
    s.spawner->onWaveChanged.Raise(3);
    s.h.StepSeconds(1);
    EXPECT_FALSE(dust->IsPlaying());
    EXPECT_EQ(dust->ParticleCount(), 0);
}

TEST(TurretTest, TheShieldEndsShotsThatReachIt) {
    TurretScene s;
    auto* playerShots = s.h.Create("PlayerShots")->AddComponent<ProjectilePool>();
    playerShots->itemTemplate.SetPath("templates/projectiles/player_shot.json");
    // Starts at height 60, well above the hidden turret at 45, so that nothing has stopped the
    // shot before the shield is tried.
    Projectile* shot = playerShots->Spawn(Vector3(0, 60, 0), Quat::Identity());
    ASSERT_TRUE(shot->IsFlying());
    auto* shield = s.turret->GetTransform().Find("Shield")->GetGameObject().GetComponent<TurretShield>();
    // Called directly with the shot's collider, which tests the shield's reaction without relying
    // on flight or collision detection.
    shield->OnTriggerEnter(*shot->GetGameObject().GetComponent<Collider>());
    EXPECT_FALSE(shot->IsFlying());
}

}  // namespace
