/*
 * Runs the end of a won match in two parts. DestroyPlanet does the immediate work in the caller's
 * frame and then starts the Destruction routine, which spreads the rest over two waits: the
 * pick-up phase, then the delay before HidePlanet. The two public flags rise at different moments,
 * isRunning before the nuke is spawned and gameOver after the first wait, and neither is lowered
 * again here. Scene pieces are fetched through refs and tested before use, so a missing one is
 * skipped while the other steps go on.
 */
#include "src/game/frame/EndSequence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/core/DevLog.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/frame/CameraController.h"
#include "src/game/analytics/Analytics.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/frame/UIController.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/Nuke.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerController.h"
#include "src/game/player/PowerUp.h"
#include "src/ui/UI_Countdown.h"

ENGINE_REGISTER_TYPE(EndSequence)

engine::Ref<EndSequence> EndSequence::i;

namespace {
GameController* Controller() {
    return BaseGameController::gameController.Get();
}
}  // namespace

void EndSequence::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("nukeTemplate", nukeTemplate);
    r.Field("onPlanetDestroying", onPlanetDestroying);
    r.Field("planetDestroyingParticle", planetDestroyingParticle);
    r.Field("powerUpPickUpDuration", powerUpPickUpDuration);
    r.Field("powerUpsToSpawn", powerUpsToSpawn);
    r.Field("noScoreTimeReference", noScoreTimeReference);
    r.Field("maximumScore", maximumScore);
    r.Field("delayDisablePlanet", delayDisablePlanet);
    r.Field("planetObject", planetObject);
    r.Field("planetDeathParticle", planetDeathParticle);
    r.Field("magnetRange", magnetRange);
    r.Field("flamethrowers", flamethrowers);
}

void EndSequence::Awake() {
    // The newest instance wins: a later Awake replaces the reference that IsRunning and IsGameOver
    // read.
    i = this;
    startTime = float(engine::Time::Elapsed());
}

void EndSequence::DestroyPlanet(const engine::Vector3& pos) {
    if (isRunning) return;
    GameController* controller = Controller();
    GameplayController* gameplay = controller ? controller->gameplay.Get() : nullptr;
    // A lost match stays lost: a turret that falls during the loss sequence wins nothing.
    if (gameplay && gameplay->HasLost()) return;
    if (Analytics* analytics = controller ? controller->gameAnalytics.Get() : nullptr)
        analytics->ReportLevelComplete();
    // Set before the steps below, so a second call stops at the first guard and
    // GameplayController::OnLose refuses a loss from here on.
    isRunning = true;
    SpawnNuke(pos);
    // The bonus is fixed at this moment, so the time spent collecting coins afterwards does not
    // lower it.
    if (PlayerController* ship = PlayerController::i.Get())
        ship->SetScore(ship->Score() + GetScoreForTime(float(engine::Time::Elapsed()) - startTime));
    if (Spawner* spawner = Spawner::i.Get()) spawner->StopSpawning();
    if (ProjectilePool* shots = controller ? controller->enemyProjectiles.Get() : nullptr)
        shots->ClearActive();
    // The effect is only placed here, while `pos` is at hand; Destruction plays it after the
    // collection phase.
    if (engine::ParticleSystem* death = planetDeathParticle.Get()) {
        death->GetTransform().SetPosition(pos);
        Planet::Attract(death->GetTransform(), true);
    }
    StartRoutine(Destruction());
}

engine::Routine EndSequence::Destruction() {
    if (PlayerController* ship = PlayerController::i.Get()) ship->PrepareShipForEndSequence();
    GameController* controller = Controller();
    if (GameplayController* gameplay = controller ? controller->gameplay.Get() : nullptr)
        gameplay->TurnOffInGameUIs();
    UIController* ui = controller ? controller->uiController.Get() : nullptr;
    if (UI_Countdown* countdown = ui ? ui->countdown.Get() : nullptr) countdown->Open(powerUpPickUpDuration);
    if (engine::ParticleSystem* particle = planetDestroyingParticle.Get()) particle->Play(true);
    if (engine::FeedbackPlayer* feedback = onPlanetDestroying.Get()) feedback->Play();
    SpawnBonusCoins();

    // The countdown was opened with this same duration, so what it shows and the length of the
    // phase must be changed together.
    co_await engine::WaitForSeconds(powerUpPickUpDuration);

    gameOver = true;
    if (engine::ParticleSystem* particle = planetDestroyingParticle.Get()) particle->Stop(true);
    if (engine::ParticleSystem* death = planetDeathParticle.Get()) death->Play(true);
    // Looked up again because the scene may have changed during the wait; the raw pointer taken
    // before it must not be reused.
    controller = Controller();
    if (CameraController* camera = controller ? controller->cameraController.Get() : nullptr)
        camera->FlyPlayer();
    if (PlayerController* ship = PlayerController::i.Get()) ship->SwitchToInGameJets();

    co_await engine::WaitForSeconds(delayDisablePlanet);

    // With the default values this is reached about 10 + 3.8 = 13.8 seconds after DestroyPlanet.
    HidePlanet();
}

void EndSequence::SpawnBonusCoins() {
    const float radius = Planet::Radius();
    // The points fill a ball of the planet's radius around the origin. A count of 0 or less spawns
    // nothing.
    for (int k = 0; k < powerUpsToSpawn; ++k)
        CurrencyController::Spawn(engine::Random::InsideUnitSphere() * radius, 1, magnetRange);
}

void EndSequence::HidePlanet() {
    for (const engine::Ref<engine::SceneObject>& flame : flamethrowers)
        if (engine::SceneObject* object = flame.Get()) object->SetActive(false);
    if (engine::SceneObject* planet = planetObject.Get()) planet->SetActive(false);
    for (PowerUp* powerUp : engine::FindObjectsOfType<PowerUp>())
        powerUp->DestroyPowerUp();
    if (CurrencyController* coins = CurrencyController::i.Get()) coins->ClearActive();
    // Raised last, so whoever sees IsPlanetHidden return true finds the removal calls above
    // already made.
    planetHidden = true;
}

void EndSequence::SpawnNuke(const engine::Vector3& pos) {
    if (!nukeTemplate.IsSet()) {
        DevLog::LogError(this, "EndSequence", "no nuke template: no nuke falls");
        return;
    }
    // Created at the origin and moved afterwards, because the height depends on the instance's own
    // radiusOffset.
    Nuke* nuke = nukeTemplate.Instantiate(engine::Vector3(0.0f), engine::Quat::Identity());
    if (!nuke) return;
    // The direction is measured from the origin, which stands for the planet's centre. The height
    // is added on top of `pos`: with `pos` (0, 50, 0), radius 50 and radiusOffset 30 the nuke
    // starts at y = 50 + 80 = 130.
    const engine::Vector3 up = engine::Vec::Normalized(pos);
    nuke->GetTransform().SetPosition(pos + up * (Planet::Radius() + nuke->radiusOffset));
    nuke->GetGameObject().SetActive(true);
}

int EndSequence::GetScoreForTime(float duration) const {
    // This also keeps the division below away from zero.
    if (noScoreTimeReference <= 0) return 0;
    // Rounded half to even, as the default rounding mode does.
    const double bonus =
        std::nearbyint((1.0 - double(duration) / double(noScoreTimeReference)) * double(maximumScore));
    // With the defaults, 30 seconds give (1 - 0.25) * 10000 = 7500, while 150 seconds give -2500,
    // which becomes 0. The clamp works on the double because converting a value outside the int
    // range is undefined.
    const int score = int(std::clamp(bonus, 0.0, double(std::numeric_limits<int>::max())));
    engine::Log::Info(std::to_string(score));
    return score;
}
