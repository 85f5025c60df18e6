#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/game/frame/BaseGameController.h"
#include "src/persistence/ISaveDataHandler.h"

class CameraController;
namespace engine {
class Camera;
}
class EffectController;
class Analytics;
class PreferencesController;
class ProjectilePool;
class SaveSlots;

// The match scene's controller: waits for the framework, connects the match to the save system,
// initialises the scene's game components in a fixed order, keeps the game time and drives the per-frame
// update of the gameplay and the UI controller.
class GameController : public BaseGameController {
    ENGINE_TYPE(GameController, BaseGameController)

public:
    // The save manager's hook for the match: every save asks it for its data, and it writes the game
    // components' state instead of giving any. Nothing is stored under its key.
    class SaveGame : public ISaveDataHandler {
    public:
        static constexpr const char* KEY = "Game";

        engine::Ref<GameController> _gameController;

        std::string SaveDataKey() const override { return KEY; }
        int32_t SaveDataVersion() const override { return 1; }
        bool IsDirtySaveData() const override { return true; }
        void SetIsDirtySaveData(bool) override {}
        void CreateNewSaveData() override {}
        std::optional<std::string> GetSaveData() override;
        void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>&) override {}
        void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>&) override {}
    };

    // Designer-set.
    engine::Ref<Analytics> gameAnalytics;
    engine::Ref<CameraController> cameraController;
    engine::Ref<EffectController> effects;
    engine::Ref<ProjectilePool> enemyProjectiles;
    // Optional.
    engine::Ref<SaveSlots> saveSlots;

    SaveGame _saveGame;

    GameController();
    ~GameController() override;

    EffectController* Effects() const;
    // The scene camera, as the camera controller holds it.
    engine::Camera* Camera() const;

    // Runs the match's initialisation again; with resetState the game state starts over.
    void Restart(bool resetState);
    void InitializeStorage() override;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void HandleStart() override;
    void HandleUpdate() override;

private:
    std::unique_ptr<PreferencesController> ownedPreferences;
    engine::ListenerId coreListener = 0;
};
