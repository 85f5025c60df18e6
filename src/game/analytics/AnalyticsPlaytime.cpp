/*
 * Adds each frame's time to the analytics service's play time. Start launches a routine that waits
 * for Core to be initialized and then stores the service for Update.
 */
#include "src/game/analytics/AnalyticsPlaytime.h"

#include "engine/core/Time.h"
#include "src/analytics/AnalyticsService.h"
#include "src/core/Core.h"

ENGINE_REGISTER_TYPE(AnalyticsPlaytime)

void AnalyticsPlaytime::Start() {
    StartRoutine(TakeService());
}

engine::Routine AnalyticsPlaytime::TakeService() {
    co_await engine::WaitUntil([] {
        Core* core = Core::Instance();
        return core && core->IsInitialized();
    });
    analytics = Core::GetService<AnalyticsService>();
}

void AnalyticsPlaytime::Update() {
    // Null until the routine has finished; frames before that are not counted or made up later.
    if (analytics) analytics->UpdatePlayTime(engine::Time::DeltaTime());
}
