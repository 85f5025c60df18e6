/*
 * Writes each client call to the outside call record and keeps one process-wide initialised flag.
 * Init completes synchronously: its callback runs on the caller's thread before Init returns.
 */
#include "src/analytics/FacebookClient.h"

#include <atomic>

#include "src/analytics/OutsideCallRecorder.h"

namespace {
std::atomic<bool> initialized{false};
constexpr const char* CLIENT = "Facebook";
}  // namespace

bool FacebookClient::IsInitialized() {
    return initialized;
}

void FacebookClient::Init(const std::function<void()>& onInitComplete) {
    OutsideCallRecorder::Record(CLIENT, "Init");
    // Set before the callback, so code run by it already sees IsInitialized() as true.
    initialized = true;
    if (onInitComplete) onInitComplete();
}

void FacebookClient::ActivateApp() {
    OutsideCallRecorder::Record(CLIENT, "ActivateApp");
}

void FacebookClient::SetAutoLogAppEventsEnabled(bool enabled) {
    OutsideCallRecorder::Record(CLIENT, "SetAutoLogAppEventsEnabled", {{"enabled", enabled}});
}

void FacebookClient::Reset() {
    initialized = false;
}
