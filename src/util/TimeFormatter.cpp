/*
 * Turns a duration into display text; 26 hours contain one whole day, so formatDays is chosen.
 */
#include "src/util/TimeFormatter.h"

#include "src/util/Format.h"

std::string TimeFormatter::Format(engine::TimeSpan timeSpan) const {
    const std::string& format =
        timeSpan.Days() != 0 ? formatDays : (timeSpan.Hours() != 0 ? formatHours : formatSeconds);
    // The leading :: is needed because the member Format hides the free function.
    return ::Format(format, timeSpan.Days(), timeSpan.Hours(), timeSpan.TotalHours(), timeSpan.Minutes(),
                    timeSpan.TotalMinutes(), timeSpan.Seconds());
}
