/*
 * Fans events, properties, purchases and tracking changes out to the analytics platforms. Sends
 * pass through ShouldSendTo, which combines consent, the caller's targets and the blocked set.
 * Each platform call has its own try block, so a standard exception from one is logged and the
 * rest still get theirs.
 */
#include "src/analytics/AnalyticsHandler.h"

#include <exception>

#include "src/analytics/PurchaseEventData.h"
#include "src/core/DevLog.h"

namespace {
constexpr const char* CATEGORY = "Analytics";
}

AnalyticsHandler::AnalyticsHandler(const AnalyticsSettings& s,
                                   std::vector<std::shared_ptr<IAnalyticsPlatform>> p)
    : settings(s), platforms(std::move(p)) {}

bool AnalyticsHandler::ShouldSendTo(const IAnalyticsPlatform& platform, Platform targets) const {
    if (!platform.HasConsent()) return false;
    // Platforms are bit sets: with targets A and B and B blocked, only A stays open, so a platform
    // reporting B is skipped.
    const Platform open = Platforms::Without(targets, blockedPlatforms);
    return Platforms::And(open, platform.GetPlatform()) != Platform::None;
}

void AnalyticsHandler::LogDispatch(const std::string& line, Platform targets) const {
    if (!settings.LogAnalyticsEvents()) return;
    std::string text = line;
    for (const auto& p : platforms)
        if (ShouldSendTo(*p, targets)) text += std::string(" ") + Platforms::Name(p->GetPlatform());
    DevLog::Log(CATEGORY, text);
}

void AnalyticsHandler::InitializePlatforms() {
    // Neither consent nor the blocked set is consulted here; every platform is initialized, and a
    // failed one stays in the list.
    for (const auto& p : platforms) {
        DevLog::Log(CATEGORY, "Initialize '{0}'", {Platforms::Name(p->GetPlatform())});
        try {
            p->Initialize();
        } catch (const std::exception& e) {
            DevLog::LogError(CATEGORY, e.what());
        }
    }
}

void AnalyticsHandler::SendEvent(const std::string& name, const EventData& data, Platform targets) {
    LogDispatch("Sending '" + name + "' event to", targets);
    for (const auto& p : platforms) {
        if (!ShouldSendTo(*p, targets)) continue;
        try {
            p->SendEvent(name, data);
        } catch (const std::exception& e) {
            DevLog::LogException(CATEGORY, e);
        }
    }
}

void AnalyticsHandler::SetProperty(const std::string& name, const EventValue& value, Platform targets) {
    LogDispatch("Setting '" + name + "' property for", targets);
    for (const auto& p : platforms) {
        if (!ShouldSendTo(*p, targets)) continue;
        try {
            p->SetProperty(name, value);
        } catch (const std::exception& e) {
            DevLog::LogException(CATEGORY, e);
        }
    }
}

void AnalyticsHandler::SendPurchaseEvent(const PurchaseEventData* purchaseData, Platform targets) {
    // Null is logged as an error, while data marked not valid is dropped silently.
    if (!purchaseData) {
        DevLog::LogError(CATEGORY, "Purchase event data is null, won't send event.");
        return;
    }
    if (!purchaseData->isValid) return;
    // Receivers are chosen before the first send, so a consent change made during a send doesn't
    // alter who gets this purchase. The raw pointers rely on platforms keeping its shared pointers
    // meanwhile.
    std::vector<IAnalyticsPlatform*> receivers;
    for (const auto& p : platforms)
        if (ShouldSendTo(*p, targets)) receivers.push_back(p.get());
    for (IAnalyticsPlatform* p : receivers) {
        try {
            p->SendPurchaseEvent(*purchaseData);
        } catch (const std::exception& e) {
            DevLog::LogError(CATEGORY, e.what());
        }
    }
}

void AnalyticsHandler::SetTrackingStates(bool state, Platform platform) {
    LogDispatch(DevLog::FormatSafely("Setting tracking state to {0} for: ", {state}), platform);
    for (const auto& p : platforms) {
        // Only the requested platforms are matched, without ShouldSendTo, so one without consent
        // can still be told its tracking state.
        if (Platforms::And(platform, p->GetPlatform()) == Platform::None) continue;
        try {
            p->SetTrackingState(state);
        } catch (const std::exception& e) {
            DevLog::LogError(CATEGORY, e.what());
        }
    }
}
