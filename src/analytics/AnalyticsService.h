#pragma once
// The framework service through which the game reports events and user properties. Events pass only
// after StartTracking and reach only the platforms that are addressed, not blocked and consented; the
// consent service's GDPR answer switches every platform's tracking. Play time is pushed in every frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/analytics/AnalyticsHandler.h"
#include "src/analytics/AnalyticsSettings.h"
#include "src/analytics/Consent.h"
#include "src/analytics/PlayTimeTracker.h"
#include "src/analytics/StandardEvents.h"
#include "src/analytics/StandardProperties.h"
#include "src/core/IOrvaneService.h"

class UserConsentService;

class AnalyticsService : public IOrvaneService {
public:
    static constexpr const char* LOG_CATEGORY = "Analytics";
    static constexpr const char* PROPERTIES_SAVE_KEY = "AnalyticsProperties";

    // Throws std::invalid_argument naming "settings" when they are missing.
    AnalyticsService(std::optional<AnalyticsSettings> settings,
                     std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms);
    explicit AnalyticsService(std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms);
    ~AnalyticsService() override;

    void Initialize() override;
    void Disable() override;
    bool IsInitialized() const override { return isInitialized; }

    void StartTracking();
    void StopTracking();
    bool IsTracking() const { return isTracking; }
    void SetTrackingState(bool state, Platform targets) { handler.SetTrackingStates(state, targets); }
    void SendEvent(const std::string& name, const EventData& data, Platform targets);
    void SetProperty(const std::string& name, const EventValue& value, Platform targets);
    void SendPurchaseEvent(const PurchaseEventData* purchaseData);
    void SetStoppedPlatforms(Platform stopPlatforms) { handler.SetStoppedPlatforms(stopPlatforms); }
    void UpdatePlayTime(float deltaTime);

    const AnalyticsSettings& Settings() const { return settings; }
    ::StandardEvents& StandardEvents() { return standardEvents; }
    ::StandardProperties& StandardProperties() { return standardProperties; }
    AnalyticsHandler& Handler() { return handler; }

private:
    void ApplyConsent();
    void OnConsentChanged(ConsentTypes type);

    bool isTracking = false;
    bool isInitialized = false;
    AnalyticsSettings settings;
    AnalyticsHandler handler;
    ::StandardEvents standardEvents;
    ::StandardProperties standardProperties;
    PlayTimeTracker playTimeTracker;
    std::weak_ptr<UserConsentService> userConsentService;
    engine::ListenerId consentListener = 0;
};
