/*
 * Keeps the player's session record and passes a few values on as user properties. A load either
 * decodes a stored record, which then goes through the session check, or starts a fresh one.
 * Saving stamps LastSeen, and the next session check measures its gap from that stamp. The
 * property setters go straight to the analytics service and leave the record alone.
 */
#include "src/analytics/StandardProperties.h"

#include <nlohmann/json.hpp>

#include "src/analytics/AnalyticsService.h"
#include "src/core/Core.h"
#include "src/core/DevLog.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SerializationUtility.h"

bool StandardProperties::IsFirstSession = false;

// Uses the engine's own clock while there is no Core, so a time can be had either way.
engine::DateTime StandardProperties::Now() {
    Core* core = Core::Instance();
    return core ? core->CurrentTimeUtc() : engine::DateTime::UtcNow();
}

void StandardProperties::SetStartAppVersion(const std::string& appVersion) {
    if (appVersion.empty()) {
        DevLog::LogError(AnalyticsService::LOG_CATEGORY, "No app version was given.");
        return;
    }
    service.SetProperty("startVersion", appVersion, Platform::None);
}

void StandardProperties::SetSegment(const std::string& segment) {
    if (segment.empty()) {
        DevLog::LogError(AnalyticsService::LOG_CATEGORY, "No segment was given.");
        return;
    }
    service.SetProperty("segment", segment, Platform::None);
}

void StandardProperties::SetRVCount(uint32_t rvCount) {
    service.SetProperty("rvCount", rvCount, Platform::None);
}

void StandardProperties::CheckSession() {
    if (!data) return;
    const engine::DateTime now = Now();
    if (now.ticks == data->LastSeen.ticks) return;
    // With LastSeen at 12:00:00, a check at 12:02:59 keeps the session and one at 12:03:00 counts
    // a new one. A clock set back gives a negative gap, which counts nothing.
    if ((now - data->LastSeen).TotalMinutes() < 3.0) return;
    data->SessionStart = now;
    data->SessionCount += 1;
}

void StandardProperties::CreateNewSaveData() {
    IsFirstSession = true;
    const engine::DateTime now = Now();
    data = std::make_unique<PropertiesSaveData>();
    // One clock reading fills all three times, so a new record starts with no gap between them.
    data->SessionStart = data->FirstSeen = data->LastSeen = now;
}

std::optional<std::string> StandardProperties::GetSaveData() {
    if (!data) return std::nullopt;
    // Stamped before encoding, so the saved text carries the time of this save.
    data->LastSeen = Now();
    std::string text = SerializationUtility::SerializeToBase64(*data, false, nullptr);
    if (text.empty()) return std::nullopt;
    return text;
}

std::unique_ptr<PropertiesSaveData> StandardProperties::FromJson(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return nullptr;
    auto out = std::make_unique<PropertiesSaveData>();
    try {
        // A missing or unparsable date keeps the field's default, but a member that is not a
        // string throws and the whole record is refused.
        auto date = [&](const char* name, engine::DateTime& field) {
            if (!j.contains(name)) return;
            auto parsed = engine::DateTime::ParseIso8601(j[name].get<std::string>());
            if (parsed) field = *parsed;
        };
        out->SessionCount = j.value("SessionCount", 1);
        date("SessionStart", out->SessionStart);
        date("FirstSeen", out->FirstSeen);
        date("LastSeen", out->LastSeen);
        out->SecondsPlayed = j.value("SecondsPlayed", 0.0);
        out->NextLoggedMinute = j.value("NextLoggedMinute", 0);
        out->RvCount = j.value("RvCount", 0u);
    } catch (const std::exception&) {
        return nullptr;
    }
    return out;
}

void StandardProperties::LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    std::unique_ptr<PropertiesSaveData> read;
    if (loaded && loaded->data) {
        if (loaded->version > 2) {
            auto decoded = SerializationUtility::TryDeserializeFromBase64<PropertiesSaveData>(
                *loaded->data, false, false, nullptr);
            if (decoded) read = std::make_unique<PropertiesSaveData>(*decoded);
        } else {
            read = FromJson(*loaded->data);
        }
    }
    // No record, no data and undecodable data all end here, so a damaged record is replaced and
    // the run counts as a first session.
    if (!read) {
        CreateNewSaveData();
        return;
    }
    data = std::move(read);
    CheckSession();
}

void StandardProperties::ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    if (loaded)
        LoadSaveDataWrapper(loaded);
    else
        CreateNewSaveData();
}
