// The end of a match: the win's end sequence from the last turret's fall to the main menu, step by step on
// the frame clock; the loss; the one outcome a match can have; and the time bonus.
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/frame/CameraController.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/analytics/Analytics.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/frame/UIController.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/Nuke.h"
#include "src/game/player/PowerUp.h"
#include "src/game/progression/ProgressionLink.h"
#include "src/game/progression/UnlockableController.h"
#include "src/ui/UI_Countdown.h"
#include "src/ui/UI_EndScreen.h"
#include "src/ui/UI_PowerUpTimers.h"
#include "src/ui/UI_Unlockables.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace engine;
using namespace playertest;

namespace {

// Builds a match frame by hand (controllers, HUD parts, pools, planet, particles) and drives it
// into a win or a loss, reading the outcome back after stepping the frame clock. A win normally
// enters through EndSequence::DestroyPlanet and reaches GameplayController after the collection
// phase, planet death and camera flight; a loss enters through damage to the ship. Two other paths
// call OnWin or OnLose directly to test the refusals inside the gameplay controller. Progression
// hooks and an analytics listener feed counters in the fixture, so a test can tell how often an
// outcome was counted. The same fixture serves the time bonus cases, which need just the end
// sequence.
class MatchEndTest : public PlayerTest {
protected:
    MatchEndTest() {
        // The hooks are static and would carry over from an earlier test, so they are cleared
        // before the fixture puts its own in.
        ProgressionLink::Reset();
        ProgressionLink::progress = [this] { ++progressed; };
        ProgressionLink::clearLastBeatLevel = [this] { ++cleared; };
        controller = h.Add<GameController>("GameController");
        gameplay = h.Add<GameplayController>("Gameplay");
        analytics = h.Add<Analytics>("Analytics");
        // Wins and losses arrive under the same event name and differ just by the deathCause
        // entry: with it the level counts as lost, without it as completed. Events of other names
        // are dropped so that they do not count as completions.
        analytics->LevelReported.Add([this](const std::string& name, const EventData& data) {
            if (name != "levelComplete") return;
            if (const EventValue* cause = data.Find("deathCause"))
                failCauses.push_back(std::get<std::string>(*cause));
            else
                ++completions;
        });
        ui = h.Add<UIController>("UI");
        countdown = h.Add<UI_Countdown>("Countdown");
        endScreen = h.Add<UI_EndScreen>("EndScreen");
        unlocks = h.Add<UI_Unlockables>("Unlocks");
        ui->countdown = countdown;
        ui->end = endScreen;
        ui->unlockables = unlocks;
        camera = h.Add<CameraController>("Camera");
        // The end of the camera's flight is a plain object high above the planet and off to one
        // side; the camera needs it before a win can send it flying.
        SceneObject* flyTarget = h.Create("FlyTarget");
        flyTarget->GetTransform().SetPosition(Vector3(0, 90, -60));
        camera->flyTarget = flyTarget;
        timers = h.Add<UI_PowerUpTimers>("Timers");
        spawner = h.Add<Spawner>("Spawner");
        enemyShots = MakePool(
            "EnemyShots", MakeShotTemplate("EnemyShotTemplate", "EnemyProjectile", 0, 100, Mask("Player")));
        controller->gameplay = gameplay;
        controller->gameAnalytics = analytics;
        controller->uiController = ui;
        controller->cameraController = camera;
        controller->enemyProjectiles = enemyShots;
        // What the match's restart does; Core never starts here, so the match itself stays idle.
        camera->Initialize(*controller);
        gameplay->Initialize(*controller);

        coins = h.Add<CurrencyController>("Coins");
        SceneObject* coin = h.Create("CoinTemplate");
        // The template is switched off before it gets its component, so searches by type count the
        // spawned copies and not the template. The nuke template below follows the same order.
        coin->SetActive(false);
        coin->AddComponent<CurrencyPickUp>();
        coins->itemTemplate.SetOriginal(coin);

        end = h.Add<EndSequence>("EndSequence");
        SceneObject* nuke = h.Create("NukeTemplate");
        nuke->SetActive(false);
        nuke->AddComponent<Nuke>();
        end->nukeTemplate.SetOriginal(nuke);
        // The coin count checked after the planet falls is this number, so the two must change
        // together.
        end->powerUpsToSpawn = 20;
        planetLook = h.Create("PlanetLook");
        end->planetObject = planetLook;
        destroying = Particle("Destroying");
        death = Particle("Death");
        end->planetDestroyingParticle = destroying;
        end->planetDeathParticle = death;
        flame = h.Create("Flame");
        end->flamethrowers.emplace_back(flame);
    }
    // The hooks capture this fixture by pointer and would dangle once it is gone, so they are
    // cleared again here.
    ~MatchEndTest() override { ProgressionLink::Reset(); }

    // Leaves the system idle both ways, by the awake flag and by an explicit stop, so that a later
    // IsPlaying can be credited to the end sequence.
    ParticleSystem* Particle(const std::string& name) {
        auto* particle = h.Create(name)->AddComponent<ParticleSystem>();
        particle->playOnAwake = false;
        particle->Stop();
        return particle;
    }

    int progressed = 0;
    int cleared = 0;
    GameController* controller = nullptr;
    // One item left to unlock, so the win opens the unlock step.
    UnlockableController* MakeUnlockables() {
        // The item is registered before the list that refers to it. Add takes the unique_ptr and
        // hands back a pointer of a more general type, hence the casts; after the move just the
        // returned pointer may be used.
        auto item = std::make_unique<Unlockable>();
        item->nameInternal = "item";
        auto* u =
            static_cast<Unlockable*>(h.GetEngine().Assets().Add("unlockables/item.json", std::move(item)));
        u->OnEnable();
        auto list = std::make_unique<UnlockableController>();
        list->unlockables.emplace_back(u);
        auto* c = static_cast<UnlockableController*>(
            h.GetEngine().Assets().Add("unlockables.json", std::move(list)));
        c->OnEnable();
        // An empty save leaves the item locked. With it unlocked, the win would have nothing to
        // show and the unlock step would not open.
        c->LoadSaveDataWrapper(std::nullopt);
        return c;
    }

    GameplayController* gameplay = nullptr;
    Analytics* analytics = nullptr;
    // What the reporter was asked to send: won levels, and the causes of lost ones.
    int completions = 0;
    std::vector<std::string> failCauses;
    UIController* ui = nullptr;
    UI_Countdown* countdown = nullptr;
    UI_EndScreen* endScreen = nullptr;
    UI_Unlockables* unlocks = nullptr;
    CameraController* camera = nullptr;
    UI_PowerUpTimers* timers = nullptr;
    Spawner* spawner = nullptr;
    ProjectilePool* enemyShots = nullptr;
    CurrencyController* coins = nullptr;
    EndSequence* end = nullptr;
    SceneObject* planetLook = nullptr;
    ParticleSystem* destroying = nullptr;
    ParticleSystem* death = nullptr;
    SceneObject* flame = nullptr;
};

// Walks one win from start to finish. The waits add up, so changing one shifts the checks after
// it: 9.9 + 0.2 s crosses the end of the 10 s collection, 3.6 + 0.2 s the hiding of the planet,
// and the last 6.1 s brings the total to 20 s.
TEST_F(MatchEndTest, AWinRunsNukeBonusCollectionPlanetDeathFlightAndEndScreenInOrder) {
    Ship s = MakeShip();
    ui->joystick = Ref<engine::ui::IJoystick>(s.joystick, s.joystick);
    unlocks->unlockables = MakeUnlockables();
    h.Step();
    s.controller->SetScore(100);
    enemyShots->Spawn(Surface(Vector3(1, 1, 0)), Quat::Identity());
    SceneObject* item = h.Create("LeftOverPowerUp");
    item->AddComponent<PowerUp>()->Initialize(100);
    // Earlier steps have already used some of the clock, so just the remainder up to 30 s is
    // stepped. That makes the bonus exact: 10000 × (1 − 30 / 120) = 7500.
    h.StepSeconds(30 - float(Time::Elapsed()));
    engine::testing::LogCapture log;

    const Vector3 fall = Surface(Vector3(0, 1, 1));
    end->DestroyPlanet(fall);
    end->DestroyPlanet(Surface(Vector3(1, 0, 0)));  // a second fall in the same frame counts for nothing
    EXPECT_TRUE(end->isRunning);
    EXPECT_EQ(completions, 1);
    const auto nukes = h.GetEngine().FindObjectsOfType<Nuke>();
    ASSERT_EQ(nukes.size(), 1u);
    // The fall point lies on the surface, one radius from the centre, and the offset is added on
    // top of it: the nuke starts at twice the radius plus 10 from the centre.
    ExpectVec(nukes[0]->GetTransform().Position(), fall + Vec::Normalized(fall) * (RADIUS + 10), 1e-2f);
    EXPECT_EQ(s.controller->Score(), 100 + 7500);  // won after 30 s of 120
    EXPECT_TRUE(log.Contains("7500"));
    EXPECT_TRUE(spawner->IsStopped());
    EXPECT_EQ(enemyShots->ActiveCount(), 0);
    ExpectVec(death->GetTransform().Position(), fall, 1e-2f);
    ExpectVec(death->GetTransform().Up(), Vec::Normalized(fall), 1e-3f);
    // The collection phase: the ship drives at double speed, the HUD counts down, the coins lie scattered.
    EXPECT_FLOAT_EQ(s.controller->moveSpeed, 10);
    EXPECT_FALSE(timers->IsShown());
    EXPECT_TRUE(countdown->IsShown());
    EXPECT_FLOAT_EQ(countdown->duration, 10);
    EXPECT_TRUE(destroying->IsPlaying());
    EXPECT_FALSE(death->IsPlaying());
    EXPECT_EQ(coins->ActiveCount(), 20);
    // Bonus coins have a follow range of 0.1, kept squared. They do not fly to the ship by
    // themselves, so leftovers remain to be cleared when the planet is hidden.
    for (CurrencyPickUp* coin : h.GetEngine().FindObjectsOfType<CurrencyPickUp>())
        EXPECT_FLOAT_EQ(coin->followRangeSqr, 0.1f * 0.1f);

    h.StepSeconds(9.9f);
    EXPECT_FALSE(end->gameOver);
    EXPECT_FALSE(camera->IsFlying());
    h.StepSeconds(0.2f);
    EXPECT_TRUE(end->gameOver);
    EXPECT_FALSE(destroying->IsPlaying());
    EXPECT_TRUE(death->IsPlaying());
    EXPECT_TRUE(camera->IsFlying());
    EXPECT_FALSE(countdown->IsShown());

    h.StepSeconds(3.6f);
    EXPECT_TRUE(planetLook->ActiveSelf());
    h.StepSeconds(0.2f);
    EXPECT_TRUE(end->IsPlanetHidden());
    EXPECT_FALSE(planetLook->ActiveSelf());
    EXPECT_FALSE(flame->ActiveSelf());
    EXPECT_EQ(coins->ActiveCount(), 0);
    EXPECT_TRUE(h.GetEngine().FindObjectsOfType<PowerUp>().empty());

    // The flight takes 5 s and the camera waits 5 s more: 10 s after the game-over point the win starts.
    EXPECT_FALSE(gameplay->HasWon());
    h.StepSeconds(6.1f);
    EXPECT_TRUE(gameplay->HasWon());
    EXPECT_EQ(progressed, 1);
    EXPECT_EQ(cleared, 0);
    // The fallback of −1 tells a wallet saved as zero from one that was not saved.
    EXPECT_EQ(preferences.GetInt(CurrencyController::CurrencySaveKey, -1), CurrencyController::Currency());
    EXPECT_TRUE(endScreen->IsActive());
    EXPECT_TRUE(endScreen->WasWin());
    EXPECT_FALSE(s.joystick->GetGameObject().ActiveSelf());

    // Ten idle frames show that the unlock step waits for Continue and does not open on its own
    // after the end screen.
    h.Step(10);
    EXPECT_FALSE(unlocks->IsActive());
    endScreen->Continue();
    h.Step(2);
    EXPECT_TRUE(unlocks->IsActive());
    EXPECT_FALSE(log.Contains("main_menu"));
    unlocks->Close();
    h.Step(2);
    // This build has no main menu scene: the match stays where it is and says why.
    EXPECT_TRUE(log.Contains(LogType::Error, "main_menu"));
    EXPECT_EQ(endScreen->TimesOpened(), 1);
    EXPECT_EQ(unlocks->TimesOpened(), 1);
}

// A started win is final from two sides: the ship ignores damage ten times its health, and OnLose,
// called directly without a death, is turned down by the gameplay controller itself.
TEST_F(MatchEndTest, OnceTheEndSequenceRunsTheShipCannotBeHurtAndTheLossIsRefused) {
    Ship s = MakeShip();
    h.Step();
    end->DestroyPlanet(Surface(Vector3(0, 0, 1)));
    s.controller->TakeDamage(1000, "Enemy Projectile");
    EXPECT_TRUE(s.controller->IsAlive());
    gameplay->OnLose();
    EXPECT_FALSE(gameplay->HasLost());
    EXPECT_EQ(cleared, 0);
    EXPECT_FALSE(endScreen->IsActive());
    EXPECT_TRUE(failCauses.empty());
}

// The mirror case: once the match is lost, neither a falling planet nor a direct OnWin can turn it
// into a win, and the end screen still opens just once.
TEST_F(MatchEndTest, ALossSavesTheWalletShowsTheLossAndLaterFallsWinNothing) {
    Ship s = MakeShip();
    ui->joystick = Ref<engine::ui::IJoystick>(s.joystick, s.joystick);
    h.Step();
    s.controller->PickUpCoin(12);
    s.controller->TakeDamage(1000, "Mine Explosion");
    ASSERT_FALSE(s.controller->IsAlive());
    EXPECT_FALSE(timers->IsShown());
    // The loss follows the death by 5 s, so 5.1 s is just past it.
    h.StepSeconds(5.1f);
    ASSERT_TRUE(gameplay->HasLost());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(preferences.GetInt(CurrencyController::CurrencySaveKey, -1), 12);
    EXPECT_TRUE(endScreen->IsActive());
    EXPECT_FALSE(endScreen->WasWin());
    EXPECT_FALSE(s.joystick->GetGameObject().ActiveSelf());

    // The last turret falls during the loss sequence: no nuke, no bonus, no win.
    end->DestroyPlanet(Surface(Vector3(0, 0, 1)));
    EXPECT_FALSE(end->isRunning);
    EXPECT_TRUE(h.GetEngine().FindObjectsOfType<Nuke>().empty());
    EXPECT_EQ(completions, 0);
    gameplay->OnWin();
    EXPECT_FALSE(gameplay->HasWon());
    EXPECT_EQ(progressed, 0);

    engine::testing::LogCapture log;
    endScreen->Continue();
    h.Step(2);
    EXPECT_TRUE(log.Contains(LogType::Error, "main_menu"));
    EXPECT_EQ(endScreen->TimesOpened(), 1);
}

TEST_F(MatchEndTest, WithoutAnUnlockToShowTheWinGoesFromTheEndScreenToTheMenu) {
    MakeShip();
    h.Step();
    // The second call must be ignored, or the progress hook would run twice for one match. No
    // unlockables are assigned here, which is why the flow skips that step.
    gameplay->OnWin();
    gameplay->OnWin();
    EXPECT_EQ(progressed, 1);
    engine::testing::LogCapture log;
    endScreen->Continue();
    h.Step(2);
    EXPECT_EQ(unlocks->TimesOpened(), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "main_menu"));
}

// One row of the bonus table: the time at which the bonus reaches zero, the bonus at zero seconds,
// the match's duration, and the score expected for it.
struct BonusCase {
    float reference;
    int maximum;
    float duration;
    int bonus;
};

class TimeBonusTest : public MatchEndTest, public ::testing::WithParamInterface<BonusCase> {};

// The score is maximum × (1 − duration / reference), not below zero. The small cases pin the
// rounding: 5 × 0.5 = 2.5 and 3 × 0.5 = 1.5 both give 2, which rounding halves up or down would
// not do for both, and 5 × 0.75 = 3.75 gives 4.
TEST_P(TimeBonusTest, FallsLinearlyToZeroAndRoundsHalvesToEven) {
    const BonusCase c = GetParam();
    end->noScoreTimeReference = c.reference;
    end->maximumScore = c.maximum;
    EXPECT_EQ(end->GetScoreForTime(c.duration), c.bonus)
        << c.duration << " s of " << c.reference << " s for at most " << c.maximum;
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeBonusTest,
                         ::testing::Values(BonusCase{120, 10000, 0, 10000}, BonusCase{120, 10000, 30, 7500},
                                           BonusCase{120, 10000, 60, 5000}, BonusCase{120, 10000, 120, 0},
                                           BonusCase{120, 10000, 500, 0}, BonusCase{4, 5, 2, 2},
                                           BonusCase{4, 3, 2, 2}, BonusCase{4, 5, 1, 4},
                                           // No reference time: no bonus at all, not a division by zero.
                                           BonusCase{0, 10000, 0, 0}, BonusCase{-10, 10000, 5, 0}));

}  // namespace
