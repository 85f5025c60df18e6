#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"
#include "src/core/CoreInitializedEventListener.h"
#include "src/core/DevLog.h"
#include "src/core/ISaveGameManager.h"
#include "src/core/InitializationState.h"
#include "src/core/ServiceCreator.h"
#include "src/core/ServiceLocator.h"
#include "src/core/StackTraceVerbosity.h"
#include "src/time/TrustedTimeSettings.h"

class UnbiasedTime;

// The framework root: one data asset that lists the services and the start-up listeners, carries the log's
// stack-trace settings and owns the save manager. CoreBehaviour drives it. Main thread only, except adding
// and removing listeners of OnInitialized and OnShutdown, which any thread may do.
class Core : public engine::DataAsset {
    ENGINE_TYPE(Core, engine::DataAsset)

public:
    static constexpr const char* CATEGORY = "Core";
    using SaveManagerFactory = std::function<std::unique_ptr<ISaveGameManager>()>;
    using Listener = std::function<void()>;

    // Add and remove for the static notifications. Listeners given an owner are skipped once it is gone.
    class InitializedEvent {
    public:
        // When a Core is running (Initialized) the listener is called at once, on the calling thread, and
        // not kept (the result is 0). Otherwise it is kept and called once when Core has initialised;
        // listeners added while Core is initialising or restarting are called when it is done.
        engine::ListenerId Add(Listener listener);
        engine::ListenerId Add(const engine::Object* owner, Listener listener);
        bool Remove(engine::ListenerId id);
    };
    class ShutdownEvent {
    public:
        engine::ListenerId Add(Listener listener);
        engine::ListenerId Add(const engine::Object* owner, Listener listener);
        bool Remove(engine::ListenerId id);
    };
    static InitializedEvent OnInitialized;
    static ShutdownEvent OnShutdown;

    // The save manager of every Core created from now on; none restores the default, the encrypted
    // SaveGameManager.
    static void SetSaveManagerFactory(SaveManagerFactory factory);

    Core();
    ~Core() override;

    // Designer-set.
    std::vector<engine::Ref<ServiceCreator>> serviceCreators;
    std::vector<engine::Ref<CoreInitializedEventListener>> onInitialize;
    StackTraceVerbosity editorStackTraceVerbosity;
    StackTraceVerbosity androidStackTraceVerbosity;
    StackTraceVerbosity iosStackTraceVerbosity;
    // The settings of the trusted-time service that Initialize creates when none runs yet.
    TrustedTimeSettings trustedTime;

    // Made by Initialize; none before.
    std::unique_ptr<ServiceLocator> services;
    // Created with the asset; its designer-set values are the asset's "save" record.
    std::unique_ptr<ISaveGameManager> save;
    // Taken in Initialize.
    engine::Ref<UnbiasedTime> unbiasedTime;

    // The running Core, or none.
    static Core* Instance();

    // The one registered service of type T, or none with an error logged (no Core, Core not initialised,
    // no such service). Two services of type T throw std::logic_error.
    template <class T>
    static T* GetService() {
        Core* core = Instance();
        if (!core) {
            DevLog::LogError(CATEGORY, "Core instance could not be found!");
            return nullptr;
        }
        if (!core->services) {
            DevLog::LogError(CATEGORY, "Core has not been initialized!");
            return nullptr;
        }
        return core->services->GetService<T>();
    }

    InitializationState State() const { return state.load(); }
    bool IsInitialized() const { return State() == InitializationState::Initialized; }
    bool CanInitialize() const {
        const InitializationState s = State();
        return s == InitializationState::NotInitialized || s == InitializationState::ShutDown;
    }

    // The trusted times; the device clock (confidence low) when the trusted-time service is gone.
    engine::DateTime CurrentTime() const;
    engine::DateTime CurrentTimeUtc() const { return CurrentTime(); }
    engine::DateTime CurrentTimeLocal() const;
    bool TimeConfidenceHigh() const;

    // Brings the framework up: trusted time, services, log settings, listeners, save data. A service that
    // fails to initialise throws (see ServiceLocator::Initialize) and leaves Core Initializing.
    void Initialize();
    // Registers one more service; neither initialises it nor loads its data.
    void AddService(std::shared_ptr<IOrvaneService> service);
    // Per frame while running: the updatable services, then the autosave check.
    void OnUpdate();
    void OnPause(bool pauseStatus);
    void OnQuit();
    // Restarts the running Core's services and reloads the save data; nothing without a running Core.
    static void Restart();
    void Shutdown();
    void ClearSaveAndQuit();

    void Reflect(engine::Reflector& r) override;

private:
    void ApplyStackTraceSettings() const;
    void TellListeners();
    // Sets the state to Initialized and calls the listeners that are waiting for it.
    void BecomeInitialized();
    static void RaiseWaitingListeners();

    std::atomic<InitializationState> state{InitializationState::NotInitialized};
};
