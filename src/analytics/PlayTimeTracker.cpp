/*
 * Adds each frame's time to the saved total and acts when the total enters a new whole minute. The
 * next minute to report is kept in the properties record beside the seconds, so both move on
 * together; nothing is counted until that record has data.
 */
#include "src/analytics/PlayTimeTracker.h"

#include <cmath>

#include "src/analytics/AnalyticsHandler.h"
#include "src/analytics/StandardProperties.h"
#include "src/core/DevLog.h"

PlayTimeTracker::PlayTimeTracker(AnalyticsHandler& h, StandardProperties& p) : handler(h), properties(p) {}

bool PlayTimeTracker::IsLoggedMinute(int minute) {
    if (minute <= 0) return false;
    if (minute <= 10) return true;
    if (minute <= 30) return minute % 5 == 0;
    if (minute <= 60) return minute % 10 == 0;
    if (minute <= 120) return minute % 20 == 0;
    return false;
}

void PlayTimeTracker::Update(float deltaTime) {
    fpsCounter.Update();
    if (!properties.HasData()) return;
    properties.SetSecondsPlayed(properties.SecondsPlayed() + double(deltaTime));
    // Rounded down: 125 seconds played is minute 2.
    const int minutes = int(std::floor(properties.SecondsPlayed() / 60.0));
    if (minutes < properties.NextLoggedMinute()) return;
    // Moving the mark past the current minute makes each minute act once. If a long frame jumps
    // from 59 to 185 seconds, only minute 3 is reported and the next mark is 4.
    properties.SetNextLoggedMinute(minutes + 1);
    if (StandardProperties::IsFirstSession && minutes <= handler.Settings().FirstSessionMinutesMax())
        handler.SetProperty("firstSessionMinutes", int32_t(minutes), Platform::DeltaDNA);
    handler.SetProperty("gameTime", int32_t(minutes), Platform::DeltaDNA);
    if (IsLoggedMinute(minutes)) {
        handler.SendEvent(
            "minutesPlayed",
            EventData{{"minutesPassed", int32_t(minutes)}, {"averageFPS", fpsCounter.FrameRate()}},
            Platform::DeltaDNA);
    } else {
        DevLog::Log("Analytics", "Minute '{0}' is not logged for MinutesPlayed user event.", {minutes});
    }
}
