/*
 * Keeps one match's state in an optional record and ties physics, saving and the interaction
 * blocker to it. StartGame clears a pause, counts the run and sets the started flag; PauseGame and
 * UnpauseGame change the paused flag together with physics auto-simulation. SaveData first lets
 * the listed components write their state, then stamps the app version and persists the stores.
 * The clock readers share one process-wide copy of the time that changes only in
 * UpdateCurrentTime, so reads between two updates agree.
 */
#include "src/game/frame/BaseGameController.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "src/core/Core.h"
#include "src/core/DevLog.h"
#include "src/core/InteractionBlocker.h"
#include "src/core/OrvaneInputModule.h"
#include "src/game/frame/AssetArtSettings.h"
#include "src/game/frame/AssetGameSettings.h"
#include "src/game/frame/GameBehaviour.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/frame/PersistedGameBehaviour.h"
#include "src/game/frame/UIController.h"
#include "src/persistence/BaseSaveController.h"

ENGINE_REGISTER_TYPE(BaseGameController)

engine::Ref<GameController> BaseGameController::gameController;

namespace {

// The function-local static is built on first use, so a factory can be installed during static
// initialisation of another source file without depending on the order.
BaseGameController::BlockerFactory& Factory() {
    static BaseGameController::BlockerFactory factory;
    return factory;
}

// Starts at the minimum date, which the clock readers return until UpdateCurrentTime first finds a
// Core.
engine::DateTime& CachedTimeUtc() {
    static engine::DateTime time = engine::DateTime::MinValue();
    return time;
}

// Without a physics world this does nothing, while the callers still change the paused flag.
void SetAutoSimulation(bool on) {
    if (engine::PhysicsWorld* world = engine::Physics::World()) world->SetAutoSimulation(on);
}

}  // namespace

void BaseGameController::SetInteractionBlockerFactory(BlockerFactory factory) {
    Factory() = std::move(factory);
}

BaseGameController::BaseGameController() {
    if (Factory()) interactionBlocker = Factory()();
    // Also catches a factory that returned null, so a new controller starts with a blocker either
    // way.
    if (!interactionBlocker) interactionBlocker = std::make_unique<InteractionBlocker>();
}

BaseGameController::~BaseGameController() = default;

// Dropped while there is no state; StartGame, PauseGame and UnpauseGame create one.
void BaseGameController::SetGameTime(float seconds) {
    if (gameState) gameState->gameTime = seconds;
}

void BaseGameController::StartGame() {
    // An existing state is kept rather than replaced, so its gameTime carries over into this
    // start.
    UnpauseGame();
    if (saveGame) saveGame->IncrementCounter(SAVE_RunCounter, 0);
    // Assigned, not emplaced: clang 14 does not take the nested type's member defaults as a default
    // constructor here.
    if (!gameState) gameState = GameState{};
    gameState->isStarted = true;
}

// Pausing before a start creates a state with isStarted false, so a later unpause alone does not
// make IsRunning true.
void BaseGameController::PauseGame() {
    if (!gameState) gameState = GameState{};
    gameState->isPaused = true;
    SetAutoSimulation(false);
}

void BaseGameController::UnpauseGame() {
    if (!gameState) gameState = GameState{};
    gameState->isPaused = false;
    SetAutoSimulation(true);
}

bool BaseGameController::PhysicsAutoSimulation() {
    return engine::Physics::AutoSimulation();
}

void BaseGameController::InitializeStorage() {
    // Both pointers name one store here, and SaveData compares them so that it is not persisted
    // twice.
    preferences = saveGame;
}

void BaseGameController::InitializeUI() {
    UIController* ui = uiController.Get();
    GameController* self = AsGameController();
    // A controller that is not a GameController ends up here too, with the same message as a
    // missing UI controller.
    if (!ui || !self) {
        DevLog::LogError(this, CATEGORY, "The UI controller is not assigned");
        return;
    }
    ui->Initialize(*self);
}

void BaseGameController::InitializePlugins() {
    GameController* self = AsGameController();
    if (!self) return;
    // Loops over a copy because an initialising behaviour may call AddRestartListener, and growing
    // the vector would invalidate the iteration. Behaviours added meanwhile wait for the next
    // call.
    const auto plugins = additionalInitializers;
    for (const auto& plugin : plugins)
        if (GameBehaviour* behaviour = plugin.Get()) behaviour->Initialize(*self);
}

void BaseGameController::InitializeOrvaneInputModule() {
    if (OrvaneInputModule* module = orvaneInputModule.Get()) module->Initialize(*this);
}

void BaseGameController::UpdateInteractionBlocker() {
    if (interactionBlocker) interactionBlocker->HandleUpdate();
}

// Duplicates are not filtered: a behaviour added twice is initialised twice per InitializePlugins
// call.
void BaseGameController::AddRestartListener(GameBehaviour& behaviour) {
    additionalInitializers.emplace_back(&behaviour);
}

// Once stored, the value survives app updates: with "1.0" in the store and the app at "1.2" this
// returns "1.0".
std::string BaseGameController::FirstVersion() {
    const std::string& version = engine::Application::Version();
    if (!saveGame) return version;
    if (!saveGame->HasKey(SAVE_FirstVersion)) {
        saveGame->SetString(SAVE_FirstVersion, version);
        return version;
    }
    return saveGame->GetString(SAVE_FirstVersion, version);
}

bool BaseGameController::HasLatestSaveGame() {
    const std::string& version = engine::Application::Version();
    if (!saveGame) return false;
    if (!saveGame->HasKey(SAVE_FirstVersion)) {
        saveGame->SetString(SAVE_FirstVersion, version);
        return true;
    }
    if (!saveGame->HasKey(SAVE_LastVersion)) {
        saveGame->SetString(SAVE_LastVersion, version);
        return false;
    }
    // With both keys present, a stored "1.1" under app "1.2" gives false until SaveVersionInfo
    // writes "1.2".
    return saveGame->GetString(SAVE_LastVersion, "") == version;
}

void BaseGameController::SaveVersionInfo() {
    if (saveGame) saveGame->SetString(SAVE_LastVersion, engine::Application::Version());
}

void BaseGameController::SaveData() {
    Core* core = Core::Instance();
    if (!core || !core->save->EnableSaveGame()) return;
    // Cleared first so that the log printed below covers this save alone.
    PersistedGameBehaviour::DebugClearSaveLog();
    // A copy, so a component that changes callSaveData while saving cannot invalidate the loop.
    const auto persisted = callSaveData;
    for (const auto& entry : persisted)
        if (PersistedGameBehaviour* behaviour = entry.Get()) behaviour->SaveData();
    DevLog::Log(this, "SaveManager", "PersistedGameBehaviour SaveLog:\n{0}",
                {PersistedGameBehaviour::DebugGetSaveLog()});
    // Has to come before the stores are persisted, or the new version would miss this save.
    SaveVersionInfo();
    if (saveGame) saveGame->Save(true);
    if (preferences && preferences != saveGame) preferences->Save(true);
}

void BaseGameController::DestroySaveGame() {
    if (Core* core = Core::Instance()) core->ClearSaveAndQuit();
}

engine::DateTime BaseGameController::CurrentTimeUtc() {
    return CachedTimeUtc();
}

engine::DateTime BaseGameController::CurrentTimeLocal() {
    return CachedTimeUtc().ToLocalTime();
}

engine::DateTime BaseGameController::LocalMidnight() {
    return CurrentTimeLocal().Date();
}

void BaseGameController::UpdateCurrentTime() {
    // Without a Core the previous time stays in place.
    if (Core* core = Core::Instance()) CachedTimeUtc() = core->CurrentTimeUtc();
}

const ::GameSettings* BaseGameController::GameSettings() const {
    const AssetGameSettings* asset = gameSettingsAsset.Get();
    return asset ? &asset->Data() : nullptr;
}

const ::ArtSettings* BaseGameController::ArtSettings() const {
    const AssetArtSettings* asset = artSettingsAsset.Get();
    return asset ? &asset->Data() : nullptr;
}

void BaseGameController::OnApplicationPause(bool paused) {
    // Resuming does not save, nor does a match that has not started. A match paused in play still
    // counts as started and is saved.
    if (!paused || !IsStarted()) return;
    DevLog::Log(this, "", "Saving on Pause");
    SaveData();
}

GameController* BaseGameController::AsGameController() {
    // Called from this class's constructor the cast would give null even for a GameController,
    // since the derived part does not exist yet.
    return dynamic_cast<GameController*>(this);
}

void BaseGameController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("additionalInitializers", additionalInitializers);
    r.Field("uiController", uiController);
    r.Field("gameSettingsAsset", gameSettingsAsset);
    r.Field("artSettingsAsset", artSettingsAsset);
    r.Field("callSaveData", callSaveData);
    r.Field("orvaneInputModule", orvaneInputModule);
    r.Field("gameplay", gameplay);
}
