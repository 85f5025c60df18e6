/*
 * Records the calls made to an attribution client and sends nothing itself. Two atomic flags
 * shared by the static methods decide which calls are recorded: Start must come first, and Reset
 * clears both flags so that Start works again.
 */
#include "src/game/analytics/AdjustClient.h"

#include <atomic>

#include "src/analytics/OutsideCallRecorder.h"

namespace {
constexpr const char* CLIENT = "Adjust";
std::atomic<bool> started{false};
std::atomic<bool> enabled{false};
}  // namespace

void AdjustClient::Start(const AdjustConfig& c) {
    // The exchange lets exactly one caller through, even when several threads start at once.
    if (started.exchange(true)) return;
    enabled = true;
    OutsideCallRecorder::Record(CLIENT, "Start",
                                {{"appTokenSet", !c.appToken.empty()},
                                 {"environment", c.environment},
                                 {"allowSuppressLogLevel", c.allowSuppressLogLevel},
                                 {"logLevel", c.logLevel},
                                 {"sendInBackground", c.sendInBackground}});
}

bool AdjustClient::IsStarted() {
    return started;
}

void AdjustClient::SetEnabled(bool value) {
    // Before Start the flag is left untouched. Afterwards only a change is recorded, so
    // SetEnabled(true) right after Start records nothing.
    if (!started || enabled.exchange(value) == value) return;
    OutsideCallRecorder::Record(CLIENT, "SetEnabled", {{"enabled", value}});
}

void AdjustClient::Reset() {
    started = false;
    enabled = false;
}
