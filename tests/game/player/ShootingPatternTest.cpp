// The guns: how many shots a volley fires, from which pool, on what interval; the levels; the lasers'
// layout on the planet's curve and their damage.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/LineRenderer.h"
#include "src/game/player/DirectionalShootingPatterns.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace engine;
using namespace playertest;

namespace {

// Directions fan out from straight ahead in steps of 10 degrees with no offset, so LevelOf(3)
// gives 0, 10 and 20. The volley tests rely only on how many there are, since a volley fires one
// shot per direction and socket.
PowerUpLevel LevelOf(int directions) {
    PowerUpLevel level;
    for (int k = 0; k < directions; ++k)
        level.directions.push_back(Direction{Vector3(0.0f), float(k) * 10.0f});
    return level;
}

// Each kind of shot gets its own pool, so the active counts show which pool a volley drew from.
// The pattern is a plain member that no frame drives: a test fills in directions, calls Initialize
// with its sockets, and then fires by calling TryShoot itself.
class ShootingPatternTest : public PlayerTest {
protected:
    ShootingPatternTest() {
        normal = MakePool("Shots", MakeShotTemplate("Shot", "PlayerProjectile", 0, 100));
        flame = MakePool("Flames", MakeShotTemplate("Flame", "PlayerProjectile", 0, 100));
        rocket = MakePool("Rockets", MakeShotTemplate("Rocket", "PlayerProjectile", 0, 100));
        pattern.projectilePool = normal;
        pattern.fireProjectilePool = flame;
        pattern.rocketProjectilePool = rocket;
        pattern.laserLayer = Mask("Enemy");
        // Socket 0 stands exactly on the top of the sphere, at x = 0, while socket 1 is one unit
        // to the side. Tests that compare exact positions therefore use socket 0 alone.
        for (int k = 0; k < 2; ++k) {
            SceneObject* s = h.Create("Socket" + std::to_string(k));
            s->GetTransform().SetPosition(Vector3(float(k), RADIUS, 0));
            sockets.push_back(s);
        }
    }
    // Fires one volley: the interval is waited out first.
    bool Volley(bool fire = false, bool piercing = false) {
        // The timer has to run strictly past its duration, so the wait is a little longer than one
        // frame of 1/60 s beyond it. Waiting the bare duration could leave TryShoot refusing.
        h.StepSeconds(pattern.attackTimer.duration + 0.02f);
        return pattern.TryShoot(fire, piercing);
    }
    DirectionalShootingPatterns pattern;
    ProjectilePool* normal = nullptr;
    ProjectilePool* flame = nullptr;
    ProjectilePool* rocket = nullptr;
    std::vector<SceneObject*> sockets;
};

// The expected counts hold only for the two sockets and the levels of 3, 1 and 2 directions that
// the test body sets up. A backFireLevel of -1 means no back volley.
struct VolleyCase {
    const char* name;
    int level;
    int backFireLevel;
    bool rockets;
    bool fire;
    int normalShots, flameShots, rocketShots;
};

class ShootingPatternVolleyTest : public ShootingPatternTest,
                                  public ::testing::WithParamInterface<VolleyCase> {};

// The total is (directions of the level + directions of the back fire level) * sockets. Level 1
// with back fire level 2 gives (1 + 2) * 2 = 6, and level 0 with back fire level 0 gives (3 + 3) *
// 2 = 12. The whole volley comes from one pool, and rockets take precedence when flames are asked
// for as well.
TEST_P(ShootingPatternVolleyTest, OneShotPerDirectionAndSocketFromThePoolOfTheRunningPowerUp) {
    const VolleyCase& c = GetParam();
    pattern.directions = {LevelOf(3), LevelOf(1), LevelOf(2)};
    pattern.rocketAoe = 2;
    pattern.Initialize(sockets);
    // Both levels are assigned after Initialize, so the case holds whatever starting levels that
    // call leaves behind.
    pattern.level = c.level;
    pattern.backFireLevel = c.backFireLevel;
    if (c.rockets) pattern.ActivateRocket();
    ASSERT_TRUE(Volley(c.fire));
    EXPECT_EQ(normal->ActiveCount(), c.normalShots) << c.name;
    EXPECT_EQ(flame->ActiveCount(), c.flameShots) << c.name;
    EXPECT_EQ(rocket->ActiveCount(), c.rocketShots) << c.name;
    EXPECT_EQ(pattern.ShotsFired(), c.normalShots + c.flameShots + c.rocketShots) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShootingPatternVolleyTest,
    ::testing::Values(VolleyCase{"three_directions_two_sockets", 0, -1, false, false, 6, 0, 0},
                      VolleyCase{"with_back_fire_at_level_0", 0, 0, false, false, 12, 0, 0},
                      VolleyCase{"level_1_back_fire_level_2", 1, 2, false, false, 6, 0, 0},
                      VolleyCase{"flames", 0, -1, false, true, 0, 6, 0},
                      VolleyCase{"rockets_win_over_flames", 0, -1, true, true, 0, 0, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShootingPatternTest, ShotsLeaveEachSocketAtItsOffsetAndAngleAndTheBackVolleyIsMirrored) {
    // One level with a single direction: half a unit to the right of the socket, turned by 90
    // degrees.
    pattern.directions = {PowerUpLevel{{Direction{Vector3(0.5f, 0, 0), 90}}}};
    pattern.damage = 7;
    pattern.magnetismRate = 15;
    pattern.Initialize({sockets[0]});
    pattern.backFireLevel = 0;
    ASSERT_TRUE(Volley());
    std::vector<Projectile*> shots = h.GetEngine().FindObjectsOfType<Projectile>();
    ASSERT_EQ(shots.size(), 2u);
    // No frame runs between the volley and these checks, so the shots are still where they were
    // fired. The back shot shares the front shot's offset and only its heading is reversed. The
    // magnetism of 15 is added on top of the projectile's own maxAngle.
    for (Projectile* p : shots) {
        ExpectVec(p->GetTransform().Position(), Vector3(0.5f, RADIUS, 0));
        EXPECT_FLOAT_EQ(p->damage, 7);
        EXPECT_FLOAT_EQ(p->assistAngle, p->maxAngle + 15);
    }
    // 90 degrees about up turns forward (+z) to the right (+x); the back volley goes the other way.
    ExpectVec(shots[0]->GetTransform().Forward(), Vector3(1, 0, 0));
    // The indices count on the front shot being found before the back one.
    ExpectVec(shots[1]->GetTransform().Forward(), Vector3(-1, 0, 0));
}

TEST_F(ShootingPatternTest, TheFirstVolleyComesOneIntervalAfterStartAndThenOncePerInterval) {
    pattern.directions = {LevelOf(1)};
    pattern.attackRate = 0.5f;
    pattern.Initialize({sockets[0]});
    int volleys = 0;
    // Half a second is 30 frames, so 29 steps end just short of the first interval and nothing may
    // fire yet. Initialize thus starts a full wait instead of allowing an immediate volley.
    for (int frame = 0; frame < 29; ++frame) {
        h.Step();
        volleys += pattern.TryShoot(false, false) ? 1 : 0;
    }
    EXPECT_EQ(volleys, 0);
    // With 31 frames per volley they fall on steps 31, 62, 93, 124 and 155. The sixth would need
    // step 186, past the 180 that are run.
    for (int frame = 29; frame < 60 * 3; ++frame) {
        h.Step();
        volleys += pattern.TryShoot(false, false) ? 1 : 0;
    }
    // 3 s at one volley per 0.5 s (each volley waits strictly past its interval, so a frame is lost per
    // volley at 60 frames per second): 5 volleys.
    EXPECT_EQ(volleys, 5);
    // One socket and one direction make one shot per volley, so five active shots also mean that
    // none has gone back to the pool yet.
    EXPECT_EQ(normal->ActiveCount(), 5);

    // A new rate restarts the interval at once.
    pattern.SetAttackRate(2);
    // One second is well past the old interval of 0.5 s but short of the new 2 s, so the refusal
    // shows that the new rate is in force. The next wait brings the total to 2.05 s, just beyond
    // it.
    h.StepSeconds(1);
    EXPECT_FALSE(pattern.TryShoot(false, false));
    h.StepSeconds(1.05f);
    EXPECT_TRUE(pattern.TryShoot(false, false));
}

// Two levels make 1 the highest index. The second Increment lands on it, and the third back fire
// step, after -1 to 0 to 1, has to stay there, because a higher value would index past the end of
// directions.
TEST_F(ShootingPatternTest, LevelsClimbToTheHighestAndBackFireStartsAtTheFirstLevel) {
    pattern.directions = {LevelOf(1), LevelOf(2)};
    pattern.Initialize({sockets[0]});
    EXPECT_EQ(pattern.backFireLevel, -1);
    pattern.Increment();
    pattern.Increment();
    EXPECT_EQ(pattern.level, 1);
    pattern.IncreaseBackFireLevel();
    EXPECT_EQ(pattern.backFireLevel, 0);
    pattern.IncreaseBackFireLevel();
    pattern.IncreaseBackFireLevel();
    EXPECT_EQ(pattern.backFireLevel, 1);
    pattern.Reset();
    pattern.RemoveBackFire();
    EXPECT_EQ(pattern.level, 0);
    EXPECT_EQ(pattern.backFireLevel, -1);
    // Magnetism adds up, 10 + 10 = 20, and removing it drops the whole sum to zero instead of
    // taking back one step.
    pattern.IncreaseMagnetism(10);
    pattern.IncreaseMagnetism(10);
    EXPECT_FLOAT_EQ(pattern.magnetismRate, 20);
    pattern.RemoveMagnetism();
    EXPECT_FLOAT_EQ(pattern.magnetismRate, 0);
}

struct LaserCase {
    float distance;
    float radius;
    int points;
};

class LaserLayoutTest : public ShootingPatternTest, public ::testing::WithParamInterface<LaserCase> {};

// The points are laid out along the tangent at the socket and then turned onto the sphere, so they
// keep the socket's height while the angle between neighbours shrinks a little with distance. The
// single direction has no angle or offset, which leaves the line running along +z.
TEST_P(LaserLayoutTest, PointsLieOnTheSphereTwoRadiiApartAlongTheSurface) {
    const LaserCase& c = GetParam();
    auto* line = h.Add<LineRenderer>("Laser");
    pattern.laserLine.emplace_back(line);
    pattern.directions = {LevelOf(1)};
    pattern.laserRadius = c.radius;
    pattern.Initialize({sockets[0]});
    pattern.ActivatePiercing();
    pattern.UpdateLaser(c.distance);
    ASSERT_TRUE(line->Enabled());
    ASSERT_EQ(line->PositionCount(), c.points);
    const Vector3 p0 = sockets[0]->GetTransform().Position();
    ExpectVec(line->GetPosition(0), p0);
    for (int k = 1; k < c.points; ++k) {
        const Vector3 p = line->GetPosition(k);
        ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
        EXPECT_NEAR(Vec::Magnitude(p), Vec::Magnitude(p0), 1e-3f);
        EXPECT_GT(p.z, line->GetPosition(k - 1).z);  // ahead along the socket's forward
        // The shortest-arc turn from p0 to p0 + h * k * 2r: the angle is atan(k * 2r / |p0|).
        const float expected = std::atan(float(k) * 2 * c.radius / Vec::Magnitude(p0));
        // Rounding can push the dot product of two unit vectors slightly above 1, where acos
        // returns NaN, so it is clamped first.
        EXPECT_NEAR(std::acos(std::clamp(Vec::Dot(Vec::Normalized(p), Vec::Normalized(p0)), -1.0f, 1.0f)),
                    expected, 1e-3f);
    }
}

// The count is the whole number of laser diameters that fit into the distance, but at least 1: 10
// / 2 = 5, 3 / 2 gives 1 and 12 / 0.8 = 15. A zero radius or a negative distance also leaves just
// the point at the socket.
INSTANTIATE_TEST_SUITE_P(Cases, LaserLayoutTest,
                         ::testing::Values(LaserCase{10, 1, 5}, LaserCase{3, 1, 1}, LaserCase{12, 0.4f, 15},
                                           LaserCase{10, 0, 1}, LaserCase{-4, 1, 1}));

// Twelve lines are exactly what the largest layout here needs: two sockets, each with three front
// and three back directions.
TEST_F(ShootingPatternTest, LinesAreAssignedPerSocketAndLevelAndTheRestAreSwitchedOff) {
    for (int k = 0; k < 12; ++k)
        pattern.laserLine.emplace_back(h.Add<LineRenderer>("Laser" + std::to_string(k)));
    pattern.directions = {LevelOf(1), LevelOf(3)};
    pattern.laserRadius = 1;
    pattern.Initialize(sockets);
    // Initialize switches the lines off and makes them as wide as the laser's diameter, 2 * 1 = 2.
    for (auto& line : pattern.laserLine) {
        EXPECT_FALSE(line->Enabled());
        EXPECT_FLOAT_EQ(line->startWidth, 2);
    }
    pattern.ActivatePiercing();
    auto enabled = [&] {
        int n = 0;
        for (auto& line : pattern.laserLine)
            n += line->Enabled() ? 1 : 0;
        return n;
    };
    pattern.UpdateLaser(10);
    // Level 0 has one direction, so each of the two sockets takes one line and the other ten stay
    // off.
    EXPECT_EQ(enabled(), 2);
    pattern.Increment();
    // The first call turns back fire on at level 0 and the second raises it to level 1, which has
    // three directions.
    pattern.IncreaseBackFireLevel();
    pattern.IncreaseBackFireLevel();
    pattern.UpdateLaser(10);
    EXPECT_EQ(enabled(), 12);
    pattern.RemovePiercing();
    // Removing the power-up switches the lines off by itself, without another UpdateLaser.
    EXPECT_EQ(enabled(), 0);
}

TEST_F(ShootingPatternTest, PiercingHurtsEachEnemyOncePerLineAndVolleyAndFiresNoShots) {
    auto* first = h.Add<LineRenderer>("Laser0");
    auto* second = h.Add<LineRenderer>("Laser1");
    pattern.laserLine = {Ref<LineRenderer>(first), Ref<LineRenderer>(second)};
    // Two lines, both straight ahead from the one socket.
    pattern.directions = {PowerUpLevel{{Direction{}, Direction{}}}};
    pattern.laserRadius = 0.5f;
    pattern.laserDamage = 4;
    pattern.Initialize({sockets[0]});
    // Only the first enemy lies on the beam. The second stands 5 units to the side of a laser with
    // a radius of 0.5, and the third is placed 15 units ahead while the laser is 10 long.
    TestEnemy* crossed = MakeEnemy("Crossed", Surface(Vector3(0, RADIUS, 4)), 100, 0.6f);
    TestEnemy* beside = MakeEnemy("Beside", Surface(Vector3(5, RADIUS, 4)), 100, 0.6f);
    TestEnemy* beyond = MakeEnemy("Beyond", Surface(Vector3(0, RADIUS, 15)), 100, 0.6f);
    pattern.ActivatePiercing();
    pattern.UpdateLaser(10);
    h.Step();

    ASSERT_TRUE(Volley(false, true));
    EXPECT_EQ(crossed->hits.size(), 2u);  // once per line
    for (const auto& hit : crossed->hits) {
        EXPECT_FLOAT_EQ(hit.damage, 4);
        ExpectVec(hit.attacker, sockets[0]->GetTransform().Position());
    }
    EXPECT_TRUE(beside->hits.empty());
    EXPECT_TRUE(beyond->hits.empty());
    EXPECT_EQ(normal->ActiveCount(), 0);
    EXPECT_EQ(pattern.ShotsFired(), 0);
    // The interval holds for the lasers too.
    EXPECT_FALSE(pattern.TryShoot(false, true));
    EXPECT_EQ(crossed->hits.size(), 2u);

    // A laser too short for one segment hurts nothing.
    pattern.UpdateLaser(0.9f);
    // A length of 0.9 is less than one diameter of 1, so the line keeps a single point and has no
    // segment to hit with. The volley still counts as fired and TryShoot returns true.
    ASSERT_TRUE(Volley(false, true));
    EXPECT_EQ(crossed->hits.size(), 2u);
}

}  // namespace
