#pragma once

#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"
#include "src/persistence/XmlValue.h"

// Date-times in the XML object encoding: the xs:dateTime form with the fraction's trailing zeros cut and
// the kind as suffix ("2026-12-22T19:34:48.5Z" for UTC, an offset for local times, none when unspecified).
template <>
struct XmlValueTraits<engine::DateTime> {
    static constexpr std::string_view TYPE_NAME = "dateTime";
    static std::string ToText(const engine::DateTime& v);
    // Throws SaveFormatError for text that is not such a date-time.
    static engine::DateTime FromText(std::string_view text);
};
