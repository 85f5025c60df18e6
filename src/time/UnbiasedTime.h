#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"
#include "src/time/HostResolver.h"
#include "src/time/TimeStatus.h"
#include "src/time/TrustedClock.h"
#include "src/time/TrustedTimeSettings.h"

// Trusted time: the time of an NTP server, carried on by the monotonic clock, so moving the device clock
// does not move it. Lives on an object that survives scene loads and runs before every other component in
// a frame. The query runs in the background; the main thread only polls it.
class UnbiasedTime : public engine::Component {
    ENGINE_TYPE(UnbiasedTime, engine::Component)

public:
    static constexpr uint16_t NTP_PORT = 123;
    static constexpr int EXECUTION_ORDER = -10000;
    static constexpr const char* MANAGER_NAME = "UnbiasedTimeManager";

    UnbiasedTime();

    // The live instance; when there is none, creates an "UnbiasedTimeManager" object that carries one and
    // survives scene loads (its creation starts the first query).
    static UnbiasedTime* Instance();
    static void SetInstance(UnbiasedTime* instance);
    // The status of the last query.
    static TimeStatus Status();
    static void SetStatus(TimeStatus status);
    // The resolver that instances created from now on use (the platform's by default). Tests and offline
    // runs install a stand-in, e.g. OfflineHostResolver.
    static void SetDefaultResolver(std::shared_ptr<IHostResolver> resolver);
    // The settings that instances created from now on start with (the framework root sets them from its
    // asset before it takes the instance); content placed on an instance overrides them.
    static void SetDefaultSettings(const TrustedTimeSettings& settings);
    static TrustedTimeSettings DefaultSettings();
    // Takes the settings for the next query and refresh.
    void ApplySettings(const TrustedTimeSettings& settings);

    bool ConfidenceIsHigh() const { return clock.ConfidenceIsHigh(); }
    void SetConfidenceIsHigh(bool value) { clock.SetConfidenceIsHigh(value); }
    // The trusted local time.
    engine::DateTime Now() const;
    // Sets the local and the UTC time, each converted from the value by its own kind.
    void SetNow(engine::DateTime value);
    engine::DateTime UtcNow() const;
    // Sets only the UTC time, until the next frame recomputes it.
    void SetUtcNow(engine::DateTime value);

    // The refresh intervals in whole seconds.
    int64_t RefreshInterval() const { return clock.RefreshInterval(); }
    void SetRefreshInterval(int64_t seconds) { clock.SetRefreshInterval(seconds); }
    int64_t RefreshIntervalOffline() const { return clock.RefreshIntervalOffline(); }
    void SetRefreshIntervalOffline(int64_t seconds) { clock.SetRefreshIntervalOffline(seconds); }

    int64_t UnscaledTicks() const { return TrustedClock::UnscaledTicks(); }
    int64_t TicksSinceLastUpdate() const { return clock.TicksSinceLastUpdate(); }
    int64_t TimeTicks() const { return clock.TimeTicks(); }

    // Raised on the main thread after each applied result with (success, the trusted local time).
    // Listeners may be added and removed from any thread.
    engine::Event<bool, engine::DateTime> onTimeReceive;

    void Initialize() { GetTime(); }
    // Starts a query when none runs, or takes over the result of a finished one.
    void GetTime();
    void SessionStart() {}
    void SessionEnd() {}

    // The clock behind the component: settings, state, and a wait for tools and tests.
    TrustedClock& GetClock() { return clock; }
    const TrustedClock& GetClock() const { return clock; }

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void SyncStatus();

    TrustedClock clock;
};
