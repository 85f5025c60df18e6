#pragma once
// The analytics platform of DeltaDNA, on our own client: the client runs only while consent allows
// tracking, events go out with lower-camel-case names, purchases become transactions. User properties
// are not supported and are ignored.
#include <memory>

#include "engine/core/Ref.h"
#include "src/analytics/DeltaDnaClient.h"
#include "src/analytics/DeltaDnaSettings.h"
#include "src/analytics/IAnalyticsPlatform.h"

class DeltaDnaAnalyticsPlatform : public IAnalyticsPlatform {
public:
    static constexpr const char* LOG_CATEGORY = "DeltaDNA";

    // The client is made from the settings; without settings it is made with an empty collect URL.
    explicit DeltaDnaAnalyticsPlatform(const DeltaDnaSettings* settings);
    // For tests and tools: a client of the caller's configuration.
    DeltaDnaAnalyticsPlatform(const DeltaDnaSettings* settings, DeltaDnaClientConfig config);
    ~DeltaDnaAnalyticsPlatform() override;

    bool HasConsent() const override { return hasConsent; }
    ::Platform GetPlatform() const override { return Platform::DeltaDNA; }
    void Initialize() override;
    void SendEvent(const std::string& name, const EventData& data) override;
    void SetProperty(const std::string&, const EventValue&) override {}
    void SendPurchaseEvent(const PurchaseEventData& purchaseData) override;
    void SetTrackingState(bool state) override;
    std::string FormatEventName(const std::string& input) const override;
    std::string FormatEventProperty(const std::string& input) const override;
    std::string FormatPropertyName(const std::string& input) const override;

    void RequestDeletion() { SDK().ForgetMe(); }
    bool IsClientStarted() const { return isInitialized; }
    DeltaDnaClient& SDK() { return *client; }

private:
    bool MaySend() const;
    void StartClient();
    void StopClient();

    std::optional<DeltaDnaLogLevel> releaseLogLevel;
    std::unique_ptr<DeltaDnaClient> client;
    bool isInitialized = false;
    bool hasConsent = false;
};
