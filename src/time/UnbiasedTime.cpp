/*
 * Ties a TrustedClock to the engine's component callbacks and publishes the current instance and
 * its status through statics. Awake registers the component and asks for a query, Update polls the
 * clock, and an applied result comes back through the callback set in the constructor, which
 * raises onTimeReceive. The defaults are read at construction, so they must be set before the
 * instance is created.
 */
#include "src/time/UnbiasedTime.h"

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_TYPE_ORDER(UnbiasedTime, UnbiasedTime::EXECUTION_ORDER)

namespace {

engine::Ref<UnbiasedTime>& CurrentInstance() {
    static engine::Ref<UnbiasedTime> instance;
    return instance;
}

TimeStatus& CurrentStatus() {
    static TimeStatus status = TimeStatus::Uninitialized;
    return status;
}

// Guards both defaults: the resolver and the settings record.
std::mutex& ResolverMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IHostResolver>& DefaultResolver() {
    static std::shared_ptr<IHostResolver> resolver = std::make_shared<SystemHostResolver>();
    return resolver;
}

TrustedTimeSettings& DefaultSettingsRecord() {
    static TrustedTimeSettings settings;
    return settings;
}

std::shared_ptr<IHostResolver> TakeDefaultResolver() {
    std::lock_guard lock(ResolverMutex());
    return DefaultResolver();
}

}  // namespace

UnbiasedTime::UnbiasedTime() : clock(TakeDefaultResolver()) {
    ApplySettings(DefaultSettings());
    // Runs after the clock has recomputed, so Now() already holds the new time. The status is
    // copied first, so listeners that read Status() see this result's.
    clock.onResultApplied = [this](bool success) {
        SyncStatus();
        onTimeReceive.Raise(success, Now());
    };
}

UnbiasedTime* UnbiasedTime::Instance() {
    // Created when none is alive, so a destroyed instance is never handed out.
    if (UnbiasedTime* live = CurrentInstance().Get()) return live;
    engine::SceneObject* object = engine::CreateObject(MANAGER_NAME);
    engine::DontDestroyOnLoad(object);
    UnbiasedTime* created = object->AddComponent<UnbiasedTime>();
    if (!CurrentInstance().Get()) SetInstance(created);  // its Awake has not run yet
    return created;
}

void UnbiasedTime::SetInstance(UnbiasedTime* instance) {
    CurrentInstance() = engine::Ref<UnbiasedTime>(instance);
}

TimeStatus UnbiasedTime::Status() {
    return CurrentStatus();
}

void UnbiasedTime::SetStatus(TimeStatus status) {
    CurrentStatus() = status;
    // Both copies are written, or the next SyncStatus would put the clock's old status back.
    if (UnbiasedTime* live = CurrentInstance().Get()) live->clock.SetStatus(status);
}

void UnbiasedTime::SetDefaultResolver(std::shared_ptr<IHostResolver> resolver) {
    std::lock_guard lock(ResolverMutex());
    // Null restores the system resolver.
    DefaultResolver() = resolver ? std::move(resolver) : std::make_shared<SystemHostResolver>();
}

void UnbiasedTime::SetDefaultSettings(const TrustedTimeSettings& settings) {
    std::lock_guard lock(ResolverMutex());
    DefaultSettingsRecord() = settings;
}

TrustedTimeSettings UnbiasedTime::DefaultSettings() {
    std::lock_guard lock(ResolverMutex());
    return DefaultSettingsRecord();
}

void UnbiasedTime::ApplySettings(const TrustedTimeSettings& settings) {
    // Query() turns an out-of-range port such as 70000 into 123. A running query keeps its own
    // copy of the settings.
    clock.settings = settings.Query();
    clock.intervalOfflineTicks = settings.intervalOfflineTicks;
    clock.intervalTicks = settings.intervalTicks;
}

engine::DateTime UnbiasedTime::Now() const {
    return engine::DateTime(clock.NowTicks(), engine::DateTimeKind::Local);
}

void UnbiasedTime::SetNow(engine::DateTime value) {
    clock.SetNowTicks(value.ToUniversalTime().ticks, value.ToLocalTime().ticks);
}

engine::DateTime UnbiasedTime::UtcNow() const {
    return engine::DateTime(clock.UtcNowTicks(), engine::DateTimeKind::Utc);
}

void UnbiasedTime::SetUtcNow(engine::DateTime value) {
    clock.SetUtcNowTicks(value.ToUniversalTime().ticks);
}

void UnbiasedTime::GetTime() {
    clock.GetTime();
    // Copied at once, so Status() reports Updating without waiting for the next frame.
    SyncStatus();
}

void UnbiasedTime::SyncStatus() {
    CurrentStatus() = clock.Status();
}

void UnbiasedTime::Awake() {
    // The latest component to awake replaces an earlier one.
    SetInstance(this);
    GetTime();
}

void UnbiasedTime::Update() {
    clock.Update();
    SyncStatus();
}

void UnbiasedTime::OnApplicationFocus(bool focused) {
    // Regaining focus asks for a refresh without waiting for the interval; a query still running
    // is left alone.
    if (focused) GetTime();
}

void UnbiasedTime::OnApplicationQuit() {
    // Shutdown is final for this clock: later focus or Update calls start no query.
    clock.Shutdown();
}

void UnbiasedTime::OnDestroy() {
    clock.Shutdown();
    // A component that has been replaced must not clear its successor's registration.
    if (CurrentInstance().GetHandle() == GetHandle()) {
        CurrentInstance().Reset();
        CurrentStatus() = TimeStatus::Uninitialized;
    }
}

void UnbiasedTime::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("ntpServer", clock.settings.ntpServer);
    r.Field("ntpPort", clock.settings.port);
    r.Field("maxRetry", clock.settings.maxRetry);
    r.Field("attemptDelay", clock.settings.attemptDelay);
    r.Field("receiveTimeout", clock.settings.receiveTimeout);
    // Both intervals are in ticks, 10,000,000 a second: the default 600,000,000 is 60 seconds and
    // 9,000,000,000 is 900.
    r.Field("intervalOfflineTicks", clock.intervalOfflineTicks);
    r.Field("intervalTicks", clock.intervalTicks);
}
