#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "src/time/HostResolver.h"
#include "src/time/NtpQuery.h"
#include "src/time/TimeStatus.h"

// The trusted clock behind the trusted-time component, driven by explicit calls on the main thread: an NTP
// answer, carried on by the monotonic clock (engine::Clock) in whole seconds, refreshed every `intervalTicks`
// after a network answer and every `intervalOfflineTicks` otherwise. The query runs on a background thread
// whose result `Update` takes over on the first frame after it is ready.
class TrustedClock {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;

    explicit TrustedClock(std::shared_ptr<IHostResolver> resolver = std::make_shared<SystemHostResolver>());
    ~TrustedClock();
    TrustedClock(const TrustedClock&) = delete;
    TrustedClock& operator=(const TrustedClock&) = delete;

    // Read when a query starts; changing them affects the next query.
    QuerySettings settings;
    int64_t intervalOfflineTicks = 600'000'000;
    int64_t intervalTicks = 9'000'000'000;

    // Called with (success) after each applied result, on the main thread.
    std::function<void(bool)> onResultApplied;

    // Starts a query when none runs, or takes over the result of a finished one.
    void GetTime();
    // The per-frame work: take over a finished query, start a due refresh, recompute the trusted time.
    void Update();
    // Cancels a running query and stops starting new ones; returns without waiting out any network wait.
    void Shutdown();

    TimeStatus Status() const { return status; }
    void SetStatus(TimeStatus s) { status = s; }
    bool ConfidenceIsHigh() const { return confidenceIsHigh; }
    void SetConfidenceIsHigh(bool value) { confidenceIsHigh = value; }

    // The trusted instant as of the last `Update` (or applied result), UTC and local.
    int64_t UtcNowTicks() const { return utcNowTicks; }
    int64_t NowTicks() const { return nowTicks; }
    // Until the next `Update` recomputes them.
    void SetUtcNowTicks(int64_t ticks) { utcNowTicks = ticks; }
    void SetNowTicks(int64_t utcTicks, int64_t localTicks) {
        utcNowTicks = utcTicks;
        nowTicks = localTicks;
    }

    int64_t RefreshInterval() const { return intervalTicks / TICKS_PER_SECOND; }
    void SetRefreshInterval(int64_t seconds) { intervalTicks = seconds * TICKS_PER_SECOND; }
    int64_t RefreshIntervalOffline() const { return intervalOfflineTicks / TICKS_PER_SECOND; }
    void SetRefreshIntervalOffline(int64_t seconds) { intervalOfflineTicks = seconds * TICKS_PER_SECOND; }

    // Game ticks: whole seconds of the monotonic clock, in ticks.
    static int64_t UnscaledTicks();
    int64_t TicksSinceLastUpdate() const { return UnscaledTicks() - lastGameTicks; }
    // The trusted instant in ticks; the device clock until the first result is applied.
    int64_t TimeTicks() const;
    int64_t LastGameTicks() const { return lastGameTicks; }
    int64_t LastNetworkTicks() const { return lastNetworkTicks; }

    bool QueryRunning() const { return query != nullptr; }
    // Blocks until the running query (if any) has its result ready; for tools and tests.
    bool WaitForQuery(std::chrono::milliseconds limit) const;
    // Resolves the NTP server for queries started from now on.
    void SetResolver(std::shared_ptr<IHostResolver> r) { resolver = std::move(r); }

private:
    void StartQuery();
    void ApplyResult();
    void Recompute();

    std::shared_ptr<IHostResolver> resolver;
    std::unique_ptr<NtpQuery> query;
    TimeStatus status = TimeStatus::Uninitialized;
    bool confidenceIsHigh = false;
    bool stopped = false;
    int64_t lastGameTicks = 0;
    int64_t lastNetworkTicks = 0;  // 0: no result applied yet
    int64_t utcNowTicks = 0;
    int64_t nowTicks = 0;
};
