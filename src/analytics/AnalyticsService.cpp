/*
 * Gates reports with isTracking before passing them to the handler, and turns the GDPR answer into
 * the platforms' tracking state. Initialize must come first, since StartTracking and StopTracking
 * return at once without it. From then on a GDPR change reaches ApplyConsent whether or not
 * tracking has started.
 */
#include "src/analytics/AnalyticsService.h"

#include <stdexcept>

#include "src/analytics/ConsentGate.h"
#include "src/analytics/UserConsentService.h"
#include "src/core/Core.h"

namespace {
AnalyticsSettings Required(std::optional<AnalyticsSettings> settings) {
    if (!settings) throw std::invalid_argument("settings");
    return *settings;
}
}  // namespace

// Member order matters: the handler keeps a reference to settings, and the play time tracker is
// given the handler and standardProperties, so each must be declared before its user.
AnalyticsService::AnalyticsService(std::optional<AnalyticsSettings> s,
                                   std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms)
    : settings(Required(std::move(s))),
      handler(settings, std::move(platforms)),
      standardEvents(*this),
      standardProperties(*this),
      playTimeTracker(handler, standardProperties) {}

AnalyticsService::AnalyticsService(std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms)
    : AnalyticsService(AnalyticsSettings{}, std::move(platforms)) {}

AnalyticsService::~AnalyticsService() {
    // The listener captures this, so it has to be removed while the consent service still lives;
    // the lock fails when that service ended first.
    if (auto consent = userConsentService.lock()) consent->ConsentChanged.Remove(consentListener);
}

void AnalyticsService::Initialize() {
    auto consent = ConsentGate::FindService();
    userConsentService = consent;
    if (consent && !consentListener)
        consentListener = consent->ConsentChanged.Add([this](ConsentTypes t) { OnConsentChanged(t); });
    isInitialized = true;
    if (Core* core = Core::Instance()) core->save->RegisterSaveGameHandler(standardProperties);
}

void AnalyticsService::Disable() {
    isInitialized = false;
    isTracking = false;
}

void AnalyticsService::StartTracking() {
    if (!isInitialized) return;
    // Set first because SendEvent and SetProperty drop their input while it is false. Consent is
    // applied before the first-version event, as a platform without consent would not take it.
    isTracking = true;
    standardProperties.CheckSession();
    handler.InitializePlatforms();
    ApplyConsent();
    if (StandardProperties::IsFirstSession) standardEvents.SendFirstVersion();
}

void AnalyticsService::StopTracking() {
    if (!isInitialized) return;
    isTracking = false;
    ApplyConsent();
}

// A missing service, Undefined (-1) and Denied (0) all give false.
void AnalyticsService::ApplyConsent() {
    auto consent = userConsentService.lock();
    const bool accepted = consent && consent->GdprAccepted() == ConsentStatus::Accepted;
    handler.SetTrackingStates(accepted, Platforms::ALL);
}

void AnalyticsService::OnConsentChanged(ConsentTypes type) {
    if (type == ConsentTypes::GDPR) ApplyConsent();
}

void AnalyticsService::SendEvent(const std::string& name, const EventData& data, Platform targets) {
    if (isTracking) handler.SendEvent(name, data, targets);
}

void AnalyticsService::SetProperty(const std::string& name, const EventValue& value, Platform targets) {
    if (isTracking) handler.SetProperty(name, value, targets);
}

void AnalyticsService::SendPurchaseEvent(const PurchaseEventData* purchaseData) {
    if (isTracking) handler.SendPurchaseEvent(purchaseData, Platform::DeltaDNA);
}

void AnalyticsService::UpdatePlayTime(float deltaTime) {
    // Depends on isInitialized alone, so the tracker is still updated while tracking is stopped.
    if (isInitialized) playTimeTracker.Update(deltaTime);
}
