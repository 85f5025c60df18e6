#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"
#include "src/core/IInteractionBlocker.h"
#include "src/core/IInteractionBlockerSource.h"
#include "src/game/frame/AbstractGameController.h"
#include "src/game/frame/GameSettings.h"

class AssetArtSettings;
class AssetGameSettings;
class GameBehaviour;
class GameController;
class GameplayController;
class OrvaneInputModule;
class PersistedGameBehaviour;
class UIController;

// The game-independent part of a match's controller: the game state, pausing, the version keys and saving.
class BaseGameController : public AbstractGameController, public IInteractionBlockerSource {
    ENGINE_TYPE(BaseGameController, AbstractGameController)

public:
    static constexpr const char* SAVE_FirstVersion = "FirstTimeAppVersion";
    static constexpr const char* SAVE_LastVersion = "LastAppVersion";
    static constexpr const char* SAVE_RunCounter = "RunCounter";
    static constexpr const char* CATEGORY = "GameController";

    using BlockerFactory = std::function<std::unique_ptr<IInteractionBlocker>()>;

    // The state of the running match.
    struct GameState {
        bool isStarted = false;
        bool isPaused = false;
        float gameTime = 0;
    };

    // The running game controller, for components that have no reference; none once it is gone.
    static engine::Ref<GameController> gameController;

    // Designer-set: further components initialised on every restart, in order.
    std::vector<engine::Ref<GameBehaviour>> additionalInitializers;
    std::optional<GameState> gameState;
    engine::Ref<UIController> uiController;
    engine::Event<> onGameInit;
    engine::Event<> onGameInitEnd;
    engine::Event<float> onGameTime;
    engine::Ref<AssetGameSettings> gameSettingsAsset;
    engine::Ref<AssetArtSettings> artSettingsAsset;
    // Designer-set: the components whose state every save writes, in order.
    std::vector<engine::Ref<PersistedGameBehaviour>> callSaveData;
    engine::Ref<OrvaneInputModule> orvaneInputModule;
    engine::Ref<GameplayController> gameplay;
    std::unique_ptr<IInteractionBlocker> interactionBlocker;

    // The interaction blocker of every controller created from now on (an InteractionBlocker by default);
    // none restores the default.
    static void SetInteractionBlockerFactory(BlockerFactory factory);

    BaseGameController();
    ~BaseGameController() override;

    bool IsStarted() const { return gameState && gameState->isStarted; }
    bool IsPaused() const { return gameState && gameState->isPaused; }
    float GameTime() const override { return gameState ? gameState->gameTime : 0.0f; }
    void SetGameTime(float seconds);
    bool IsNotRunning() const { return !gameState || !gameState->isStarted || gameState->isPaused; }
    bool IsRunning() const { return !IsNotRunning(); }

    // Unpauses, counts the run in the save store and marks the match started.
    void StartGame();
    // Game time stops and physics stops simulating on its own.
    void PauseGame();
    void UnpauseGame();
    // Whether physics simulates on its own (switched by pausing).
    static bool PhysicsAutoSimulation();

    virtual void InitializeStorage();
    virtual void InitializeUI();
    virtual void InitializePlugins();
    IInteractionBlocker* GetInteractionBlocker() override { return interactionBlocker.get(); }
    void InitializeOrvaneInputModule();
    void UpdateInteractionBlocker();
    void AddRestartListener(GameBehaviour& behaviour);

    // The save store's "FirstTimeAppVersion"; the app's version is stored there when absent.
    std::string FirstVersion();
    // Whether the last saved app version is this one (see the version keys).
    bool HasLatestSaveGame();
    void SaveVersionInfo();
    // Writes the persisted components' state and the version keys, then persists both stores. Nothing
    // while the save manager has saving disabled.
    void SaveData();
    void DestroySaveGame();

    // The cached trusted time (UpdateCurrentTime copies it from Core).
    static engine::DateTime CurrentTime() { return CurrentTimeUtc(); }
    static engine::DateTime CurrentTimeUtc();
    static engine::DateTime CurrentTimeLocal();
    static engine::DateTime LocalMidnight();
    static void UpdateCurrentTime();

    // The data of the settings assets; none without an asset.
    const ::GameSettings* GameSettings() const;
    const ::ArtSettings* ArtSettings() const;

    void OnApplicationPause(bool paused) override;
    void Reflect(engine::Reflector& r) override;

protected:
    // This controller as the game's controller (none for other derived controllers).
    GameController* AsGameController();
};
