/*
 * Brings a match up and then ticks it. Awake publishes the controller and its game clock;
 * HandleStart waits for Core and then runs InitializeStorage before Restart. The two are tied by
 * onGameInitEnd: InitializeStorage subscribes to it to enable saving, and Restart raises it as its
 * last step. HandleUpdate advances time and components only once Restart has marked the state as
 * started.
 */
#include "src/game/frame/GameController.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "src/core/Core.h"
#include "src/core/DevLog.h"
#include "src/core/GameTimer.h"
#include "src/game/analytics/Analytics.h"
#include "src/game/frame/CameraController.h"
#include "src/game/frame/EffectController.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/frame/UIController.h"
#include "src/persistence/PreferencesController.h"
#include "src/persistence/SaveSlots.h"
#include "src/uikit/SplashScreenFade.h"

ENGINE_REGISTER_TYPE(GameController)

namespace {
constexpr int TARGET_FRAME_RATE = 60;
}  // namespace

std::optional<std::string> GameController::SaveGame::GetSaveData() {
    if (GameController* controller = _gameController.Get()) controller->SaveData();
    return std::nullopt;
}

// Both are defined here because the unique_ptr member needs PreferencesController as a complete
// type to delete it.
GameController::GameController() = default;
GameController::~GameController() = default;

EffectController* GameController::Effects() const {
    return effects.Get();
}

engine::Camera* GameController::Camera() const {
    const CameraController* camera = cameraController.Get();
    return camera ? camera->cam.Get() : nullptr;
}

void GameController::Awake() {
    Super::Awake();
    gameController = engine::Ref<GameController>(this);
    _saveGame._gameController = engine::Ref<GameController>(this);
    // The callback holds a Ref instead of `this`, so the clock reads 0 once the controller is
    // gone.
    GameTimer::SetGameTimeSource([self = engine::Ref<GameController>(this)] {
        const GameController* controller = self.Get();
        return controller ? controller->GameTime() : 0.0f;
    });
}

void GameController::OnDestroy() {
    // Drops a start that is still waiting for Core when the controller goes first.
    if (coreListener) Core::OnInitialized.Remove(coreListener);
    // Another controller may already have taken over in its Awake; its time source must then stay
    // in place.
    if (gameController.GetHandle() == GetHandle()) GameTimer::SetGameTimeSource({});
}

void GameController::HandleStart() {
    InitializeOrvaneInputModule();
    gameState = GameState{};
    engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    engine::Application::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // At once when Core already runs (every match after the first), else when it has initialised.
    coreListener = Core::OnInitialized.Add(this, [this] {
        coreListener = 0;
        InitializeStorage();
        Restart(false);
    });
}

void GameController::InitializeStorage() {
    DevLog::Log(this, CATEGORY, "InitializeStorage");
    Core* core = Core::Instance();
    if (!core) {
        DevLog::LogError(this, CATEGORY, "Core instance could not be found!");
        // HandleStart still goes on to Restart after this, with no save handler registered and no
        // preferences created.
        return;
    }
    // Saving is enabled only after the components have been initialised, so this path does not
    // open it while they are still being set up.
    onGameInitEnd.Add(this, [running = engine::Ref<Core>(core)] {
        if (Core* c = running.Get()) c->save->SetEnableSaveGame(true);
    });
    // The handler lives inside this controller: the save manager drops it once the controller is gone.
    core->save->RegisterSaveGameHandler(_saveGame, this);
    saveGame = &core->save->Secure();
    // The unique_ptr owns the object and `preferences` is a plain view of it, so both must be
    // replaced together.
    ownedPreferences = std::make_unique<PreferencesController>();
    preferences = ownedPreferences.get();
}

namespace {
// The controller assumes the designer set these; a missing one is reported instead of dereferenced.
template <class T>
T* Required(const engine::Ref<T>& ref, const GameController& controller, const char* field) {
    T* value = ref.Get();
    if (!value)
        DevLog::Log(&controller, engine::LogType::Error, BaseGameController::CATEGORY, "{0} is not assigned",
                    {field});
    return value;
}
}  // namespace

void GameController::Restart(bool resetState) {
    onGameInit.Raise();
    // HandleStart passes false because it has just made a fresh state; a later call with false
    // keeps the game time.
    if (resetState || !gameState) gameState = GameState{};
    InitializeUI();
    InitializePlugins();
    // Optional, so its absence is not reported, unlike the components that go through Required
    // below.
    if (SaveSlots* slots = saveSlots.Get()) slots->Initialize(nullptr);
    if (auto* camera = Required(cameraController, *this, "cameraController")) camera->Initialize(*this);
    if (auto* play = Required(gameplay, *this, "gameplay")) play->Initialize(*this);
    if (auto* fx = Required(effects, *this, "effects")) fx->Initialize(*this);
    if (auto* pool = Required(enemyProjectiles, *this, "enemyProjectiles")) pool->Initialize(*this);
    // Set after the components are initialised, because HandleUpdate starts ticking the gameplay
    // and the UI as soon as it is true.
    gameState->isStarted = true;
    SplashScreenFade::FadeOutScreen();
    onGameInitEnd.Raise();
}

void GameController::HandleUpdate() {
    // Placed before the guard so that the blocker is also updated before the start and during a
    // pause.
    UpdateInteractionBlocker();
    if (!gameState || !gameState->isStarted || gameState->isPaused) return;
    // Advanced first, so listeners and components see this frame's time. Paused frames add
    // nothing: 2 seconds of play, 5 paused and 1 more of play make 3.
    gameState->gameTime += engine::Time::DeltaTime();
    onGameTime.Raise(GameTime());
    if (GameplayController* play = gameplay.Get()) play->HandleUpdate();
    if (UIController* ui = uiController.Get()) ui->HandleUpdate();
}

void GameController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("gameAnalytics", gameAnalytics);
    r.Field("cameraController", cameraController);
    r.Field("effects", effects);
    r.Field("enemyProjectiles", enemyProjectiles);
    r.Field("saveSlots", saveSlots);
}
