#pragma once
// Adds play time to the properties record and, once per whole minute, reports the minutes played on a
// schedule that thins out over the first two hours.
#include "src/util/FPSCounter.h"

class AnalyticsHandler;
class StandardProperties;

class PlayTimeTracker {
public:
    PlayTimeTracker(AnalyticsHandler& handler, StandardProperties& properties);

    void Update(float deltaTime);
    // Minute 0 never; 1-10 each; 11-30 every 5th; 31-60 every 10th; 61-120 every 20th; never after.
    static bool IsLoggedMinute(int minute);

private:
    AnalyticsHandler& handler;
    StandardProperties& properties;
    Performance::FPSCounter fpsCounter{20};
};
