/*
 * Keeps two process-wide flags, started and enabled, and passes calls to the recorder under one
 * client name. Progression events get through only while both flags are set.
 */
#include "src/game/analytics/GameAnalyticsClient.h"

#include <atomic>

#include "src/analytics/OutsideCallRecorder.h"

namespace {
constexpr const char* CLIENT = "GameAnalytics";
std::atomic<bool> initialized{false};
std::atomic<bool> enabled{false};

const char* StatusName(GAProgressionStatus s) {
    switch (s) {
        case GAProgressionStatus::Start:
            return "Start";
        case GAProgressionStatus::Complete:
            return "Complete";
        case GAProgressionStatus::Fail:
            return "Fail";
    }
    return "Undefined";
}
}  // namespace

void GameAnalyticsClient::Initialize() {
    // exchange returns the previous value, so even with simultaneous calls just one of them
    // records the start.
    if (initialized.exchange(true)) return;
    OutsideCallRecorder::Record(CLIENT, "Initialize");
}

bool GameAnalyticsClient::IsInitialized() {
    return initialized;
}

void GameAnalyticsClient::SetEnabled(bool value) {
    // Repeating the current value records nothing. The flag begins as false, so a first
    // SetEnabled(false) is silent too.
    if (enabled.exchange(value) == value) return;
    OutsideCallRecorder::Record(CLIENT, "SetEnabledEventSubmission", {{"enabled", value}});
}

bool GameAnalyticsClient::IsEnabled() {
    return enabled;
}

void GameAnalyticsClient::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01) {
    // Initialize alone is not enough: SetEnabled(true) must have been called as well.
    if (!initialized || !enabled) return;
    OutsideCallRecorder::Record(CLIENT, "NewProgressionEvent",
                                {{"status", StatusName(status)}, {"progression01", progression01}});
}

void GameAnalyticsClient::Reset() {
    initialized = false;
    enabled = false;
}
