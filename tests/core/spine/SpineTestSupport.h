#pragma once
// Shared pieces of the framework-root tests: a journal that services, listeners and the save manager write
// to, so the order of their calls can be compared in one list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "src/core/BaseOrvaneService.h"
#include "src/core/Core.h"
#include "src/core/CoreInitializedEventListener.h"
#include "src/core/IRestartable.h"
#include "src/core/IUpdatable.h"
#include "src/core/MinimalSaveGameManager.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/FrameHarness.h"

std::vector<std::string>& Journal();
std::string StateName(InitializationState state);
// "<what> (<state of the running Core>)"
std::string WithCoreState(const std::string& what);

// Writes each call to the journal as "save.<call>", then does what the minimal manager does.
class RecordingSaveManager : public MinimalSaveGameManager {
public:
    std::function<void()> onInitialize;
    bool throwOnSave = false;

    void Initialize() override;
    void RegisterSaveGameHandler(ISaveDataHandler& handler, const engine::Object* owner = nullptr) override;
    void CreateOrLoadSaveData(bool skipReload) override;
    void HandleAutoSave() override;
    bool SaveGame() override;
    void SetEnableSaveGame(bool enable) override;
    void Reload() override;
    void OnShutdown() override;
};

class PlainService : public BaseOrvaneService<> {
    ENGINE_TYPE(PlainService, BaseOrvaneService<>)

public:
    std::string label = "plain";
    std::string ServiceKey() const override { return label; }
    void Initialize() override;
    void Disable() override;
};

class TickingService : public PlainService, public IUpdatable, public IRestartable {
    ENGINE_TYPE(TickingService, PlainService)

public:
    void Update() override;
    void Restart() override;
};

class FailingService : public PlainService {
    ENGINE_TYPE(FailingService, PlainService)

public:
    void Initialize() override;
};

// A service that is not an asset: its creator makes a new one, which the locator owns.
class PlainObjectService : public IOrvaneService {
public:
    bool initialized = false;
    bool IsInitialized() const override { return initialized; }
    void Initialize() override;
    void Disable() override { initialized = false; }
};

class PlainObjectCreator : public ServiceCreator {
    ENGINE_TYPE(PlainObjectCreator, ServiceCreator)

public:
    std::shared_ptr<IOrvaneService> CreateService() override;
};

class JournalListener : public CoreInitializedEventListener {
    ENGINE_TYPE(JournalListener, CoreInitializedEventListener)

public:
    std::string label = "listener";
    void OnInitialize(Core& core) override;
};

// Each test gets a fresh engine, the offline trusted time, a recording save manager and one Core asset.
class SpineTest : public ::testing::Test {
protected:
    SpineTest();
    ~SpineTest() override;

    RecordingSaveManager& Manager() { return static_cast<RecordingSaveManager&>(*core->save); }
    // A service asset listed in the Core asset's creators.
    template <class S>
    S* AddService(const std::string& label) {
        auto* service = static_cast<S*>(h.GetEngine().Assets().Add("services/" + label + ".json",
                                                                   std::make_unique<S>()));
        service->label = label;
        core->serviceCreators.emplace_back(service);
        return service;
    }
    Core* MakeCore(const std::string& path);
    // Journal entries that start with `prefix`, in order.
    static std::vector<std::string> JournalOf(const std::string& prefix);

    engine::testing::FrameHarness h;
    engine::testing::LogCapture log;
    // Listeners in these tests are bound to this object, so none outlives its test.
    engine::SceneObject* owner = nullptr;
    Core* core = nullptr;
};
