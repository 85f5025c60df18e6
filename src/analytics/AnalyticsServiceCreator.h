#pragma once
// The root asset's entry for analytics: builds the analytics service with its DeltaDNA platform and,
// when the settings ask for it, starts tracking as soon as the player accepts GDPR.
#include <memory>

#include "engine/core/Ref.h"
#include "src/analytics/AnalyticsService.h"
#include "src/analytics/ConsentGate.h"
#include "src/analytics/DeltaDnaSettings.h"
#include "src/core/ServiceCreator.h"

class AnalyticsServiceCreator : public ServiceCreator {
    ENGINE_TYPE(AnalyticsServiceCreator, ServiceCreator)

public:
    AnalyticsSettings settings;
    engine::Ref<DeltaDnaSettings> deltaDnaSettings;

    // The service made last; empty once it is gone.
    static std::weak_ptr<AnalyticsService> instance;

    std::shared_ptr<IOrvaneService> CreateService() override;
    void Reflect(engine::Reflector& r) override;

private:
    void StartTrackingAfterConsent();

    std::unique_ptr<ConsentGate> consentWait;
    engine::ListenerId coreListener = 0;
};
