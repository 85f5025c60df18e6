// Power-up drops (the growing chance, the forced first drop, the match's list of kinds), the dropped item's
// life and pick-up, each kind's effect and expiry on the ship, the nuke and the physics burst.
#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "src/game/enemies/BaseStaticEnemy.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/player/Explode.h"
#include "src/game/player/Nuke.h"
#include "src/game/player/PowerUp.h"
#include "src/game/player/PowerUpController.h"
#include "src/game/progression/ProgressionLink.h"
#include "src/ui/UI_PowerUpTimers.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace engine;
using namespace playertest;

namespace {

// Gives each test a drop controller, the HUD timers and one inactive item template shared by all
// kinds. Tests fill the controller's list, call FinalizePowerUps, and take a first Step before
// rolling for drops.
class PowerUpTest : public PlayerTest {
protected:
    PowerUpTest() {
        // The progression hooks are static and outlive a test, so they are reset here and again in
        // the destructor; otherwise one test's unlocks would reach the next.
        ProgressionLink::Reset();
        // A fixed seed makes every run see the same draws.
        Random::InitState(11);
        controller = h.Add<PowerUpController>("PowerUps");
        timers = h.Add<UI_PowerUpTimers>("Timers");
        item = h.Create("PowerUpTemplate");
        item->SetActive(false);
        item->SetLayer(Layers::NameToLayer("Pickup"));
        item->AddComponent<SphereCollider>()->SetTrigger(true);
        item->AddComponent<PowerUp>();
    }
    ~PowerUpTest() override { ProgressionLink::Reset(); }

    // An empty unlockable marks a kind that needs no unlock. The display name carries the enum's
    // number, so a test can tell it from a name it sets itself.
    PowerUpData Kind(PowerUpType type, float duration = 5, std::string unlockable = {}) {
        PowerUpData d;
        d.powerUpType = type;
        d.duration = duration;
        d.itemTemplate.SetOriginal(item);
        d.unlockable = std::move(unlockable);
        d.powerUpDisplayName = "Kind " + std::to_string(int(type));
        return d;
    }
    // The next roll's draw, read from a copy of the shared generator.
    static float NextDraw() {
        // Drawing from a copy leaves the shared generator where it was, so the roll that follows
        // gets this same value. The prediction holds as long as the chance is the first thing the
        // roll draws.
        RandomGenerator copy;
        copy.SetState(Random::GetState());
        return copy.Value();
    }
    // The template carries a PowerUp too, but it is inactive; the counts in the tests rely on the
    // search leaving it out.
    std::vector<PowerUp*> Items() { return h.GetEngine().FindObjectsOfType<PowerUp>(); }

    PowerUpController* controller = nullptr;
    UI_PowerUpTimers* timers = nullptr;
    SceneObject* item = nullptr;
};

// Predicts each roll from the peeked draw and keeps its own count of misses, so both the chance
// and the outcome are checked 200 times.
TEST_F(PowerUpTest, TheChanceGrowsByItsIncrementWithEachMissAndFallsBackAfterADrop) {
    controller->baseChance = 10;
    controller->failIncrement = 5;
    controller->basePowerUpDatas = {Kind(PowerUpType::MultiShot), Kind(PowerUpType::Rocket)};
    controller->FinalizePowerUps();
    h.Step();
    int misses = 0;
    int drops = 0;
    for (int roll = 0; roll < 200; ++roll) {
        // The k-th roll after a drop has 10 + 5 (k - 1) percent.
        ASSERT_EQ(controller->currentPowerUpDropChance, 10 + 5 * misses) << "roll " << roll;
        // After three misses the chance is 25, so a draw of 0.2 drops (20 <= 25) and one of 0.3
        // does not. Equality counts as a drop.
        const bool expected = NextDraw() * 100 <= float(controller->currentPowerUpDropChance);
        PowerUp* dropped = controller->TrySpawnPowerUp(Surface(Vector3(1, 1, 1)));
        ASSERT_EQ(dropped != nullptr, expected) << "roll " << roll;
        if (dropped) {
            ++drops;
            misses = 0;
            EXPECT_TRUE(dropped->id == PowerUpType::MultiShot || dropped->id == PowerUpType::Rocket);
        } else {
            ++misses;
        }
    }
    // Not left to luck: after 18 misses the chance is 10 + 5 * 18 = 100, so a drop comes by the
    // 19th roll at the latest and 200 rolls give at least ten.
    EXPECT_GT(drops, 5);
    // No Step runs during the rolls, so no item can age or be collected and every drop is still in
    // the scene.
    EXPECT_EQ(int(Items().size()), drops);
    // From 100 percent on every roll drops.
    controller->currentPowerUpDropChance = 100;
    // A drop sets the chance back to the base, so the base must be 100 as well or the second roll
    // could miss.
    controller->baseChance = 100;
    for (int roll = 0; roll < 20; ++roll)
        EXPECT_NE(controller->TrySpawnPowerUp(Vector3(0, RADIUS, 0)), nullptr);
}

TEST_F(PowerUpTest, AKindUnlockedJustBeforeTheMatchDropsOnTheFirstRollAndOnlyOnce) {
    // The hooks are set before the first Step, because that is when the controller decides whether
    // a drop is forced.
    ProgressionLink::lastUnlock = [] {
        return std::optional<ProgressionLink::LastUnlock>({false, PowerUpType::Piercing});
    };
    ProgressionLink::unlockProgress = [] { return 0.5f; };
    // With no base chance and no growth the chance stays at 0, so the first item can be put down
    // to the forced drop.
    controller->baseChance = 0;
    controller->failIncrement = 0;
    controller->basePowerUpDatas = {Kind(PowerUpType::MultiShot), Kind(PowerUpType::Piercing)};
    controller->FinalizePowerUps();
    h.Step();
    ASSERT_TRUE(controller->haveForcePowerUp);
    PowerUp* first = controller->TrySpawnPowerUp(Surface(Vector3(0, 1, 1)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, PowerUpType::Piercing);
    EXPECT_FALSE(controller->haveForcePowerUp);
    // A draw of exactly 0 would still pass 0 <= 0, so a roll is checked only when its draw is
    // above that.
    for (int roll = 0; roll < 20; ++roll)
        if (NextDraw() > 0) {
            EXPECT_EQ(controller->TrySpawnPowerUp(Surface(Vector3(0, 1, 1))), nullptr);
        }
}

// One unlock situation: what was unlocked last, the progress made since, and whether the first
// drop should be forced.
struct ForceCase {
    bool isShipUnlock;
    float progress;
    bool forced;
};

class ForcedDropTest : public PowerUpTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForcedDropTest, OnlyAPowerUpUnlockWithLittleProgressSinceIsForced) {
    const ForceCase c = GetParam();
    ProgressionLink::lastUnlock = [c] {
        return std::optional<ProgressionLink::LastUnlock>({c.isShipUnlock, PowerUpType::Rocket});
    };
    ProgressionLink::unlockProgress = [c] { return c.progress; };
    // The match list is empty here, so the flag depends on the unlock alone and not on whether the
    // kind can drop.
    h.Step();
    EXPECT_EQ(controller->haveForcePowerUp, c.forced);
}

// Progress of 0 and 0.5 still forces the drop and 0.75 no longer does; a ship unlock does not
// force one even at 0.
INSTANTIATE_TEST_SUITE_P(Cases, ForcedDropTest,
                         ::testing::Values(ForceCase{false, 0, true}, ForceCase{false, 0.5f, true},
                                           ForceCase{false, 0.75f, false}, ForceCase{true, 0, false}));

TEST_F(PowerUpTest, AForcedKindMissingFromTheMatchAndAnEmptyListDropNothingButResetTheChance) {
    ProgressionLink::lastUnlock = [] {
        return std::optional<ProgressionLink::LastUnlock>({false, PowerUpType::Flamethrower});
    };
    controller->baseChance = 10;
    controller->basePowerUpDatas = {Kind(PowerUpType::MultiShot)};
    controller->FinalizePowerUps();
    h.Step();
    // A plain miss would add the increment to 40. Ending at 10 shows that the roll counted as
    // spent, although it produced nothing.
    controller->currentPowerUpDropChance = 40;
    EXPECT_EQ(controller->TrySpawnPowerUp(Vector3(0, RADIUS, 0)), nullptr);
    EXPECT_EQ(controller->currentPowerUpDropChance, 10);
    EXPECT_FALSE(controller->haveForcePowerUp);

    controller->basePowerUpDatas.clear();
    controller->FinalizePowerUps();
    // 150 is above any draw times 100, so the chance passes and the empty list alone is why
    // nothing drops.
    controller->currentPowerUpDropChance = 150;
    EXPECT_EQ(controller->TrySpawnPowerUp(Vector3(0, RADIUS, 0)), nullptr);
    EXPECT_EQ(controller->currentPowerUpDropChance, 10);
    EXPECT_TRUE(Items().empty());
}

TEST_F(PowerUpTest, TheMatchListTakesUnlockedCommonKindsThenTheSkinsEachTypeOnce) {
    ProgressionLink::isUnlocked = [](const std::string& name) { return name == "rockets"; };
    PowerUpData unique = Kind(PowerUpType::BackFire);
    unique.isUnique = true;
    // Of these five, the first MultiShot and Rocket get in. Piercing fails because "lasers" is
    // locked, BackFire because it is unique, and the second MultiShot because its type is already
    // taken.
    controller->basePowerUpDatas = {Kind(PowerUpType::MultiShot), Kind(PowerUpType::Piercing, 5, "lasers"),
                                    Kind(PowerUpType::Rocket, 8, "rockets"), unique,
                                    Kind(PowerUpType::MultiShot, 99)};
    PowerUpData skinMulti = Kind(PowerUpType::MultiShot, 42);
    PowerUpData skinOwn = Kind(PowerUpType::ExtraMagnet, 7);
    skinOwn.powerUpDisplayName = "Skin Magnet";
    controller->AddPowerUp(skinMulti);
    controller->AddPowerUp(skinOwn);
    controller->FinalizePowerUps();
    controller->FinalizePowerUps();  // built again, it is the same list
    // ExtraMagnet comes before Rocket although it was added later, so this is not the order of
    // insertion.
    EXPECT_EQ(
        controller->finalPowerUpTypes,
        (std::vector<PowerUpType>{PowerUpType::MultiShot, PowerUpType::ExtraMagnet, PowerUpType::Rocket}));
    // The first entry of a type wins: 5 stays, and neither the duplicate's 99 nor the skin's 42
    // replaces it.
    EXPECT_FLOAT_EQ(controller->finalPowerUpList.at(PowerUpType::MultiShot).duration, 5);

    // The skin's own kind has no base entry, yet the HUD names it.
    Ship s = MakeShip();
    h.Step();
    controller->GainPowerUp(PowerUpType::ExtraMagnet);
    EXPECT_TRUE(s.controller->isExtraMagnetActive);
    ASSERT_EQ(timers->Timers().size(), 1u);
    EXPECT_EQ(timers->Timers()[0].displayName, "Skin Magnet");
    EXPECT_NEAR(timers->Timers()[0].endTime - timers->Timers()[0].startTime, 7, 1e-3f);
}

TEST_F(PowerUpTest, AnItemDriftsToTheShipSpeedingUpBlinksAtSevenAndGoesAtTen) {
    Ship s = MakeShip();
    s.controller->haveAutoRetarget = false;
    h.Step();
    // Copied straight from the template, without the controller, so no roll is involved; the copy
    // has to be switched on by hand.
    SceneObject* copy = engine::Instantiate(*item, Surface(Vector3(0, 1, 1)), Quat::Identity());
    copy->SetActive(true);
    PowerUp* p = copy->GetComponent<PowerUp>();
    p->Initialize(0);
    const Vector3 start = p->GetTransform().Position();
    h.StepSeconds(1);
    EXPECT_NEAR(p->currentSpeed, 1, 0.02f);
    EXPECT_LT(Vec::Distance(p->GetTransform().Position(), s.object->GetTransform().Position()),
              Vec::Distance(start, s.object->GetTransform().Position()));
    // The item moves along the sphere and does not cut through it towards the ship.
    EXPECT_NEAR(Vec::Magnitude(p->GetTransform().Position()), RADIUS, 1e-3f);
    // The checks fall at 6 s (not yet blinking), 7.1 s (blinking), 9.9 s (still there) and 10.1 s
    // (gone), on either side of the limits at 7 and 10.
    h.StepSeconds(5);
    // Speed grows by about 1 a second and stops at 5, so after 6 s it is 5 and not 6. The small
    // margin allows for the last increment.
    EXPECT_GE(p->currentSpeed, 5.0f);
    EXPECT_LT(p->currentSpeed, 5.02f);
    EXPECT_FALSE(p->isDying);
    h.StepSeconds(1.1f);
    EXPECT_TRUE(p->isDying);
    // It never reaches the ship: the ship drives away as fast as it comes.
    s.controller->SetPosition(Surface(Vector3(0, -1, 0.01f)));
    h.StepSeconds(2.8f);
    EXPECT_EQ(Items().size(), 1u);
    h.StepSeconds(0.2f);
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(s.controller->isDiagonalActive);
}

TEST_F(PowerUpTest, TouchedByTheShipItGrantsItsKindAndGoes) {
    controller->baseChance = 100;
    controller->basePowerUpDatas = {Kind(PowerUpType::Flamethrower, 4)};
    controller->FinalizePowerUps();
    Ship s = MakeShip();
    s.controller->haveAutoRetarget = false;
    h.Step();
    PowerUp* dropped = controller->TrySpawnPowerUp(Surface(Vector3(0, 1, 0.02f)));  // a unit from the ship
    ASSERT_NE(dropped, nullptr);
    h.StepSeconds(1);
    EXPECT_TRUE(Items().empty());
    EXPECT_TRUE(s.controller->isFlamethrowerActive);
    // The field holds the moment the effect ends. The item is collected almost at once, so after 1
    // s about 3 of its 4 seconds are left.
    EXPECT_NEAR(s.controller->flamethrowerPowerUpTime, float(Time::Elapsed()) + 3, 0.05f);
}

// Each timed kind, collected from a dropped item: on while its time runs, off after it.
struct KindCase {
    PowerUpType type;
    // A pointer to member lets one test body read a different flag of the controller for each
    // kind.
    bool PlayerController::*active;
};

class PowerUpKindTest : public PowerUpTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PowerUpKindTest, IsOnForItsDurationThenExpires) {
    const KindCase c = GetParam();
    controller->baseChance = 100;
    controller->basePowerUpDatas = {Kind(c.type, 3)};
    controller->FinalizePowerUps();
    Ship s = MakeShip();
    // MakeShip gives a single level; the second one leaves room for a kind that raises the level
    // from 0.
    s.controller->shootingPattern.directions = {PowerUpLevel{{Direction{}}}, PowerUpLevel{{Direction{}}}};
    h.Step();
    DirectionalShootingPatterns& p = s.controller->shootingPattern;
    // Read after the first Step, once the ship has started, as the value that expiry has to bring
    // back.
    const float interval = p.attackTimer.duration;
    // Dropped on the ship itself, so that two steps are enough for the contact and the pick-up.
    ASSERT_NE(controller->TrySpawnPowerUp(s.object->GetTransform().Position()), nullptr);
    h.Step(2);
    EXPECT_TRUE(s.controller->*c.active);
    // The kinds act on different parts of the shooting, so a change in any one of these is
    // accepted.
    const bool changed = p.level != 0 || p.magnetismRate != 0 || p.backFireLevel != -1 ||
                         p.attackTimer.duration != interval || s.controller->piercingActive;
    EXPECT_TRUE(changed);
    // The duration is 3 s: just under it the effect must still be on, and 0.2 s later it must be
    // off.
    h.StepSeconds(2.9f);
    EXPECT_TRUE(s.controller->*c.active);
    h.StepSeconds(0.2f);
    EXPECT_FALSE(s.controller->*c.active);
    // Expiry must undo the effect itself and not just clear the flag; -1 is the back-fire level
    // when it is off.
    EXPECT_EQ(p.level, 0);
    EXPECT_FLOAT_EQ(p.magnetismRate, 0);
    EXPECT_EQ(p.backFireLevel, -1);
    EXPECT_FLOAT_EQ(p.attackTimer.duration, interval);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PowerUpKindTest,
    ::testing::Values(KindCase{PowerUpType::MultiShot, &PlayerController::isDiagonalActive},
                      KindCase{PowerUpType::Flamethrower, &PlayerController::isFlamethrowerActive},
                      KindCase{PowerUpType::ExtraMagnet, &PlayerController::isExtraMagnetActive},
                      KindCase{PowerUpType::BackFire, &PlayerController::backFireActive},
                      KindCase{PowerUpType::Piercing, &PlayerController::piercingActive},
                      KindCase{PowerUpType::Rocket, &PlayerController::rocketActive}));

// A real enemy base, so the nuke's kill runs the whole death path.
class ToughEnemy : public BaseStaticEnemy {
    ENGINE_TYPE(ToughEnemy, BaseStaticEnemy)
};
ENGINE_REGISTER_TYPE(ToughEnemy)

TEST_F(PowerUpTest, TheNukeFallsToTheCentreKillingWhatItTouchesAndMarksTheImpact) {
    h.Step();
    SceneObject* enemyObject = h.Create("Tough");
    enemyObject->SetLayer(Layers::NameToLayer("Enemy"));
    enemyObject->GetTransform().SetPosition(Vector3(0, RADIUS + 5, 0));
    enemyObject->AddComponent<RigidBody>()->SetKinematic(true);
    enemyObject->AddComponent<SphereCollider>()->SetRadius(1);
    auto* enemy = enemyObject->AddComponent<ToughEnemy>();
    // Health this high means ordinary damage would not kill it within the test.
    enemy->maxHealth = 1e6f;
    enemy->coinAmount = MinMaxInt{0, 0};
    // A Ref tests false once its object is gone, so the death can be checked where the raw pointer
    // would dangle.
    Ref<ToughEnemy> tough(enemy);
    // Speed 0 and a life of 100 keep the shot hanging in place for the whole test, so it ends
    // neither by flying off nor by timing out.
    ProjectilePool* shots = MakePool(
        "EnemyShots", MakeShotTemplate("EnemyShotTemplate", "EnemyProjectile", 0, 100, Mask("Player")));
    h.Step();
    Projectile* shot = shots->Spawn(Vector3(0, RADIUS + 2, 0), Quat::Identity());
    ASSERT_NE(shot, nullptr);

    SceneObject* nukeObject = h.Create("Nuke");
    nukeObject->GetTransform().SetPosition(Vector3(0, 2 * RADIUS + 10, 0));
    nukeObject->AddComponent<RigidBody>()->SetKinematic(true);
    nukeObject->AddComponent<SphereCollider>()->SetTrigger(true);
    auto* nuke = nukeObject->AddComponent<Nuke>();
    // The mark begins as a child of the nuke; the next Step must detach it, or it would fall along
    // and be destroyed with it.
    SceneObject* mark = h.Create("Mark", &nukeObject->GetTransform());
    nuke->nukeParticle = mark->AddComponent<GravityTransform>();
    h.Step();
    // The mark stays on the surface point below, upright, on its own.
    EXPECT_EQ(mark->GetTransform().Parent(), nullptr);
    ExpectVec(mark->GetTransform().Position(), Vector3(0, RADIUS, 0));

    h.StepSeconds(1.5f);
    // Half of the starting height of 110 after 1.5 s fits a steady fall that reaches the centre in
    // about 3 s. At 55 the nuke is level with the enemy, while the shot hangs at 52.
    EXPECT_NEAR(nukeObject->GetTransform().Position().y, (2 * RADIUS + 10) / 2, 1);
    // Killed through the whole death path, which removes it.
    EXPECT_FALSE(tough);
    EXPECT_TRUE(shot->IsFlying());  // lower down, not reached yet
    h.StepSeconds(1.6f);
    EXPECT_FALSE(shot->IsFlying());
    EXPECT_TRUE(h.GetEngine().FindObjectsOfType<Nuke>().empty());
    // The mark outlives the nuke for a while and is gone within the next second.
    EXPECT_TRUE(mark->GetTransform().Parent() == nullptr && !mark->IsDestroying());
    h.StepSeconds(1);
    EXPECT_TRUE(h.GetEngine().FindObjectsOfType<GravityTransform>().empty());
}

TEST_F(PowerUpTest, TheBurstShowsItsPiecesAndThrowsItsBodiesAway) {
    SceneObject* burst = h.Create("Burst");
    burst->GetTransform().SetPosition(Vector3(0, RADIUS, 0));
    auto* explode = burst->AddComponent<Explode>();
    explode->explosionForce = 500;
    explode->explosionRadius = 10;
    // Set before the first Step, so the burst goes off without a call from the test.
    explode->autoStart = true;
    SceneObject* piece = h.Create("Piece");
    piece->GetTransform().SetPosition(Vector3(1, RADIUS, 0));
    auto* body = piece->AddComponent<RigidBody>();
    // A kinematic body ignores forces, so the burst must make it dynamic before pushing. With
    // gravity off, movement along x comes from the blast.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    piece->AddComponent<SphereCollider>()->SetRadius(0.2f);
    SceneObject* smoke = h.Create("Smoke");
    smoke->SetActive(false);
    explode->rigidBodies.emplace_back(body);
    explode->particles.emplace_back(smoke);
    h.Step(10);
    EXPECT_TRUE(smoke->ActiveSelf());
    EXPECT_FALSE(body->IsKinematic());
    // The piece starts at x = 1, one unit from a blast of radius 10, so a larger x means it was
    // thrown outwards.
    EXPECT_GT(piece->GetTransform().Position().x, 1.01f);
}

}  // namespace
