/*
 * Reports the course of a level. The static calls find the current reporter and forward to its
 * Report methods, which take their numbers from LevelEndStats and pass named events to Send, which
 * raises LevelReported and then uses the service. Progression events go straight to
 * GameAnalyticsClient, so LevelReported does not carry them. Start waits for Core before it begins
 * tracking, and Update feeds play time.
 */
#include "src/game/analytics/Analytics.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "src/analytics/AnalyticsService.h"
#include "src/core/Core.h"
#include "src/game/analytics/GameAnalyticsClient.h"
#include "src/game/analytics/LevelEndStats.h"
#include "src/game/frame/GameController.h"

ENGINE_REGISTER_TYPE(Analytics)

engine::Ref<Analytics> Analytics::i;

Analytics* Analytics::Current() {
    // The game controller's reporter wins; `i` serves when there is no controller or it has no
    // reporter set.
    if (const GameController* c = BaseGameController::gameController.Get())
        if (Analytics* a = c->gameAnalytics.Get()) return a;
    return i.Get();
}

void Analytics::LevelComplete() {
    if (Analytics* a = Current()) a->ReportLevelComplete();
}
void Analytics::LevelFail(const std::string& deathCause) {
    if (Analytics* a = Current()) a->ReportLevelFail(deathCause);
}
void Analytics::UnlockableUnlocked(const std::string& unlockName) {
    if (Analytics* a = Current()) a->ReportUnlockableUnlocked(unlockName);
}

std::string Analytics::LevelName(int buildIndex) {
    char text[16];
    // Padding sets a minimum width, not a limit: index 1001 gives "1000", and index 0 gives "-01".
    // The buffer holds any int.
    std::snprintf(text, sizeof text, "%03d", buildIndex - 1);
    return text;
}

AnalyticsService* Analytics::Service() {
    // Stays null until Core is initialized, and each call tries again until then, so callers must
    // check the result.
    if (!service) {
        Core* core = Core::Instance();
        if (core && core->IsInitialized()) service = Core::GetService<AnalyticsService>();
    }
    return service;
}

void Analytics::Awake() {
    // With several reporters, the one that woke last takes this place.
    i = this;
}

void Analytics::Start() {
    StartRoutine(StartWhenCoreRuns());
}

engine::Routine Analytics::StartWhenCoreRuns() {
    co_await engine::WaitUntil([] {
        Core* core = Core::Instance();
        return core && core->IsInitialized();
    });
    // Tracking starts before the level start is reported, so that the first event follows it.
    if (AnalyticsService* s = Service()) s->StartTracking();
    ReportLevelStart();
}

void Analytics::Update() {
    // The first frame after a resume can carry the whole time spent paused in its delta, which
    // would count as play. The flag drops one update and clears itself.
    if (_skipNextUnscaledDeltaTime) {
        _skipNextUnscaledDeltaTime = false;
        return;
    }
    // Unscaled time keeps counting while the game's time scale is zero.
    if (AnalyticsService* s = Service()) s->UpdatePlayTime(engine::Time::UnscaledDeltaTime());
}

void Analytics::OnApplicationPause(bool paused) {
    if (!paused) _skipNextUnscaledDeltaTime = true;
}

void Analytics::Send(const std::string& name, const EventData& data) {
    // Raised before the service is looked up, so listeners hear the event even while there is no
    // service.
    LevelReported.Raise(name, data);
    if (AnalyticsService* s = Service()) s->SendEvent(name, data, Platform::DeltaDNA);
}

void Analytics::ReportLevelStart() {
    const LevelEndStats stats = LevelEndStats::Current();
    Send("levelStart", EventData{{"levelId", stats.levelId}});
    GameAnalyticsClient::NewProgressionEvent(GAProgressionStatus::Start, LevelName(stats.levelId));
}

EventData Analytics::ConstructLevelEndData() {
    const LevelEndStats s = LevelEndStats::Current();
    return EventData{{"levelId", s.levelId},
                     {"levelWaveReached", s.waveReached},
                     {"levelAttempts", s.levelAttempts},
                     {"levelTimeTaken", s.levelTimeTaken},
                     {"levelCoinsCollected", s.levelCoinsCollected}};
}

void Analytics::ReportLevelResult(const EventData& data) {
    // Wins and losses share this event name; the "levelOutcome" value added by the callers tells
    // them apart.
    Send("levelComplete", data);
}

void Analytics::ReportTotalLevelComplete() {
    Send("totalLevelsCompleted",
         EventData{{"totalLevelsCompleted", LevelEndStats::Current().totalLevelsCompleted}});
}

// A win sends two events, the result and then the running total, before the progression event. A
// loss leaves out the total and adds the cause of death.
void Analytics::ReportLevelComplete() {
    EventData data = ConstructLevelEndData();
    data.Add("levelOutcome", std::string("Success"));
    ReportLevelResult(data);
    ReportTotalLevelComplete();
    GameAnalyticsClient::NewProgressionEvent(GAProgressionStatus::Complete,
                                             LevelName(LevelEndStats::Current().levelId));
}

void Analytics::ReportLevelFail(const std::string& deathCause) {
    EventData data = ConstructLevelEndData();
    data.Add("levelOutcome", std::string("Failed"));
    data.Add("deathCause", deathCause);
    ReportLevelResult(data);
    GameAnalyticsClient::NewProgressionEvent(GAProgressionStatus::Fail,
                                             LevelName(LevelEndStats::Current().levelId));
}

void Analytics::ReportUnlockableUnlocked(const std::string& unlockName) {
    Send("unlockedNewUnlockable", EventData{{"unlockableName", unlockName}});
}

void Analytics::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Method("ReportLevelComplete", &Analytics::ReportLevelComplete);
}
