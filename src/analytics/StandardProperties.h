#pragma once
// The standard user properties and their persisted record (sessions, times, seconds played). The record
// is the save handler "AnalyticsProperties"; a new record marks the process's first session.
#include <memory>
#include <optional>
#include <string>

#include "src/analytics/PropertiesSaveData.h"
#include "src/persistence/ISaveDataHandler.h"

class AnalyticsService;

class StandardProperties : public ISaveDataHandler {
public:
    static constexpr const char* SAVE_KEY = "AnalyticsProperties";
    // Set when a new record is created; never cleared while the process runs.
    static bool IsFirstSession;

    explicit StandardProperties(AnalyticsService& service) : service(service) {}

    void SetStartAppVersion(const std::string& appVersion);
    void SetSegment(const std::string& segment);
    void SetRVCount(uint32_t rvCount);
    // Counts a new session when at least 3 minutes have passed since the record was last saved.
    void CheckSession();

    bool HasData() const { return data != nullptr; }
    int32_t SessionCount() const { return data ? data->SessionCount : 0; }
    engine::DateTime SessionStart() const { return data ? data->SessionStart : engine::DateTime(); }
    engine::DateTime FirstSeen() const { return data ? data->FirstSeen : engine::DateTime(); }
    engine::DateTime LastSeen() const { return data ? data->LastSeen : engine::DateTime(); }
    double SecondsPlayed() const { return data ? data->SecondsPlayed : 0; }
    int32_t NextLoggedMinute() const { return data ? data->NextLoggedMinute : 0; }
    uint32_t RvCount() const { return data ? data->RvCount : 0; }
    void SetSecondsPlayed(double value) {
        if (data) data->SecondsPlayed = value;
    }
    void SetNextLoggedMinute(int32_t value) {
        if (data) data->NextLoggedMinute = value;
    }

    // ---- save handler: version 3, always dirty ----
    std::string SaveDataKey() const override { return SAVE_KEY; }
    int32_t SaveDataVersion() const override { return 3; }
    bool IsDirtySaveData() const override { return true; }
    void SetIsDirtySaveData(bool) override {}
    void CreateNewSaveData() override;
    std::optional<std::string> GetSaveData() override;
    // Version 3 and later: Base64 of the XML form; older: a JSON object with the record's field names.
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;

private:
    static engine::DateTime Now();
    static std::unique_ptr<PropertiesSaveData> FromJson(const std::string& text);

    AnalyticsService& service;
    std::unique_ptr<PropertiesSaveData> data;
};
