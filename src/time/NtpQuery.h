#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/StopToken.h"
#include "src/time/HostResolver.h"
#include "src/time/TimeStatus.h"

// What a query reads; copied before the worker starts, so the main thread may change its settings freely.
struct QuerySettings {
    std::string ntpServer;
    uint16_t port = 123;  // the NTP port
    int maxRetry = 3;
    int attemptDelay = 7000;      // milliseconds between attempts
    float receiveTimeout = 5.0f;  // seconds allowed for each answer
};

// Reads the game ticks at the moment an answer arrives. Called on the worker thread.
using GameTicksSource = std::function<int64_t()>;

// The whole query, run on the calling thread: resolve the host (retrying), then ask its addresses in turn
// (retrying), waiting `attemptDelay` between attempts. Every wait ends at once when `cancel` is requested.
// Never throws: any error ends in the failure result.
TimeData RunTimeQuery(const QuerySettings& settings, IHostResolver& resolver,
                      const GameTicksSource& gameTicks, engine::StopToken cancel);

// A query running on a background thread; the main thread polls `IsFinished` once a frame and then takes
// the result. Destroying it cancels the query and waits only for the worker to notice, which every wait
// of the query does at once.
class NtpQuery {
public:
    NtpQuery(QuerySettings settings, std::shared_ptr<IHostResolver> resolver, GameTicksSource gameTicks);
    ~NtpQuery();
    NtpQuery(const NtpQuery&) = delete;
    NtpQuery& operator=(const NtpQuery&) = delete;

    bool IsFinished() const;
    // The result once finished; the failure result if it is taken before.
    TimeData TakeResult();
    void Cancel();
    // Blocks until the query finishes or `limit` passes; true when finished. For tools and tests.
    bool WaitFinished(std::chrono::milliseconds limit) const;

private:
    mutable std::mutex mutex;
    mutable std::condition_variable finishedChanged;
    bool finished = false;
    TimeData result;
    // Last, so it is joined before the state above goes away.
    engine::JThread worker;
};
