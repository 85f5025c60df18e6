/*
 * Reports the running application's version to DeltaDNA as a single event through the analytics
 * service.
 */
#include "src/analytics/StandardEvents.h"

#include "engine/platform/Application.h"
#include "src/analytics/AnalyticsService.h"

void StandardEvents::SendFirstVersion() {
    service.SendEvent("startVersion", EventData{{"version", engine::Application::Version()}},
                      Platform::DeltaDNA);
}
