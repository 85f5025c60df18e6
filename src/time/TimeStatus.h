#pragma once

#include <cstdint>
#include <optional>
#include <string>

// State of the trusted-time service's last query.
enum class TimeStatus { Uninitialized = 0, Updating = 1, Failed = 2, Success = 3 };

const char* ToString(TimeStatus status);

// The outcome of one background query: the only thing the worker hands back to the main thread.
struct TimeData {
    TimeStatus timeStatus = TimeStatus::Failed;
    bool confidenceIsHigh = false;
    // The server's UTC instant at the moment the answer arrived; absent on failure.
    std::optional<int64_t> networkTicks;
    // Game ticks (whole seconds of the engine's monotonic clock) when the answer arrived.
    int64_t receivedGameTicks = 0;
    // Why the last attempt failed; empty on success. For diagnostics only.
    std::string error;

    static TimeData Failure(std::string reason) {
        TimeData data;
        data.error = std::move(reason);
        return data;
    }
};
