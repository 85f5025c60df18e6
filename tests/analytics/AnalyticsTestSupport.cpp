/*
 * Gives the analytics tests platforms that write each call down as text, and a fixture that builds
 * a core around them. The fixture constructor replaces the global resolver and save manager
 * factory, StartCore registers the service creators and initializes the core, and the destructor
 * shuts it down and resets the globals. A test therefore has to call StartCore before it asks for
 * a service.
 */
#include "tests/analytics/AnalyticsTestSupport.h"

#include <stdlib.h>

#include <fstream>

#include "engine/content/AssetDatabase.h"
#include "engine/platform/Application.h"
#include "src/analytics/OutsideCallRecorder.h"
#include "src/analytics/PurchaseEventData.h"
#include "src/core/MinimalSaveGameManager.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"

ENGINE_REGISTER_TYPE(TestAnalyticsCreator)

void RecordingPlatform::SendEvent(const std::string& name, const EventData& data) {
    // Throwing before the push leaves no trace of the failed call in the list.
    if (throwOnSend) throw std::runtime_error("platform down");
    calls.push_back("event " + name + " " + data.ToJson().dump());
}

void RecordingPlatform::SetProperty(const std::string& name, const EventValue& value) {
    if (throwOnSend) throw std::runtime_error("platform down");
    calls.push_back("property " + name + " " + EventData::ToJson(value).dump());
}

void RecordingPlatform::SendPurchaseEvent(const PurchaseEventData& purchaseData) {
    calls.push_back("purchase " + purchaseData.productId.value_or(""));
}

void RecordingPlatform::SetTrackingState(bool state) {
    // The state is stored as well as recorded, so later consent checks see the latest value.
    consent = state;
    calls.push_back(std::string("tracking ") + (state ? "true" : "false"));
}

// Matches by beginning and keeps call order: "property gameTime" selects that property alone,
// "property" selects them all.
std::vector<std::string> RecordingPlatform::Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.starts_with(prefix)) out.push_back(c);
    return out;
}

std::shared_ptr<IOrvaneService> TestAnalyticsCreator::CreateService() {
    made = std::make_shared<AnalyticsService>(settings, platforms);
    return made;
}

AnalyticsTest::AnalyticsTest() {
    StandardProperties::IsFirstSession = false;
    UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
    Core::SetSaveManagerFactory([] { return std::make_unique<MinimalSaveGameManager>(); });
    core = static_cast<Core*>(h.GetEngine().Assets().Add("core.json", std::make_unique<Core>()));
}

AnalyticsTest::~AnalyticsTest() {
    // A core that can still be initialized was not started, so there is nothing to shut down.
    if (core && !core->CanInitialize()) core->Shutdown();
    UnbiasedTime::SetDefaultResolver(nullptr);
    Core::SetSaveManagerFactory({});
    StandardProperties::IsFirstSession = false;
}

void AnalyticsTest::StartCore(std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms,
                              std::vector<ServiceCreator*> more) {
    auto& assets = h.GetEngine().Assets();
    core->serviceCreators.emplace_back(static_cast<ServiceCreator*>(
        assets.Add("data/consent.json", std::make_unique<UserConsentServiceCreator>())));
    // With no platforms, no analytics creator is registered and creator is not set here.
    if (!platforms.empty()) {
        creator = static_cast<TestAnalyticsCreator*>(
            assets.Add("data/analytics.json", std::make_unique<TestAnalyticsCreator>()));
        creator->platforms = std::move(platforms);
        core->serviceCreators.emplace_back(creator);
    }
    for (ServiceCreator* c : more)
        core->serviceCreators.emplace_back(c);
    // Initialization comes last so that it finds the complete creator list, with consent ahead of
    // analytics.
    core->Initialize();
}

UserConsentService& AnalyticsTest::Consent() {
    return *Core::GetService<UserConsentService>();
}

void AnalyticsTest::AdvanceClockMinutes(double minutes) {
    h.GetClock().Advance(minutes * 60.0);
    h.Step(1);  // trusted time takes the device clock in once per frame
}
