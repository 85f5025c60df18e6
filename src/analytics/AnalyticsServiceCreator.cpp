/*
 * Builds the service and, with auto start on, chains two waits before StartTracking: first for
 * Core's initialization, then for an accepted GDPR answer. The static instance only observes the
 * service, so a callback that fires after the service has ended does nothing.
 */
#include "src/analytics/AnalyticsServiceCreator.h"

#include "src/analytics/DeltaDnaAnalyticsPlatform.h"
#include "src/core/Core.h"

ENGINE_REGISTER_TYPE(AnalyticsServiceCreator)

std::weak_ptr<AnalyticsService> AnalyticsServiceCreator::instance;

std::shared_ptr<IOrvaneService> AnalyticsServiceCreator::CreateService() {
    std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms{
        std::make_shared<DeltaDnaAnalyticsPlatform>(deltaDnaSettings.Get())};
    auto service = std::make_shared<AnalyticsService>(settings, std::move(platforms));
    instance = service;
    if (settings.AutoStartTracking()) {
        // Replaces a wait left by an earlier CreateService, so that one initialization does not
        // start tracking twice.
        if (coreListener) Core::OnInitialized.Remove(coreListener);
        coreListener = Core::OnInitialized.Add(this, [this] {
            coreListener = 0;
            StartTrackingAfterConsent();
        });
    }
    return service;
}

void AnalyticsServiceCreator::StartTrackingAfterConsent() {
    // Waits for the first accepted answer (a change, or one restored from the save), then starts once.
    consentWait = std::make_unique<ConsentGate>();
    // Calls back at once when the answer is already Accepted. A withdrawal is ignored here because
    // the service follows it through ConsentChanged.
    consentWait->Follow(ConsentGate::FindService(),
                        [] {
                            if (auto service = instance.lock()) service->StartTracking();
                        },
                        {});
}

void AnalyticsServiceCreator::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("settings", settings);
    r.Field("deltaDnaSettings", deltaDnaSettings);
}
