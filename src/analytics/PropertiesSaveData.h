/*
 * Holds session, date, play time and RvCount values, and passes each to a visitor under a fixed
 * element name.
 */
#pragma once
// The persisted record of the standard user properties.
#include <cstdint>
#include <string_view>

#include "engine/platform/DateTime.h"
#include "src/persistence/XmlDateTime.h"

struct PropertiesSaveData {
    static constexpr std::string_view XML_ROOT = "PropertiesSaveData";

    // A fresh record already counts its first session.
    int32_t SessionCount = 1;
    engine::DateTime SessionStart;
    engine::DateTime FirstSeen;
    engine::DateTime LastSeen;
    double SecondsPlayed = 0;
    // The lowest whole minute not yet handled; PlayTimeTracker sets it to the current minute plus
    // one. At 0, its first update already handles minute 0.
    int32_t NextLoggedMinute = 0;
    uint32_t RvCount = 0;

    void VisitXml(auto& v) {
        v.Element("SessionCount", SessionCount);
        v.Element("SessionStart", SessionStart);
        v.Element("FirstSeen", FirstSeen);
        v.Element("LastSeen", LastSeen);
        v.Element("SecondsPlayed", SecondsPlayed);
        v.Element("NextLoggedMinute", NextLoggedMinute);
        v.Element("RvCount", RvCount);
    }
};
