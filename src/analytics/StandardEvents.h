#pragma once
#include <string>

#include "src/analytics/EventData.h"

class AnalyticsService;

// The framework's own events.
class StandardEvents {
public:
    explicit StandardEvents(AnalyticsService& service) : service(service) {}

    // "startVersion" with the application's version, to DeltaDNA.
    void SendFirstVersion();
    static EventData CreatePlacementEventData(const std::string& placementId) {
        return EventData{{"placement", placementId}};
    }

private:
    AnalyticsService& service;
};
