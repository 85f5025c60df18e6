#pragma once
#include <cstdint>

#include "engine/core/Reflect.h"

// Designer-set switches of the analytics service.
struct AnalyticsSettings {
    // Read by the service creator: start tracking once consent is given.
    bool autoStartTracking = true;
    // Kept for the designer; dispatch lines stay off whatever it holds (LogAnalyticsEvents).
    bool logAnalyticsEvents = true;
    // The last minute of play reported as "firstSessionMinutes".
    int32_t maxFirstSessionMinutes = 10;

    bool AutoStartTracking() const { return autoStartTracking; }
    int32_t FirstSessionMinutesMax() const { return maxFirstSessionMinutes; }
    bool LogAnalyticsEvents() const { return false; }

    void Reflect(engine::Reflector& r) {
        r.Field("autoStartTracking", autoStartTracking);
        r.Field("logAnalyticsEvents", logAnalyticsEvents);
        r.Field("maxFirstSessionMinutes", maxFirstSessionMinutes);
    }
};
