#pragma once
// Writes a duration with one of three designer texts in composite format, picked by the largest whole unit
// the duration has. The arguments by index: 0 days, 1 hours, 2 total hours, 3 minutes, 4 total minutes,
// 5 seconds (the components are whole units; only the totals carry fractions).
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/platform/TimeSpan.h"

struct TimeFormatter {
    static constexpr std::string_view XML_ROOT = "TimeFormatter";

    std::string formatDays = "{0:0} days";
    std::string formatHours = "{2:0} hours";
    std::string formatSeconds = "{3:0}:{5:00}";

    // formatDays when the span has a day component, else formatHours when it has an hour component, else
    // formatSeconds; negative spans choose as their magnitude. A malformed designer text throws FormatError.
    std::string Format(engine::TimeSpan timeSpan) const;

    void Reflect(engine::Reflector& r) {
        r.Field("formatDays", formatDays);
        r.Field("formatHours", formatHours);
        r.Field("formatSeconds", formatSeconds);
    }
    void VisitXml(auto& v) {
        v.Element("formatDays", formatDays);
        v.Element("formatHours", formatHours);
        v.Element("formatSeconds", formatSeconds);
    }
};
