#pragma once
// The game's analytics reporter in a level scene: starts tracking once the framework runs, sends
// "levelStart", the level's end ("levelComplete" won or lost, "totalLevelsCompleted"), unlocks, and the
// GameAnalytics progression events, and feeds play time every frame (not the first frame after a
// resume). Every event goes to DeltaDNA through the analytics service, so none leaves before consent.
//
// Reporting from anywhere: Analytics::LevelComplete(), Analytics::LevelFail(cause) and
// Analytics::UnlockableUnlocked(name) reach the reporter of the loaded level (the game controller's, else
// the last one created); they do nothing without one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/analytics/EventData.h"

class AnalyticsService;

class Analytics : public engine::Component {
    ENGINE_TYPE(Analytics, engine::Component)

public:
    static engine::Ref<Analytics> i;

    // Raised with every level event the reporter builds (name, parameters), whether or not the service
    // lets it through.
    engine::Event<const std::string&, const EventData&> LevelReported;

    static void LevelComplete();
    static void LevelFail(const std::string& deathCause);
    static void UnlockableUnlocked(const std::string& unlockName);
    static Analytics* Current();

    void ReportLevelFail(const std::string& deathCause);
    void ReportLevelComplete();
    void ReportUnlockableUnlocked(const std::string& unlockName);

    // Taken from Core on first use and kept.
    AnalyticsService* Service();
    // "000" for build index 1, "011" for 12.
    static std::string LevelName(int buildIndex);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine StartWhenCoreRuns();
    void ReportLevelStart();
    EventData ConstructLevelEndData();
    void ReportLevelResult(const EventData& data);
    void ReportTotalLevelComplete();
    void Send(const std::string& name, const EventData& data);

    AnalyticsService* service = nullptr;
    bool _skipNextUnscaledDeltaTime = false;
};
