// The ship: lives, revive and death with its cause; stats from the skin; driving by the joystick; auto-aim
// and firing; power-up timers and the shot interval; the aiming circle; enemy shots.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Time.h"
#include "src/game/analytics/Analytics.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/frame/UIController.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/Nuke.h"
#include "src/game/player/PlayerMatchStats.h"
#include "src/game/player/PowerUpController.h"
#include "src/game/progression/PlayerSkinsController.h"
#include "src/ui/UI_Health.h"
#include "src/ui/UI_PowerUpTimers.h"
#include "src/ui/UI_Score.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace engine;
using namespace playertest;

namespace {

// Puts a ship into a minimal match frame and checks its life, its driving, its aiming and its
// power-ups by stepping frames and reading public state. Tests share one order: make the ship, set
// its tunables, step once so that it takes them up, then act and step on. Damage and pick-ups go
// in through the controller's methods, steering through a scripted stick. Results come back from
// the ship, its shooting pattern, the HUD parts and the match statistics. The parameterised
// fixtures below reuse this setup and add just a table of cases.
class PlayerControllerTest : public PlayerTest {
protected:
    PlayerControllerTest() {
        // The match frame the ship reports to; Core never starts here, so the match itself stays idle.
        controller = h.Add<GameController>("GameController");
        gameplay = h.Add<GameplayController>("Gameplay");
        analytics = h.Add<Analytics>("Analytics");
        // Only lost levels matter here: a levelComplete event without a cause is passed over, so
        // the list holds one entry per reported death.
        analytics->LevelReported.Add([this](const std::string& name, const EventData& data) {
            const EventValue* cause = data.Find("deathCause");
            if (name == "levelComplete" && cause) failCauses.push_back(std::get<std::string>(*cause));
        });
        controller->gameplay = gameplay;
        controller->gameAnalytics = analytics;
        SceneObject* hud = h.Create("HUD");
        health = hud->AddComponent<UI_Health>();
        scoreCounter = hud->AddComponent<UI_Score>();
        timers = hud->AddComponent<UI_PowerUpTimers>();
        endSequence = h.Add<EndSequence>("EndSequence");
        powerUps = h.Add<PowerUpController>("PowerUps");
        const PowerUpType all[] = {PowerUpType::MultiShot,   PowerUpType::Flamethrower, PowerUpType::Nuke,
                                   PowerUpType::ExtraMagnet, PowerUpType::BackFire,     PowerUpType::Piercing,
                                   PowerUpType::Rocket};
        // Captions are built from the number of the kind, so the tests can expect "Kind 2" for the
        // nuke and "Kind 5" for piercing. The skin test also relies on the rocket standing at
        // index 6, so keep the order of the list.
        for (PowerUpType t : all) {
            PowerUpData d;
            d.powerUpType = t;
            d.powerUpDisplayName = "Kind " + std::to_string(int(t));
            powerUps->basePowerUpDatas.push_back(d);
        }
        h.Add<CurrencyController>("Currency")->currency = 0;
    }

    // Level −1 means unbought and yields defaultValue; a level of 0 or more indexes the values.
    // With a default of 10, level 0 gives 11 and level 1 gives 12. Add takes ownership, so the
    // returned pointer is the one to keep.
    Upgrade* MakeUpgrade(const std::string& path, float defaultValue, int level = -1) {
        auto u = std::make_unique<Upgrade>();
        u->defaultValue = defaultValue;
        u->values = {defaultValue + 1, defaultValue + 2, defaultValue + 3, defaultValue + 4,
                     defaultValue + 5};
        auto* added = static_cast<Upgrade*>(h.GetEngine().Assets().Add(path, std::move(u)));
        added->Initialize(level);  // after loading, which starts every upgrade unbought
        return added;
    }
    // A skin with one fire pattern of `directions` per level and the given extra lives.
    PlayerSkinsController* MakeSkins(float extraLives, std::vector<int> directions = {1}) {
        auto skins = std::make_unique<PlayerSkinsController>();
        PlayerSkin skin;
        skin.attackSpeed = MakeUpgrade("test/attack.json", 0.5f);
        skin.bulletDamage = MakeUpgrade("test/damage.json", 10);
        skin.extraLives = MakeUpgrade("test/lives.json", extraLives);
        // One entry of `directions` makes one level: {1, 3, 2} gives three levels with one, three
        // and two directions. The second number of a direction grows by 5 with k, so directions
        // within a level differ.
        for (int n : directions) {
            PowerUpLevel level;
            for (int k = 0; k < n; ++k)
                level.directions.push_back(Direction{Vector3(0.0f), float(k) * 5.0f});
            skin.firePattern.push_back(level);
        }
        skins->playerSkins.push_back(skin);
        return static_cast<PlayerSkinsController*>(
            h.GetEngine().Assets().Add("test/skins.json", std::move(skins)));
    }

    float Now() const { return float(Time::Elapsed()); }

    GameController* controller = nullptr;
    GameplayController* gameplay = nullptr;
    Analytics* analytics = nullptr;
    // The death causes of the lost levels the ship reported.
    std::vector<std::string> failCauses;
    UI_Health* health = nullptr;
    UI_Score* scoreCounter = nullptr;
    UI_PowerUpTimers* timers = nullptr;
    EndSequence* endSequence = nullptr;
    PowerUpController* powerUps = nullptr;
};

// The lives are one more than the whole part of the skin's extra lives: 2.5 gives 3 and 1.4 gives
// 2, so a fraction adds no life.
struct LivesCase {
    float extraLives;
    int lives;
};

class PlayerLivesTest : public PlayerControllerTest, public ::testing::WithParamInterface<LivesCase> {};

// Spends the lives one at a time with two hits of 60. The first leaves 40; the second overshoots
// by 20, yet the revived ship has the full 100, so the excess is not carried over. With a single
// life the loop is skipped and the first fatal hit ends the ship.
TEST_P(PlayerLivesTest, EachLifeButTheLastRevivesInvulnerableTheLastDiesWithItsCause) {
    const LivesCase& c = GetParam();
    Ship s = MakeShip();
    // The skin and the text are assigned before the first step, after which the lives are expected
    // to be set.
    s.controller->skinsController = MakeSkins(c.extraLives);
    SceneObject* text = h.Create("ExtraLifeText");
    text->AddComponent<LineRenderer>();  // a marker to count the copies by
    text->SetActive(false);
    s.controller->extraLiveText.SetOriginal(text);
    h.Step();
    ASSERT_EQ(s.controller->livesLeft, c.lives);
    EXPECT_EQ(health->lives, c.lives);

    for (int life = 1; life < c.lives; ++life) {
        s.controller->TakeDamage(60, "Mine Explosion");
        EXPECT_FLOAT_EQ(s.controller->Health(), 40);
        s.controller->TakeDamage(60, "Mine Explosion");
        EXPECT_TRUE(s.controller->IsAlive());
        EXPECT_FLOAT_EQ(s.controller->Health(), 100);
        EXPECT_EQ(s.controller->livesLeft, c.lives - life);
        EXPECT_EQ(health->LivesShown(), c.lives - life);
        EXPECT_TRUE(s.controller->IsInvulnerable());
        // Everything is ignored for the 5 s of invulnerability.
        h.StepSeconds(4.9f);
        s.controller->TakeDamage(500, "Mine Explosion");
        EXPECT_FLOAT_EQ(s.controller->Health(), 100);
        // The waits add up to 5.1 s, just past the end of the invulnerability. Without it the next
        // round's hits would be ignored and the life count would no longer match the loop.
        h.StepSeconds(0.2f);
        EXPECT_FALSE(s.controller->IsInvulnerable());
    }
    // One floating text per life spent, shown where the ship is.
    const auto texts = h.GetEngine().FindObjectsOfType<LineRenderer>();
    EXPECT_EQ(int(texts.size()), c.lives - 1);
    for (LineRenderer* t : texts)
        ExpectVec(t->GetTransform().Position(), s.object->GetTransform().Position(), 1e-2f);

    // A hit equal to the remaining health is already fatal. Its cause differs from that of the
    // hits before, which shows that the report carries the killing hit's cause.
    s.controller->TakeDamage(100, "DeathLanding");
    EXPECT_FALSE(s.controller->IsAlive());
    EXPECT_EQ(s.controller->livesLeft, 0);
    EXPECT_EQ(s.controller->DeathCause(), "DeathLanding");
    EXPECT_TRUE(s.object->GetComponent<RigidBody>()->IsKinematic());
    EXPECT_FALSE(timers->IsShown());
    EXPECT_EQ(failCauses, std::vector<std::string>{"DeathLanding"});
    // The loss is held back for 5 s after the death; the checks at 4.9 and 5.1 s bracket it.
    h.StepSeconds(4.9f);
    EXPECT_FALSE(gameplay->HasLost());
    h.StepSeconds(0.2f);
    EXPECT_TRUE(gameplay->HasLost());
    EXPECT_EQ(PlayerMatchStats::Current().livesLeft, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerLivesTest,
                         ::testing::Values(LivesCase{0, 1}, LivesCase{2, 3}, LivesCase{2.5f, 3},
                                           LivesCase{1.4f, 2}));

// Gives the ship a score and coins while it lives, kills it, and repeats the same calls. The old
// values must stand, and the second hit must not report another death.
TEST_F(PlayerControllerTest, ADeadShipTakesNoDamageScoreCoinsNorPowerUps) {
    Ship s = MakeShip();
    h.Step();
    s.controller->SetScore(40);
    s.controller->PickUpCoin(3);
    EXPECT_EQ(scoreCounter->targetScore, 40);
    EXPECT_EQ(CurrencyController::Currency(), 3);
    s.controller->TakeDamage(100, "Enemy");
    ASSERT_FALSE(s.controller->IsAlive());

    s.controller->TakeDamage(100, "Enemy");
    s.controller->SetScore(90);
    s.controller->PickUpCoin(5);
    s.controller->UnlockPowerUp(PowerUpType::MultiShot, 10);
    EXPECT_FLOAT_EQ(s.controller->Health(), 0);
    EXPECT_EQ(s.controller->Score(), 40);
    EXPECT_EQ(CurrencyController::Currency(), 3);
    EXPECT_FALSE(s.controller->isDiagonalActive);
    EXPECT_TRUE(timers->Timers().empty());
    EXPECT_EQ(failCauses.size(), 1u);
    // It no longer moves either.
    const Vector3 before = s.object->GetTransform().Position();
    s.joystick->SetDirection(Vector2(0, 1));
    h.Step(30);
    ExpectVec(s.object->GetTransform().Position(), before);
}

// Follows the skin's numbers into the shooting pattern after the first step. Laser damage is
// derived from bullet damage, 12 × 0.5 = 6, and one extra life makes two lives.
TEST_F(PlayerControllerTest, TheSkinGivesThePatternItsDamageIntervalLevelsAndLaserLines) {
    Ship s = MakeShip(2);
    PlayerSkinsController* skins = MakeSkins(1, {1, 3, 2});
    skins->playerSkins[0].bulletDamage->Initialize(1);
    PowerUpData own;
    own.powerUpType = PowerUpType::Rocket;
    // The rocket is taken out of the general list and handed to the skin instead, so finding it in
    // the final list shows that the skin's own power-ups were merged in: 6 + 1 = 7 kinds.
    powerUps->basePowerUpDatas.erase(powerUps->basePowerUpDatas.begin() + 6);
    skins->playerSkins[0].powerUpThatCanDrop = {own};
    s.controller->skinsController = skins;
    s.controller->piercingDamageMultiplier = 0.5f;
    s.controller->piercingWidth = 0.25f;
    s.controller->rocketAoeRadius = 4;
    s.controller->piercingTemplate.SetOriginal(MakeLaserTemplate());
    h.Step();
    const DirectionalShootingPatterns& p = s.controller->shootingPattern;
    EXPECT_FLOAT_EQ(p.damage, 12);  // level 1 of values 11, 12, ...
    EXPECT_FLOAT_EQ(p.attackRate, 0.5f);
    EXPECT_FLOAT_EQ(p.laserDamage, 6);
    EXPECT_FLOAT_EQ(p.laserRadius, 0.25f);
    EXPECT_FLOAT_EQ(p.rocketAoe, 4);
    // The upgrade level is reported one higher than its index, so index 1 reads as 2.
    EXPECT_EQ(p.damageUpgradeLevel, 2);
    EXPECT_EQ(p.LevelCount(), 3);
    EXPECT_EQ(s.controller->livesLeft, 2);
    // The largest level has three directions: 3 x 2 sockets x 2 lines, whatever level is running.
    EXPECT_EQ(p.laserLine.size(), 12u);
    EXPECT_EQ(powerUps->finalPowerUpList.count(PowerUpType::Rocket), 1u);
    EXPECT_EQ(powerUps->finalPowerUpTypes.size(), 7u);
}

// One stick position with the travel it must cause. Speed goes with the square of the deflection:
// half a stick gives 5 × 0.25 = 1.25. A stick pushed to 3 counts as 1 and still gives 5.
struct DriveCase {
    Vector2 stick;
    Vector3 direction;  // world direction of travel at the north pole
    float speed;
};

class PlayerDriveTest : public PlayerControllerTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(PlayerDriveTest, TheStickNegatedInTheShipsAxesAtSpeedTimesDeflectionSquared) {
    const DriveCase& c = GetParam();
    Ship s = MakeShip();
    // Auto-aim is off so that the facing checked further down comes from the driving.
    s.controller->haveAutoRetarget = false;
    s.controller->forwardMovement = 5;
    h.Step();
    s.joystick->SetDirection(c.stick);
    h.Step(30);
    const Vector3 at = s.object->GetTransform().Position();
    EXPECT_NEAR(Vec::Magnitude(at), RADIUS, 1e-2f);
    const Vector3 travelled = at - Vector3(0, RADIUS, 0);
    // 30 frames, the last of whose moves lands at the next physics step.
    EXPECT_NEAR(Vec::Magnitude(Vec::ProjectOnPlane(travelled, Vec::Up())), c.speed * 29 / 60, 0.02f);
    EXPECT_GT(Vec::Dot(Vec::Normalized(travelled), c.direction), 0.99f);
    // The model turns towards the way it goes.
    EXPECT_GT(Vec::Dot(s.model->GetTransform().Forward(), c.direction), 0.9f);

    // Let go: the ship stops and the model keeps its facing.
    const Vector3 facing = s.model->GetTransform().Forward();
    s.joystick->Release();
    // One more step lets the last move land before the resting position is taken; otherwise that
    // move would look like drift.
    h.Step();
    const Vector3 stopped = s.object->GetTransform().Position();
    h.Step(30);
    ExpectVec(s.object->GetTransform().Position(), stopped);
    ExpectVec(s.model->GetTransform().Forward(), facing, 1e-2f);
    ExpectVec(s.controller->targetDir, Vector3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerDriveTest,
                         ::testing::Values(DriveCase{Vector2(0, 1), Vector3(0, 0, -1), 5},
                                           DriveCase{Vector2(1, 0), Vector3(-1, 0, 0), 5},
                                           DriveCase{Vector2(0, -0.5f), Vector3(0, 0, 1), 1.25f},
                                           DriveCase{Vector2(0, -3), Vector3(0, 0, 1), 5}));

TEST_F(PlayerControllerTest, WithoutAJoystickOfItsOwnTheShipSteersByTheUiControllersJoystick) {
    Ship s = MakeShip();
    s.controller->haveAutoRetarget = false;
    // Without its own reference the ship has to fall back on the stick held by the UI controller,
    // which it reaches through the game controller.
    s.controller->joystick.Reset();
    auto* ui = h.Add<UIController>("UI");
    auto* stick = h.Add<ScriptedJoystick>("UiStick");
    ui->joystick = Ref<ui::IJoystick>(stick, stick);
    controller->uiController = ui;
    h.Step();
    EXPECT_EQ(s.controller->Joystick(), stick);
    stick->SetDirection(Vector2(1, 0));
    h.Step(20);
    // A stick of (1, 0) drives towards negative x, as in the drive cases, so this shows that the
    // borrowed stick really steers.
    EXPECT_LT(s.object->GetTransform().Position().x, -1.0f);
}

// Three stages on one ship: an empty world, an enemy in range but at the wrong angle, and one that
// fits both limits. The enemies have a million health so that the hits do not remove them during
// the test.
TEST_F(PlayerControllerTest, WithAlwaysRetargetItFiresOnlyWhileATargetIsFound) {
    Ship s = MakeShip(2);
    s.controller->retargetEnemyRadius = 20;
    s.controller->retargetMaxAngle = 60;
    h.Step();
    h.StepSeconds(2);
    EXPECT_EQ(s.controller->shootingPattern.ShotsFired(), 0);
    EXPECT_FALSE(s.controller->CurrentTarget());

    // Behind the ship, out of the angle: still nothing.
    MakeEnemy("Behind", Surface(Vector3(0, RADIUS, -6)), 1e6f);
    h.StepSeconds(2);
    EXPECT_EQ(s.controller->shootingPattern.ShotsFired(), 0);

    // Ahead: the model turns to it and every volley fires one shot per socket.
    TestEnemy* ahead = MakeEnemy("Ahead", Surface(Vector3(3, RADIUS, 12)), 1e6f);
    h.Step(2);
    ASSERT_EQ(s.controller->CurrentTarget().Get(), &ahead->GetGameObject());
    const Vector3 toAhead =
        Vec::Normalized(ahead->GetTransform().Position() - s.object->GetTransform().Position());
    EXPECT_GT(Vec::Dot(s.model->GetTransform().Forward(), toAhead), 0.99f);
    const int volleysBefore = s.controller->shootingPattern.VolleysFired();
    // At an interval of 0.5 s this leaves room for about four volleys; the range of three to four
    // allows for where the timer stood and for frame rounding.
    h.StepSeconds(2.02f);
    const int volleys = s.controller->shootingPattern.VolleysFired() - volleysBefore;
    EXPECT_GE(volleys, 3);
    EXPECT_LE(volleys, 4);
    EXPECT_EQ(s.controller->shootingPattern.ShotsFired(), 2 * s.controller->shootingPattern.VolleysFired());
    EXPECT_EQ(PlayerMatchStats::Current().shots, s.controller->shootingPattern.ShotsFired());
}

TEST_F(PlayerControllerTest, AnEnemyWithinTheDangerDistanceIsChosenOverBetterAngledOnes) {
    Ship s = MakeShip();
    s.controller->retargetEnemyRadius = 30;
    s.controller->retargetMaxAngle = 90;
    s.controller->dangerDistance = 4;
    // The squared distance is a field of its own, so it is set along with the plain one: 4 × 4 =
    // 16.
    s.controller->dangerSqr = 16;
    // The first volley comes after a full interval, so 100 s keeps shots from killing enemies
    // while the choice is checked.
    s.controller->shootingPattern.attackRate = 100;
    h.Step();
    MakeEnemy("StraightAhead", Surface(Vector3(0, RADIUS, 15)));
    MakeEnemy("AlsoAhead", Surface(Vector3(0.5f, RADIUS, 20)));
    // About 3.2 units away but some 72 degrees off the axis: a poor angle, yet inside the danger
    // distance of 4. The enemy that cannot be aimed at is closer still, so plain nearness would
    // pick the wrong one.
    TestEnemy* close = MakeEnemy("Close", Surface(Vector3(3, RADIUS, 1)));
    TestEnemy* hidden = MakeEnemy("NotAimable", Surface(Vector3(1, RADIUS, 1)));
    hidden->aimable = false;
    h.Step(2);
    EXPECT_EQ(s.controller->CurrentTarget().Get(), &close->GetGameObject());
}

TEST_F(PlayerControllerTest, AnEnemyThatHasDiedIsNeverChosenEvenWhenStillInTheWorldAndBestAimed) {
    Ship s = MakeShip();
    s.controller->retargetEnemyRadius = 30;
    s.controller->retargetMaxAngle = 90;
    s.controller->dangerDistance = 4;
    s.controller->dangerSqr = 16;
    s.controller->shootingPattern.attackRate = 100;
    h.Step();
    // Dead this frame, its collider not yet gone: straight ahead and within the danger distance.
    TestEnemy* dead = MakeEnemy("Dead", Surface(Vector3(0, RADIUS, 2)));
    // Health is set directly, without the usual death handling, so the object stays in the world
    // and would win on both angle and distance if health were not looked at.
    dead->health = 0;
    TestEnemy* alive = MakeEnemy("Alive", Surface(Vector3(8, RADIUS, 12)));
    h.Step(2);
    EXPECT_EQ(s.controller->CurrentTarget().Get(), &alive->GetGameObject());
}

// Both rows keep the enemies beyond the danger distance of 4. In the first the aimed one is
// nearer, 8 units against about 15.6; in the second it is farther, 15 against about 11.7.
struct AimCase {
    Vector3 aimed;  // nearly straight ahead
    Vector3 wide;   // well off the model's forward axis
};

class PlayerAimTest : public PlayerControllerTest, public ::testing::WithParamInterface<AimCase> {};

// Outside the danger distance the best-aimed enemy is chosen whether it is the nearer or the farther one,
// so the choice does not hang on the order the query meets them in.
TEST_P(PlayerAimTest, OutsideTheDangerDistanceTheBestAimedEnemyIsChosen) {
    Ship s = MakeShip();
    s.controller->retargetEnemyRadius = 30;
    s.controller->retargetMaxAngle = 90;
    s.controller->dangerDistance = 4;
    s.controller->dangerSqr = 16;
    s.controller->shootingPattern.attackRate = 100;
    h.Step();
    TestEnemy* aimed = MakeEnemy("Aimed", Surface(GetParam().aimed));
    MakeEnemy("Wide", Surface(GetParam().wide));
    // Waits at most five frames for the first choice, so a ship that finds nothing fails the check
    // below and does not hang the test.
    for (int frame = 0; frame < 5 && !s.controller->CurrentTarget(); ++frame)
        h.Step();
    EXPECT_EQ(s.controller->CurrentTarget().Get(), &aimed->GetGameObject());
    // Three more frames show that the choice holds and does not flip to the other enemy once the
    // model has turned.
    h.Step(3);
    EXPECT_EQ(s.controller->CurrentTarget().Get(), &aimed->GetGameObject());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerAimTest,
                         ::testing::Values(AimCase{Vector3(0, RADIUS, 8), Vector3(12, RADIUS, 10)},
                                           AimCase{Vector3(0, RADIUS, 15), Vector3(10, RADIUS, 6)}));

TEST_F(PlayerControllerTest, WithoutAlwaysRetargetItFiresFreelyAndAimsWhenTheStickIsLetGo) {
    Ship s = MakeShip();
    s.controller->alwaysRetarget = false;
    // With a limit of 180 degrees the enemy to the side is within the angle, so the missing target
    // before the release is due to the stick and not to the angle.
    s.controller->retargetMaxAngle = 180;
    h.Step();
    TestEnemy* enemy = MakeEnemy("Aside", Surface(Vector3(8, RADIUS, 0)), 1e6f);
    h.StepSeconds(1.1f);
    // Volleys fall at 0.5 and 1.0 s, which makes two within 1.1 s although no target is held.
    EXPECT_EQ(s.controller->shootingPattern.VolleysFired(), 2);
    EXPECT_FALSE(s.controller->CurrentTarget());
    EXPECT_FALSE(s.object->GetComponentInChildren<LineRenderer>());
    s.joystick->Release();
    h.Step();
    EXPECT_EQ(s.controller->CurrentTarget().Get(), &enemy->GetGameObject());
}

TEST_F(PlayerControllerTest, PowerUpsSetTheIntervalAndTheLastExpiryOfAnyRestoresTheSkinsInterval) {
    Ship s = MakeShip();
    s.controller->fireAttackRateMultiplier = 0.5f;
    s.controller->rocketFireRateMultiplier = 2;
    s.controller->rocketAoeRadius = 3;
    h.Step();
    // A reference, not a copy: the checks after each step read the pattern as it then stands.
    DirectionalShootingPatterns& p = s.controller->shootingPattern;
    ASSERT_FLOAT_EQ(p.attackTimer.duration, 0.5f);

    s.controller->UnlockPowerUp(PowerUpType::Rocket, 10);
    EXPECT_FLOAT_EQ(p.attackTimer.duration, 1.0f);
    EXPECT_FLOAT_EQ(p.aoeRange, 3);
    s.controller->UnlockPowerUp(PowerUpType::Flamethrower, 4);
    // The multiplier is applied to the skin's interval, 0.5 × 0.5 = 0.25. Applied to the rocket's
    // running 1.0 s it would have given 0.5.
    EXPECT_FLOAT_EQ(p.attackTimer.duration, 0.25f);
    // The flamethrower ends first: the skin's interval is back although rockets still run.
    h.StepSeconds(4.05f);
    EXPECT_FALSE(s.controller->isFlamethrowerActive);
    EXPECT_TRUE(s.controller->rocketActive);
    EXPECT_FLOAT_EQ(p.attackTimer.duration, 0.5f);
    // Brings the time since the pick-ups to 10.05 s, just past the rocket's 10 s.
    h.StepSeconds(6);
    EXPECT_FALSE(s.controller->rocketActive);
    EXPECT_FLOAT_EQ(p.aoeRange, 0);
}

TEST_F(PlayerControllerTest, CollectingAgainRenewsTheEndAndAppliesTheEffectAgain) {
    Ship s = MakeShip();
    // Three levels leave room for two steps up from level 0, one for each multi-shot collected.
    s.controller->shootingPattern.directions = {PowerUpLevel{{Direction{}}}, PowerUpLevel{{Direction{}}},
                                                PowerUpLevel{{Direction{}}}};
    h.Step();
    DirectionalShootingPatterns& p = s.controller->shootingPattern;
    s.controller->UnlockPowerUp(PowerUpType::MultiShot, 5);
    s.controller->UnlockPowerUp(PowerUpType::ExtraMagnet, 5);
    h.StepSeconds(3);
    s.controller->UnlockPowerUp(PowerUpType::MultiShot, 5);
    s.controller->UnlockPowerUp(PowerUpType::ExtraMagnet, 5);
    s.controller->UnlockPowerUp(PowerUpType::BackFire, 5);
    // Effects add up while the time is renewed: the level goes 0, 1, 2 and the magnet gains 10 per
    // pick-up. The back fire goes from −1, its off state, to 0.
    EXPECT_EQ(p.level, 2);
    EXPECT_FLOAT_EQ(p.magnetismRate, 20);
    EXPECT_EQ(p.backFireLevel, 0);
    EXPECT_NEAR(s.controller->diagonalPowerUpTime, Now() + 5, 1e-3f);
    // 3 s later the first collection would have ended; the renewal keeps them on.
    h.StepSeconds(3);
    EXPECT_TRUE(s.controller->isDiagonalActive);
    // The renewal at 3 s moved the end to 8 s, and the clock now stands 8.1 s after the first
    // pick-up. Expiry clears the stacked effect at once and does not step it down by one.
    h.StepSeconds(2.1f);
    EXPECT_FALSE(s.controller->isDiagonalActive);
    EXPECT_EQ(p.level, 0);
    EXPECT_FLOAT_EQ(p.magnetismRate, 0);
    EXPECT_EQ(p.backFireLevel, -1);
}

TEST_F(PlayerControllerTest, EveryPowerUpRegistersAHudTimerWithItsNameAndTheNukeFallsOnTheShip) {
    Ship s = MakeShip();
    h.Step();
    // No frame is stepped after this reading, so the end time of a 6 s power-up must be this value
    // plus 6.
    const float now = Now();
    SceneObject* nukeTemplate = h.Create("NukeTemplate");
    nukeTemplate->AddComponent<Nuke>();
    nukeTemplate->SetActive(false);
    endSequence->nukeTemplate.SetOriginal(nukeTemplate);
    s.controller->UnlockPowerUp(PowerUpType::Nuke, 0);
    s.controller->UnlockPowerUp(PowerUpType::Piercing, 6);
    s.controller->UnlockPowerUp(PowerUpType::Piercing, 6);
    // One nuke, high above the ship (its surface point, then the radius and the nuke's offset again).
    const auto nukes = h.GetEngine().FindObjectsOfType<Nuke>();
    ASSERT_EQ(nukes.size(), 1u);
    const Vector3 shipPos = s.object->GetTransform().Position();
    ExpectVec(nukes[0]->GetTransform().Position(), shipPos + Vec::Normalized(shipPos) * (RADIUS + 10), 1e-2f);
    // Three pick-ups make two timers: the second piercing renews the running one. The captions
    // still list both piercing pick-ups.
    ASSERT_EQ(timers->Timers().size(), 2u);
    EXPECT_EQ(timers->Timers()[0].powerUpId, PowerUpType::Nuke);
    EXPECT_EQ(timers->Timers()[0].displayName, "Kind 2");
    EXPECT_NEAR(timers->Timers()[1].endTime, now + 6, 1e-3f);
    EXPECT_EQ(timers->Captions(), (std::vector<std::string>{"Kind 2", "Kind 5", "Kind 5"}));
}

TEST_F(PlayerControllerTest, WhilePiercingRunsTheLasersFollowTheShipAndNoShotsFly) {
    Ship s = MakeShip();
    s.controller->alwaysRetarget = false;
    s.controller->piercingTemplate.SetOriginal(MakeLaserTemplate());
    s.controller->piercingDistance = 6;
    s.controller->piercingWidth = 0.5f;
    h.Step();
    TestEnemy* enemy = MakeEnemy("Ahead", Surface(Vector3(0, RADIUS, 4)), 1e6f, 0.6f);
    // The numbers here rest on the 0.5 s interval: 1.1 s of the 3 s power-up gives two laser hits
    // and no shot from the pool.
    s.controller->UnlockPowerUp(PowerUpType::Piercing, 3);
    h.StepSeconds(1.1f);
    EXPECT_EQ(s.controller->shootingPattern.ShotsFired(), 0);
    EXPECT_EQ(enemy->hits.size(), 2u);
    auto* line = s.controller->shootingPattern.laserLine[0].Get();
    ASSERT_TRUE(line->Enabled());
    EXPECT_EQ(line->PositionCount(), 6);
    h.StepSeconds(2);
    EXPECT_FALSE(line->Enabled());
    // After 3.1 s the laser is off, and 0.6 s more is longer than one interval, so ordinary firing
    // must have resumed.
    h.StepSeconds(0.6f);
    EXPECT_GT(s.controller->shootingPattern.ShotsFired(), 0);
}

// One point more than asked for is drawn, since the last repeats the first to close the ring. Zero
// or a negative number draws nothing.
struct CircleCase {
    int points;
    int drawn;
};

class AimingCircleTest : public PlayerControllerTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(AimingCircleTest, TheCircleLiesOnThePlanetAtTheSearchRadiusAlongTheSurface) {
    const CircleCase& c = GetParam();
    Ship s = MakeShip();
    SceneObject* circleObject = h.Create("Circle");
    auto* circle = circleObject->AddComponent<LineRenderer>();
    s.controller->circleLine = circle;
    s.controller->retargetCirclePoints = c.points;
    s.controller->retargetEnemyRadius = 10;
    h.Step(2);
    ASSERT_EQ(circle->PositionCount(), c.drawn);
    EXPECT_TRUE(circle->Enabled());
    const Vector3 ship = s.object->GetTransform().Position();
    for (int k = 0; k < c.drawn; ++k) {
        const Vector3 p = circle->GetPosition(k);
        ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) << k;
        EXPECT_NEAR(Vec::Magnitude(p), RADIUS, 1e-2f);
        // The distance is the arc along the surface: the angle between the two directions times
        // the radius. The clamp matters because rounding can push the dot product just past 1,
        // where acos gives NaN.
        const float arc =
            RADIUS * std::acos(std::clamp(Vec::Dot(Vec::Normalized(p), Vec::Normalized(ship)), -1.0f, 1.0f));
        EXPECT_NEAR(arc, 10.0f, 1e-2f) << k;
    }
    // An empty circle has no first or last point to compare, and its last index would be −1.
    if (c.drawn > 0) ExpectVec(circle->GetPosition(0), circle->GetPosition(c.drawn - 1), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AimingCircleTest,
                         ::testing::Values(CircleCase{32, 33}, CircleCase{3, 4}, CircleCase{0, 0},
                                           CircleCase{-2, 0}));

TEST_F(PlayerControllerTest, AnEnemyShotHurtsTheShipAndEndsWhileTheShipLives) {
    Ship s = MakeShip();
    // Aiming and firing are off, so the shots in play are just those spawned by hand below.
    s.controller->alwaysRetarget = false;
    s.controller->haveAutoRetarget = false;
    s.controller->disableFire = true;
    h.Step();
    ProjectilePool* enemyShots =
        MakePool("EnemyShots", MakeShotTemplate("EnemyShot", "EnemyProjectile", 0, 10, Mask("Player")));
    // Spawned on the ship itself, so the contact comes within the two frames stepped and needs no
    // flight.
    Projectile* shot = enemyShots->Spawn(s.object->GetTransform().Position(), Quat::Identity());
    shot->damage = 30;
    h.Step(2);
    EXPECT_FLOAT_EQ(s.controller->Health(), 70);
    EXPECT_FALSE(shot->IsFlying());

    // The ship's own shots never touch it.
    Projectile* mine = s.shots->Spawn(s.object->GetTransform().Position(), Quat::Identity());
    // At speed 0 the shot stays on the ship for both frames, which gives a contact between the two
    // the chance to show.
    mine->speed = 0;
    h.Step(2);
    EXPECT_FLOAT_EQ(s.controller->Health(), 70);
    EXPECT_TRUE(mine->IsFlying());

    // A shot that kills stays (the ship is gone anyway) and the cause is the enemy shot. (The ship's own
    // shot would end it first: it goes.)
    mine->HandleDeath(nullptr);
    Projectile* last = enemyShots->Spawn(s.object->GetTransform().Position(), Quat::Identity());
    // The ship has 70 left from the first shot, so 100 is fatal, whereas the earlier 30 was not.
    // That difference decides whether the shot ends on contact.
    last->damage = 100;
    h.Step(2);
    EXPECT_FALSE(s.controller->IsAlive());
    EXPECT_EQ(s.controller->DeathCause(), "Enemy Projectile");
    EXPECT_TRUE(last->IsFlying());
}

}  // namespace
