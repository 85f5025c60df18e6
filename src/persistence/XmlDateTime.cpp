/*
 * Converts date-times to and from their XML text, shortening the fraction on writing and
 * tolerating surrounding white space on reading.
 */
#include "src/persistence/XmlDateTime.h"

#include "src/persistence/SaveErrors.h"

std::string XmlValueTraits<engine::DateTime>::ToText(const engine::DateTime& v) {
    std::string text = v.ToRoundTripString();
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return text;
    size_t end = dot + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    // Only zeros between the point and the suffix are cut: "48.5000000Z" becomes "48.5Z", and
    // "48.0000000Z" loses its point as well and becomes "48Z".
    size_t keep = end;
    while (keep > dot + 1 && text[keep - 1] == '0')
        --keep;
    if (keep == dot + 1) keep = dot;
    return text.erase(keep, end - keep);
}

engine::DateTime XmlValueTraits<engine::DateTime>::FromText(std::string_view text) {
    const size_t b = text.find_first_not_of(" \t\r\n");
    if (b != std::string_view::npos) text = text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
    auto parsed = engine::DateTime::ParseIso8601(text);
    if (!parsed) throw SaveFormatError("XML: a value is not a valid dateTime");
    return *parsed;
}
