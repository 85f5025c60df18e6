#pragma once
// Dispatches events, properties, purchases and tracking switches to the platforms a call is addressed
// to. A platform receives data only while it has consent and is not blocked; one platform's exception is
// logged and never keeps the others from their call.
#include <memory>
#include <string>
#include <vector>

#include "src/analytics/AnalyticsSettings.h"
#include "src/analytics/IAnalyticsPlatform.h"

class AnalyticsHandler {
public:
    AnalyticsHandler(const AnalyticsSettings& settings,
                     std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms);

    void InitializePlatforms();
    void SendEvent(const std::string& name, const EventData& data, Platform targets);
    void SetProperty(const std::string& name, const EventValue& value, Platform targets);
    void SendPurchaseEvent(const PurchaseEventData* purchaseData, Platform targets);
    void SetTrackingStates(bool state, Platform platform);
    void SetStoppedPlatforms(Platform stopPlatforms) { blockedPlatforms = stopPlatforms; }

    const AnalyticsSettings& Settings() const { return settings; }
    const std::vector<std::shared_ptr<IAnalyticsPlatform>>& Platforms() const { return platforms; }

private:
    bool ShouldSendTo(const IAnalyticsPlatform& platform, Platform targets) const;
    void LogDispatch(const std::string& line, Platform targets) const;

    const AnalyticsSettings& settings;
    std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms;
    Platform blockedPlatforms = Platform::None;
};
