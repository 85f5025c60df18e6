/*
 * Takes the framework through start, running, restart and shutdown, and tells listeners on the
 * way. A process-wide Statics record holds the current Core, the waiting listeners and the running
 * flag, so a listener can be added before a Core exists. Initialize brings up time, services,
 * listeners and save data in that order, and BecomeInitialized then opens the gate after which new
 * listeners are called at once. Restart closes that gate, repeats the service and save steps on
 * the same object and opens it again. Listeners are called outside the mutex, so they may add or
 * remove others.
 */
#include "src/core/Core.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "src/persistence/SaveGameManager.h"
#include "src/time/UnbiasedTime.h"

ENGINE_REGISTER_TYPE(Core)

Core::InitializedEvent Core::OnInitialized;
Core::ShutdownEvent Core::OnShutdown;

namespace {

struct Statics {
    // Orders listener adds, removes and takes against the moments Core starts and stops running, so a
    // listener added from another thread is either called at once or called later, never lost.
    std::mutex mutex;
    // Changed only under the mutex, together with the listener list, so Add sees the two in step.
    bool running = false;
    engine::Event<> initialized;
    engine::Event<> shutdown;
    engine::Ref<Core> instance;
    Core::SaveManagerFactory factory;
};

// Built on first use, so static initialisers in other source files can add listeners whatever the
// order in which globals are constructed.
Statics& S() {
    static Statics statics;
    return statics;
}

// The waiting listeners, taken off the list in one step.
engine::Event<> TakeWaiting() {
    std::lock_guard lock(S().mutex);
    engine::Event<> batch = S().initialized;
    // Copy and clear share one lock; a listener added between them would otherwise be wiped
    // without being called.
    S().initialized.Clear();
    return batch;
}

// Lets the save manager's designer values be read as the asset's "save" record.
class SaveManagerAccess final : public engine::StructAccess {
public:
    explicit SaveManagerAccess(ISaveGameManager& manager) : manager(manager) {}
    void Visit(engine::Reflector& r) override { manager.Reflect(r); }

private:
    ISaveGameManager& manager;
};

}  // namespace

// ---- static notifications ----

engine::ListenerId Core::InitializedEvent::Add(Listener listener) {
    return Add(nullptr, std::move(listener));
}

engine::ListenerId Core::InitializedEvent::Add(const engine::Object* owner, Listener listener) {
    if (!listener) return 0;
    {
        std::lock_guard lock(S().mutex);
        // Test and add share one lock. Otherwise BecomeInitialized could empty the list in
        // between, and the listener would wait for a start that has already happened.
        if (!S().running) return S().initialized.Add(owner, std::move(listener));
    }
    // The lock is released by now: std::mutex is not recursive, so a listener that itself calls
    // Add would deadlock.
    listener();
    return 0;
}

// Finds only listeners that still wait; one already taken into a batch is still called.
bool Core::InitializedEvent::Remove(engine::ListenerId id) {
    std::lock_guard lock(S().mutex);
    return S().initialized.Remove(id);
}

engine::ListenerId Core::ShutdownEvent::Add(Listener listener) {
    return S().shutdown.Add(std::move(listener));
}

engine::ListenerId Core::ShutdownEvent::Add(const engine::Object* owner, Listener listener) {
    return S().shutdown.Add(owner, std::move(listener));
}

bool Core::ShutdownEvent::Remove(engine::ListenerId id) {
    return S().shutdown.Remove(id);
}

void Core::SetSaveManagerFactory(SaveManagerFactory factory) {
    std::lock_guard lock(S().mutex);
    S().factory = std::move(factory);
}

// ---- the asset ----

Core::Core() {
    SaveManagerFactory factory;
    {
        std::lock_guard lock(S().mutex);
        factory = S().factory;
    }
    // Called on a copy, outside the lock, so the factory may itself use the static notifications.
    if (factory) save = factory();
    // Covers both no factory and a factory that returns null. The other methods use save without a
    // null check.
    if (!save) save = std::make_unique<SaveGameManager>();
}

Core::~Core() {
    std::lock_guard lock(S().mutex);
    // Destroying a Core asset that is not the current one must leave the running one alone.
    if (S().instance.GetHandle() == GetHandle()) {
        S().running = false;
        S().instance.Reset();
    }
}

Core* Core::Instance() {
    return S().instance.Get();
}

engine::DateTime Core::CurrentTime() const {
    if (const UnbiasedTime* time = unbiasedTime.Get()) return time->UtcNow();
    return engine::DateTime::UtcNow();
}

engine::DateTime Core::CurrentTimeLocal() const {
    if (const UnbiasedTime* time = unbiasedTime.Get()) return time->Now();
    return engine::DateTime::Now();
}

bool Core::TimeConfidenceHigh() const {
    const UnbiasedTime* time = unbiasedTime.Get();
    return time && time->ConfidenceIsHigh();
}

void Core::Initialize() {
    Core* current = Instance();
    // A second call on the running Core passes here and is turned away by CanInitialize. After
    // Shutdown the instance is empty and the state is ShutDown, so both tests pass and Core starts
    // again.
    if (current && current != this) {
        DevLog::LogError(CATEGORY, "A different Core already exists! This is crazy!");
        return;
    }
    if (!CanInitialize()) {
        DevLog::LogWarning(CATEGORY,
                           "Core has already been initialized! Ignoring additional call to Initialize.");
        return;
    }
    // Set before the work begins, so a nested Initialize is refused. If a step throws, the state
    // stays Initializing and OnUpdate does nothing.
    state = InitializationState::Initializing;
    {
        std::lock_guard lock(S().mutex);
        // Published before the services start, so code they run can already find Core through
        // Instance.
        S().instance = engine::Ref<Core>(this);
    }
    // The trusted-time service lives on a scene object, so it needs a running engine.
    if (engine::Engine::TryCurrent()) {
        UnbiasedTime::SetDefaultSettings(trustedTime);
        unbiasedTime = engine::Ref<UnbiasedTime>(UnbiasedTime::Instance());
    }
    save->Initialize();
    // Stored in the member before its Initialize runs, so a service that calls GetService while
    // starting reaches the locator.
    services = std::make_unique<ServiceLocator>(serviceCreators);
    services->Initialize();
    ApplyStackTraceSettings();
    TellListeners();
    save->CreateOrLoadSaveData(true);
    BecomeInitialized();
}

void Core::ApplyStackTraceSettings() const {
    switch (engine::Application::Platform()) {
        case engine::RuntimePlatform::Android:
            androidStackTraceVerbosity.Apply();
            break;
        case engine::RuntimePlatform::IPhonePlayer:
            iosStackTraceVerbosity.Apply();
            break;
        // Platforms other than the two above use the editor settings, not only the editor.
        default:
            editorStackTraceVerbosity.Apply();
            break;
    }
}

void Core::TellListeners() {
    // Iterates over a copy, since a listener that changes onInitialize would invalidate the loop's
    // iterators.
    const auto listeners = onInitialize;
    for (const auto& listener : listeners)
        if (CoreInitializedEventListener* l = listener.Get()) l->OnInitialize(*this);
    RaiseWaitingListeners();
}

void Core::RaiseWaitingListeners() {
    // Listeners added by listeners while Core is still initialising are called in the next round.
    while (true) {
        // With A and B waiting, the first round calls both. If A adds C, running is still false,
        // so C lands on the emptied list and is called in the second round; the third finds
        // nothing and returns.
        engine::Event<> batch = TakeWaiting();
        if (batch.Empty()) return;
        batch.Raise();
    }
}

void Core::BecomeInitialized() {
    engine::Event<> batch;
    {
        // State, flag and list change in one step: a listener added earlier is in the batch, one
        // added later is called by Add itself. Since the list is emptied, Restart calls only
        // listeners added since.
        std::lock_guard lock(S().mutex);
        state = InitializationState::Initialized;
        S().running = true;
        batch = S().initialized;
        S().initialized.Clear();
    }
    batch.Raise();
}

void Core::AddService(std::shared_ptr<IOrvaneService> service) {
    if (!services) {
        DevLog::LogError(CATEGORY, "Core has not been initialized!");
        return;
    }
    services->AddService(std::move(service));
}

void Core::OnUpdate() {
    // Initialized also implies that services exists, so no null check follows.
    if (!IsInitialized()) return;
    services->UpdateServices();
    save->HandleAutoSave();
}

void Core::OnPause(bool pauseStatus) {
    DevLog::Log(CATEGORY, "OnApplicationPause ({0})", {pauseStatus});
    // The store is closed before initialisation and after shutdown.
    if (pauseStatus && IsInitialized()) save->SaveGame();
}

void Core::OnQuit() {
    DevLog::Log(CATEGORY, "OnApplicationQuit");
    if (IsInitialized()) {
        // An exception from saving is logged here so that Shutdown below still runs.
        try {
            save->SaveGame();
        } catch (const std::exception& e) {
            DevLog::LogException(CATEGORY, e);
        } catch (...) {
            DevLog::LogException(CATEGORY, std::runtime_error("unknown exception while saving on quit"));
        }
    }
    Shutdown();
}

void Core::Restart() {
    Core* core = Instance();
    if (!core || !core->IsInitialized()) {
        DevLog::LogWarning(CATEGORY, "Core is not running; ignoring Restart");
        return;
    }
    DevLog::Log(CATEGORY, "Core Restarting");
    core->save->SetEnableSaveGame(false);
    {
        std::lock_guard lock(S().mutex);
        // From here until BecomeInitialized new listeners wait, and OnUpdate and OnPause do
        // nothing.
        S().running = false;
        core->state = InitializationState::Restarting;
    }
    core->services->RestartServices();
    core->save->Reload();
    core->save->SetEnableSaveGame(true);
    DevLog::Log(CATEGORY, "Core Restart complete");
    core->BecomeInitialized();
}

void Core::Shutdown() {
    const InitializationState s = State();
    // Initializing and Restarting pass, so Core can still be taken down after a start that threw.
    if (s == InitializationState::NotInitialized || s == InitializationState::ShutDown ||
        s == InitializationState::ShuttingDown) {
        DevLog::LogWarning(CATEGORY, "Core is not running; ignoring Shutdown");
        return;
    }
    DevLog::Log(CATEGORY, "Shutdown");
    {
        std::lock_guard lock(S().mutex);
        S().running = false;
        state = InitializationState::ShuttingDown;
    }
    // Null when start-up failed before the locator was made.
    if (services) services->DisableServices();
    save->OnShutdown();
    // Raised before the instance is reset, so listeners can still reach Core through Instance.
    S().shutdown.Raise();
    {
        std::lock_guard lock(S().mutex);
        if (S().instance.GetHandle() == GetHandle()) S().instance.Reset();
    }
    // Set last: CanInitialize stays false until the whole shutdown is over, so a shutdown listener
    // cannot start Core again.
    state = InitializationState::ShutDown;
}

void Core::ClearSaveAndQuit() {
    DevLog::Log(CATEGORY, "Clear Save and Quit");
}

void Core::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("serviceCreators", serviceCreators);
    r.Field("onInitialize", onInitialize);
    r.Field("editorStackTraceVerbosity", editorStackTraceVerbosity);
    r.Field("androidStackTraceVerbosity", androidStackTraceVerbosity);
    r.Field("iosStackTraceVerbosity", iosStackTraceVerbosity);
    r.Field("trustedTime", trustedTime);
    // The constructor guarantees a save manager, so it can be dereferenced even on an asset that
    // was never initialised.
    SaveManagerAccess access(*save);
    r.Struct("save", access);
}
