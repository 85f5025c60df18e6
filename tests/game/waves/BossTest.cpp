// Boss levels: the intro that holds the ship's fire, the orbit boss with its rings of orbiters, its speed
// from kills and its chase, the snake boss's speed-up and rings of shots, and the end of the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "src/core/GameTimer.h"
#include "src/game/enemies/BossEnemyController.h"
#include "src/game/enemies/OrbitEnemy.h"
#include "src/game/enemies/SnakeEnemy.h"
#include "src/game/enemies/SnakeEnemyController.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/player/Nuke.h"
#include "src/game/player/PlayerController.h"
#include "src/game/player/Projectile.h"
#include "src/ui/UI_Banner.h"
#include "tests/game/waves/WaveTestSupport.h"

using namespace engine;
using wavetest::WaveScene;

namespace {

constexpr float PI = 3.14159265f;

// A boss level on the test planet: the game's ship on top, its enemy shots, the HUD's banner, an end
// sequence with the game's nuke, and a spawner that hands over to a boss controller with `fields` (JSON).
// Every delay of the intro is 0.5 s; the orbit boss and the orbiters are the game's.
struct BossScene : WaveScene {
    // The order matters: the boss controller must exist before the spawner, whose setup callback
    // stores the pointer. The single step at the end lets the components start, so a test begins
    // with the intro already set up and the ship's fire held.
    explicit BossScene(const std::string& fields) {
        end->nukeTemplate.SetPath("templates/match/nuke.json");
        game = h.Add<GameController>("GameController");
        shots = h.Create("EnemyShots")->AddComponent<ProjectilePool>();
        shots->itemTemplate.SetPath("templates/projectiles/enemy_shot.json");
        game->enemyProjectiles = shots;
        // Core never runs here, so the match's clock would stand still: enemies read the engine's clock, as
        // in the other wave tests.
        GameTimer::SetGameTimeSource({});
        banner = h.Add<UI_Banner>("Banner");
        ship = h.Spawn(R"({ "template": "templates/player/ship.json", "position": [0, 50, 0] })")
                   ->GetComponent<PlayerController>();
        // `fields` is pasted in after a trailing comma, so it has to hold at least one JSON member
        // and must not end in a comma itself.
        boss = h.Spawn(R"({ "name": "Boss", "components": [ { "type": "BossEnemyController",
            "warningShowDelay": 0.5, "bossSpawnDelay": 0.5, "finalDelayBeforeOpenFire": 0.5,
            "orbitBossTemplate": "templates/bosses/orbit_boss.json", "template": "templates/enemies/orbiter.json",
            "snakeBossTemplate": "templates/bosses/snake_boss.json", )" +
                       fields + " } ] }")
                   ->GetComponent<BossEnemyController>();
        spawner = AddSpawner([this](Spawner& sp) {
            sp.isBossLevel = true;
            sp.bossController = boss;
        });
        h.Step();
    }

    std::vector<OrbitEnemy*> Orbiters() { return FindObjectsOfType<OrbitEnemy>(); }
    // Steps frame by frame until `done` holds, for at most `seconds`; whether it came to hold.
    template <class F>
    bool StepUntil(F&& done, float seconds) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // stepping stops in the very frame it comes true. It is asked once more for the result, so
        // it should have no side effects.
        for (int k = 0; k < int(seconds * 60) && !done(); ++k)
            h.Step();
        return done();
    }
    // Null both when there is no main enemy yet and when the main enemy is of another type.
    AsteroidEnemy* OrbitBoss() { return dynamic_cast<AsteroidEnemy*>(boss->MainEnemy()); }
    // Steps until the fight is released (the boss has landed and every ring is out).
    void StepToFight() {
        // A failed ASSERT leaves only this helper; the calling test goes on, so tests check the
        // pointers they need afterwards.
        ASSERT_TRUE(StepUntil([this] { return boss->SpawnedBoss(); }, 20));
    }
    int Nukes() { return int(FindObjectsOfType<Nuke>().size()); }

    GameController* game = nullptr;
    ProjectilePool* shots = nullptr;
    UI_Banner* banner = nullptr;
    PlayerController* ship = nullptr;
    BossEnemyController* boss = nullptr;
    Spawner* spawner = nullptr;
};

// Ten orbiters in two rings, and a chase limit of ten, so the chase starts only with the last
// kill. Between speeds 1 and 3 each kill is worth 0.2.
const char* ORBIT_4_6 = R"("bossType": 0, "minMaxSpeed": { "min": 1, "max": 3 }, "chaseLimit": 10,
    "initialOrbitSpawnDelay": 0.5, "miniOrbitSpawnDelay": 0.5,
    "orbitingUnits": [ { "units": 4, "radiusFromBoss": 0.1 }, { "units": 6, "radiusFromBoss": 0.2 } ])";

// The angle of `p` about the ring centre on the planet's -z axis, in the world's x-y plane, 0 to 2 pi.
float RingAngle(const Vector3& p) {
    // atan2 gives -pi to pi; the lower half is lifted by a full turn so that sorting runs once
    // round from the +x axis. A point at (0, -1) gives -pi/2, which becomes 3 pi/2.
    const float a = std::atan2(p.y, p.x);
    return a < 0 ? a + 2 * PI : a;
}

TEST(BossTest, TheIntroHoldsFireShowsTheBannerThenTheOrbitBossLandsRingByRingAndTheFightIsReleased) {
    BossScene s(ORBIT_4_6);
    EXPECT_TRUE(s.boss->IsSetUp());
    EXPECT_TRUE(s.ship->disableFire);
    // The steps bracket each delay: 0.45 s is just short of the 0.5 s before the warning, 0.1 s
    // more passes it, and another 0.5 s passes the boss's own delay, about 1.05 s in all.
    s.h.StepSeconds(0.45f);
    EXPECT_EQ(s.banner->Shown(), 0);
    s.h.StepSeconds(0.1f);
    EXPECT_EQ(s.banner->Shown(), 1);
    EXPECT_EQ(s.boss->MainEnemy(), nullptr);
    s.h.StepSeconds(0.5f);
    AsteroidEnemy* b = s.OrbitBoss();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->canMove);
    EXPECT_TRUE(b->landingSequence.IsLanding);

    // Landed straight down onto the far side (the forward axis, negated), then the rings.
    ASSERT_TRUE(s.StepUntil([&] { return !s.Orbiters().empty(); }, 6));
    const std::vector<OrbitEnemy*> ring = s.Orbiters();
    EXPECT_FALSE(b->landingSequence.IsLanding);
    const Vector3 c = b->Position();
    EXPECT_LT(Vec::Distance(c, Vector3(0, 0, -enemytest::RADIUS)), 0.01f);
    EXPECT_TRUE(s.ship->disableFire);
    // Read in the frame they are placed, before they start to circle.
    ASSERT_EQ(ring.size(), 4u);
    std::vector<float> angles;
    for (OrbitEnemy* o : ring) {
        EXPECT_EQ(o->centerOrbit.Get(), &b->GetGameObject());
        EXPECT_FLOAT_EQ(o->rotationSpeed, 45);
        EXPECT_NEAR(Vec::Magnitude(o->Position()), enemytest::RADIUS, 0.01f) << "on the surface";
        // The ring is laid out flat at 57.29578 * 0.1 = 5.729578 from the boss and then pulled in
        // to the surface. That scales the flat distance by RADIUS / hypot(RADIUS, 5.729578), so
        // the expected value is a little below 5.729578.
        EXPECT_NEAR(Vec::Magnitude(Vec::ProjectOnPlane(o->Position() - c, Vec::Forward())),
                    57.29578f * 0.1f * enemytest::RADIUS / std::hypot(enemytest::RADIUS, 5.729578f), 0.01f);
        angles.push_back(RingAngle(o->Position()));
    }
    // The search for objects promises no order round the ring, so the angles are sorted before
    // being compared with 0, pi/2, pi and 3 pi/2.
    std::sort(angles.begin(), angles.end());
    for (size_t j = 0; j < angles.size(); ++j)
        EXPECT_NEAR(angles[j], 2 * PI * float(j) / 4, 0.01f);
    EXPECT_EQ(s.boss->TotalEnemy(), 4);

    // Again just short of the 0.5 s between rings; the second ring must then appear within the
    // next 0.2 s, all six orbiters in one frame.
    s.h.StepSeconds(0.45f);
    EXPECT_EQ(s.Orbiters().size(), 4u);
    ASSERT_TRUE(s.StepUntil([&] { return s.Orbiters().size() > 4; }, 0.2f));
    const std::vector<OrbitEnemy*> all = s.Orbiters();
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(s.boss->TotalEnemy(), 10);
    // Counted over all ten: the first ring was seen turning at +45, so exactly six at -45 means
    // the whole second ring and nobody else.
    const auto opposite =
        std::count_if(all.begin(), all.end(), [](OrbitEnemy* o) { return o->rotationSpeed == -45; });
    EXPECT_EQ(opposite, 6) << "the second ring turns the other way";
    EXPECT_FALSE(s.boss->SpawnedBoss());
    EXPECT_TRUE(s.ship->disableFire);

    s.h.StepSeconds(0.45f);
    EXPECT_TRUE(s.ship->disableFire) << "not before finalDelayBeforeOpenFire";
    s.h.StepSeconds(0.1f);
    EXPECT_TRUE(s.boss->SpawnedBoss());
    EXPECT_FALSE(s.ship->disableFire);
    EXPECT_TRUE(b->canMove);
    EXPECT_EQ(s.banner->Shown(), 1);
    EXPECT_TRUE(s.raised.empty()) << "no waves";
}

TEST(BossTest, EachOrbiterKilledSpeedsTheBossUpFromMinToMaxAndItChasesFromTheLimitWithOneFeedback) {
    BossScene s(ORBIT_4_6);
    s.StepToFight();
    AsteroidEnemy* b = s.OrbitBoss();
    ASSERT_NE(b, nullptr);
    FeedbackPlayer* rage = b->onChangeBehaviour.Get();
    ASSERT_NE(rage, nullptr);
    const MovementType wandering = b->movementType;
    // Without this the chase checks in the loop would prove nothing, as the boss would be chasing
    // from the start.
    ASSERT_NE(wandering, MovementType::Chasing);
    // Both ends of the range are set to the same value, so the boss has one fixed speed rather
    // than a random one; with no kills it is the minimum.
    EXPECT_FLOAT_EQ(b->movementSpeed.min, 1);
    EXPECT_FLOAT_EQ(b->movementSpeed.max, 1);

    // Kills so far -> the boss's fixed speed: a float fraction of the 10 placed (1 kill is not 1 / 10 = 0).
    const std::vector<std::pair<int, float>> table = {{1, 1.2f}, {5, 2.0f}, {9, 2.8f}, {10, 3.0f}};
    // The list is taken once, before any kill, and `killed` only moves forward through it, so an
    // orbiter that has died is not touched again after the frames stepped between rows.
    std::vector<OrbitEnemy*> orbiters = s.Orbiters();
    ASSERT_EQ(orbiters.size(), 10u);
    int killed = 0;
    for (const auto& [kills, speed] : table) {
        while (killed < kills)
            orbiters[size_t(killed++)]->KillSelf();
        // Checked before the next step: a kill reaches the boss within KillSelf itself, not in a
        // later update. Speed is 1 + 2 * kills / 10, so five kills give 2.0.
        EXPECT_EQ(s.boss->EnemiesKilled(), kills);
        EXPECT_FLOAT_EQ(b->movementSpeed.min, speed) << kills;
        EXPECT_FLOAT_EQ(b->movementSpeed.max, speed) << kills;
        EXPECT_NEAR(Vec::Magnitude(b->MoveAmount()), speed, 1e-4f) << "forward at that speed";
        EXPECT_NEAR(b->MoveAmount().z, speed, 1e-4f);
        EXPECT_EQ(b->movementType == MovementType::Chasing, kills >= 10) << kills;
        EXPECT_EQ(s.boss->TriggeredChange(), kills >= 10) << kills;
        s.h.Step();
    }
    EXPECT_EQ(rage->PlayCount(), 1);
    EXPECT_TRUE(b->IsAlive());
}

TEST(BossTest, MoreKillsAfterTheChaseLimitKeepChasingWithoutPlayingTheChangeAgain) {
    // Limit 3 out of 6 orbiters leaves kills to spare after the chase has begun, which the
    // ten-of-ten setup cannot offer.
    BossScene s(R"("bossType": 0, "minMaxSpeed": { "min": 1, "max": 3 }, "chaseLimit": 3,
        "initialOrbitSpawnDelay": 0.5, "orbitingUnits": [ { "units": 6, "radiusFromBoss": 0.1 } ])");
    s.StepToFight();
    AsteroidEnemy* b = s.OrbitBoss();
    ASSERT_NE(b, nullptr);
    std::vector<OrbitEnemy*> orbiters = s.Orbiters();
    ASSERT_EQ(orbiters.size(), 6u);
    orbiters[0]->KillSelf();
    orbiters[1]->KillSelf();
    EXPECT_NE(b->movementType, MovementType::Chasing);
    orbiters[2]->KillSelf();
    EXPECT_EQ(b->movementType, MovementType::Chasing) << "the third kill";
    // Something else turns it away; the next kill sets it chasing again, without a second announcement.
    b->movementType = MovementType::Random;
    // Two kills past the limit, so a change announced per kill would show as a play count of 3.
    orbiters[3]->KillSelf();
    orbiters[4]->KillSelf();
    EXPECT_EQ(b->movementType, MovementType::Chasing);
    EXPECT_EQ(b->onChangeBehaviour.Get()->PlayCount(), 1);
}

TEST(BossTest, KillingTheOrbitBossWithOrbitersLeftWinsAtItsLastPositionAndLateOrbiterDeathsAreHarmless) {
    BossScene s(ORBIT_4_6);
    s.StepToFight();
    AsteroidEnemy* b = s.OrbitBoss();
    ASSERT_NE(b, nullptr);
    // Lets the boss wander off its landing point, so that its last position differs from where it
    // was placed.
    s.h.StepSeconds(1);
    const Vector3 last = b->Position();
    b->KillSelf();
    EXPECT_FALSE(EndSequence::IsRunning()) << "the controller notices in its frame";
    s.h.Step();
    EXPECT_TRUE(EndSequence::IsRunning());
    EXPECT_TRUE(s.boss->Finished());
    EXPECT_FALSE(s.boss->Enabled());
    // The tolerance allows for the position having been recorded in a frame near the kill; at this
    // boss's speed of 1, half a unit is half a second of movement.
    EXPECT_LT(Vec::Distance(s.boss->LastKnownBossPos(), last), 0.5f);
    const std::vector<Nuke*> nukes = FindObjectsOfType<Nuke>();
    ASSERT_EQ(nukes.size(), 1u);
    // Only directions from the planet's centre are compared, so the nuke's height does not matter.
    // A dot product of 0.99 allows about 8 degrees.
    EXPECT_GT(Vec::Dot(Vec::Normalized(nukes[0]->GetTransform().Position()), Vec::Normalized(last)), 0.99f)
        << "the nuke falls on the boss's last position";

    // The orbiters outlive their boss: they flee, and their deaths touch no boss.
    s.h.StepSeconds(0.2f);
    const std::vector<OrbitEnemy*> left = s.Orbiters();
    ASSERT_FALSE(left.empty());
    for (OrbitEnemy* o : left)
        EXPECT_EQ(o->movementType, MovementType::Fleeing);
    // The count still rises after the fight is over, yet the following step must not start a
    // second end: one nuke stays one.
    const int before = s.boss->EnemiesKilled();
    left[0]->KillSelf();
    EXPECT_EQ(s.boss->EnemiesKilled(), before + 1);
    s.h.Step();
    EXPECT_EQ(s.Nukes(), 1);
}

TEST(BossTest, ABossKilledBeforeTheFightIsReleasedPlacesNoMoreRingsAndEndsWhereItFell) {
    BossScene s(ORBIT_4_6);
    // The kill falls between the two rings: four orbiters are out and the second ring is still 0.5
    // s away.
    ASSERT_TRUE(s.StepUntil([&] { return s.Orbiters().size() == 4; }, 6));
    AsteroidEnemy* b = s.OrbitBoss();
    const Vector3 fell = b->Position();
    b->KillSelf();
    // Shorter than that wait, so the intro is still running when the end sequence is checked.
    s.h.StepSeconds(0.3f);
    EXPECT_FALSE(EndSequence::IsRunning()) << "the end waits for the fight's release";
    // The release still comes with a dead boss; were the intro to stop at its death, the level
    // could not end.
    s.StepToFight();
    s.h.Step();
    EXPECT_EQ(s.Orbiters().size(), 4u) << "no second ring around a dead boss";
    EXPECT_TRUE(EndSequence::IsRunning());
    EXPECT_LT(Vec::Distance(s.boss->LastKnownBossPos(), fell), 0.01f) << "not the world origin";
    EXPECT_EQ(s.Nukes(), 1);
}

TEST(BossTest, TheBossAndATurretFallingInOneFrameDestroyThePlanetOnce) {
    BossScene s(ORBIT_4_6);
    TurretEnemy* turret = s.AddTurret(0);
    s.h.Step();
    // Raising wave 0 is meant to bring the turret into play. The check below confirms it can be
    // hurt, as otherwise only the boss's death would be tested.
    s.spawner->onWaveChanged.Raise(0);
    s.StepToFight();
    ASSERT_TRUE(turret->CanTakeDamage());
    // Both die with no step between them, so both reasons to end the level meet in the same frame.
    s.OrbitBoss()->KillSelf();
    turret->KillSelf();
    s.h.Step();
    EXPECT_TRUE(EndSequence::IsRunning());
    EXPECT_TRUE(s.boss->Finished());
    EXPECT_EQ(s.Nukes(), 1);
    s.h.StepSeconds(1);
    EXPECT_EQ(s.Nukes(), 1) << "no second destruction later either";
}

// A snake boss cut to 8 segments before it builds; it lands on the far side.
struct SnakeBossScene : BossScene {
    explicit SnakeBossScene(int bullets)
        : BossScene(R"("bossType": 1, "snakeMinMaxSpeed": { "min": 2, "max": 6 }, "bulletsOnSnakeDeath": )" +
                    std::to_string(bullets)) {
        // The two intro delays add up to 1 s, so 2 s is ample. Stopping in the frame the
        // controller appears is what makes the new segment count take effect: later, the snake
        // would already be built. If none appears `snake` stays null, which the tests assert
        // against.
        StepUntil([this] { return boss->BossSnake() != nullptr; }, 2);
        snake = boss->BossSnake();
        if (snake) snake->numberOfSegments = 8;
    }
    // The list shrinks as segments die, so an index names a place in the chain, not a fixed
    // segment; 0 is the current head.
    SnakeEnemy* Piece(size_t k) { return snake->pieces[k].Get(); }
    std::vector<Projectile*> Shots() { return FindObjectsOfType<Projectile>(); }

    SnakeEnemyController* snake = nullptr;
};

TEST(BossTest, TheSnakeBossSpeedsUpPerLostSegmentAndAnswersEachButTheLastWithARingOfShots) {
    SnakeBossScene s(6);
    ASSERT_NE(s.snake, nullptr);
    EXPECT_FALSE(s.snake->autoLandingSequence) << "the boss drops it itself";
    s.StepToFight();
    ASSERT_EQ(s.snake->pieces.size(), 8u);
    EXPECT_EQ(s.boss->TotalEnemy(), 8);
    for (auto& piece : s.snake->pieces)
        EXPECT_FLOAT_EQ(piece->movementSpeed.max, 2);
    s.h.StepSeconds(3.5f);  // the fall
    ASSERT_FALSE(s.snake->landingSequence.IsLanding);
    EXPECT_LT(Vec::Distance(s.snake->GetHeadPos(), Vector3(0, 0, -enemytest::RADIUS)), 5.0f)
        << "dropped where it was placed, not near the ship";

    for (int killed = 1; killed <= 8; ++killed) {
        // Clears the previous ring away, so that the count of six covers this death alone.
        s.shots->ClearActive();
        SnakeEnemy* dead = s.Piece(s.snake->pieces.size() - 1);
        // Position and up are read before the kill, while the segment is certainly still in place;
        // the ring is measured against them.
        const Vector3 at = dead->Position();
        const Vector3 up = dead->Rotation() * Vec::Up();
        dead->KillSelf();
        EXPECT_EQ(s.boss->EnemiesKilled(), killed);
        // From 2 up to 6 over eight segments: 2.5 after the first loss, 4 after the fourth. After
        // the eighth no piece is left to compare.
        const float speed = 2 + 4 * float(killed) / 8;
        for (auto& piece : s.snake->pieces)
            EXPECT_FLOAT_EQ(piece->movementSpeed.max, speed) << killed;
        const std::vector<Projectile*> ring = s.Shots();
        if (killed == 8) {
            EXPECT_TRUE(ring.empty()) << "the last segment's death fires nothing";
            // Leaves before the next step, since the emptied snake is removed then and must not be
            // read again.
            break;
        }
        ASSERT_EQ(ring.size(), 6u) << killed;
        std::vector<float> angles;
        const Vector3 first = ring[0]->GetTransform().Forward();
        for (Projectile* p : ring) {
            EXPECT_LT(Vec::Distance(p->GetTransform().Position(), at), 0.01f);
            const Vector3 f = p->GetTransform().Forward();
            EXPECT_NEAR(Vec::Dot(f, up), 0, 1e-3f) << "flat about the segment's up";
            // Angles are measured from the first shot and come as -180 to 180, so -120 becomes
            // 240. The margin of -0.5 keeps the first shot at 0 if rounding makes its angle
            // slightly negative. Six shots then sort to 0, 60, up to 300.
            float a = Vec::SignedAngle(first, f, up);
            angles.push_back(a < -0.5f ? a + 360 : a);
        }
        std::sort(angles.begin(), angles.end());
        for (size_t j = 0; j < angles.size(); ++j)
            EXPECT_NEAR(angles[j], 60.0f * float(j), 0.05f) << killed;
        s.h.Step();
    }
    // The loop broke off without stepping, so this is the frame in which the controller notices
    // that the snake is gone.
    s.h.Step();
    EXPECT_TRUE(EndSequence::IsRunning()) << "the whole snake is gone";
    EXPECT_EQ(s.Nukes(), 1);
}

TEST(BossTest, NoRingOfShotsForZeroOrNegativeBullets) {
    for (int bullets : {0, -3}) {
        SnakeBossScene s(bullets);
        ASSERT_NE(s.snake, nullptr);
        s.StepToFight();
        s.h.StepSeconds(3.5f);
        ASSERT_GE(s.snake->pieces.size(), 2u);
        s.shots->ClearActive();
        // The head dies here, so index 0 below is the segment promoted in its place. Its speed is
        // 2 + 4 * 1 / 8 = 2.5, and at least two pieces are needed for one to be left.
        s.Piece(0)->KillSelf();
        EXPECT_EQ(s.boss->EnemiesKilled(), 1) << bullets;
        EXPECT_TRUE(s.Shots().empty()) << bullets;
        EXPECT_FLOAT_EQ(s.Piece(0)->movementSpeed.max, 2.5f) << "the speed-up still happens";
    }
}

TEST(BossTest, AnUnknownBossTypeBringsNoBossAndNeverEndsTheFight) {
    // The intro still runs to its release and gives the ship its fire back. Having no boss must
    // not be taken for a dead one, so two further seconds bring no end.
    BossScene s(R"("bossType": 7)");
    s.StepToFight();
    EXPECT_FALSE(s.ship->disableFire);
    s.h.StepSeconds(2);
    EXPECT_EQ(s.boss->MainEnemy(), nullptr);
    EXPECT_EQ(s.boss->BossSnake(), nullptr);
    EXPECT_FALSE(EndSequence::IsRunning());
    EXPECT_FALSE(s.boss->Finished());
}

}  // namespace
