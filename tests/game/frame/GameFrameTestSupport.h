#pragma once
// A match built in code: a game controller and the components it initialises, each writing to a journal
// when it is initialised, so the start-up and restart order can be compared in one list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/core/Core.h"
#include "src/core/MinimalSaveGameManager.h"
#include "src/core/OrvaneInputModule.h"
#include "src/game/frame/CameraController.h"
#include "src/game/frame/EffectController.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/frame/PersistedGameBehaviour.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/frame/UIController.h"
#include "src/persistence/SaveSlots.h"
#include "src/uikit/SplashScreenFade.h"
#include "tests/support/FrameHarness.h"

std::vector<std::string>& Journal();

template <class Base>
class Recorded : public Base {
public:
    std::string label;
    int updates = 0;

    void OnInitialize() override {
        const GameController* controller = this->gameController.Get();
        Journal().push_back(label + (controller && controller->IsStarted() ? " (started)" : ""));
        Base::OnInitialize();
    }
    void HandleUpdate() override { ++updates; }
};

class RecordedSaveSlots : public SaveSlots {
public:
    void Initialize(const std::vector<BaseSaveController*>* additional) override {
        Journal().push_back(additional ? "saveSlots (with stores)" : "saveSlots");
        ++initializeCount;
        SaveSlots::Initialize(additional);
    }
    int InitializeCount() const { return initializeCount; }

private:
    int initializeCount = 0;
};

class JournalPersisted : public PersistedGameBehaviour {
public:
    std::string key = "Persisted";
    std::string PersistedFieldName() const override { return key; }
    void TestSaveLoad() override {}
    bool LoadData() override { return false; }
    void InitializeData() override {}
    void SaveData() override {
        Journal().push_back("save " + key);
        PersistedGameBehaviour::SaveData();
    }
};

struct Match {
    GameController* controller = nullptr;
    Recorded<UIController>* ui = nullptr;
    Recorded<GameBehaviour>* pluginA = nullptr;
    Recorded<GameBehaviour>* pluginB = nullptr;
    Recorded<CameraController>* camera = nullptr;
    Recorded<GameplayController>* gameplay = nullptr;
    Recorded<EffectController>* effects = nullptr;
    Recorded<ProjectilePool>* enemyProjectiles = nullptr;
    JournalPersisted* persistedA = nullptr;
    JournalPersisted* persistedB = nullptr;
    OrvaneInputModule* input = nullptr;
    SplashScreenFade* splash = nullptr;
    RecordedSaveSlots* saveSlots = nullptr;
};

// Each test gets a fresh engine, the offline trusted time, an in-memory preference store and one Core.
class GameFrameTest : public ::testing::Test {
protected:
    GameFrameTest();
    ~GameFrameTest() override;

    MinimalSaveGameManager& Manager() { return static_cast<MinimalSaveGameManager&>(*core->save); }
    // The controller's components are added to the active scene; the splash object survives scene loads.
    Match MakeMatch();
    static const std::vector<std::string>& RestartOrder();

    engine::testing::FrameHarness h;
    engine::testing::LogCapture log;
    engine::PlayerPreferences preferences;
    Core* core = nullptr;
    int savedFrameRate = 0;
    int savedSleepTimeout = 0;
    std::string savedVersion;
};
