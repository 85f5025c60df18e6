#pragma once
// One analytics platform adapter. Any operation may throw; the service catches and logs.
#include <string>

#include "src/analytics/EventData.h"
#include "src/analytics/Platform.h"

class PurchaseEventData;

class IAnalyticsPlatform {
public:
    virtual ~IAnalyticsPlatform() = default;

    // The platform may receive data now.
    virtual bool HasConsent() const = 0;
    // The single flag that identifies the adapter.
    virtual ::Platform GetPlatform() const = 0;
    virtual void Initialize() = 0;
    virtual void SendEvent(const std::string& name, const EventData& data) = 0;
    virtual void SetProperty(const std::string& name, const EventValue& value) = 0;
    virtual void SendPurchaseEvent(const PurchaseEventData& purchaseData) = 0;
    virtual void SetTrackingState(bool state) = 0;
    virtual std::string FormatEventName(const std::string& input) const = 0;
    virtual std::string FormatEventProperty(const std::string& input) const = 0;
    virtual std::string FormatPropertyName(const std::string& input) const = 0;
};
