#pragma once
// Shared pieces of the analytics tests: a private data folder, a platform that records what it gets, and
// a running Core with the consent service and an analytics service over given platforms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "src/analytics/AnalyticsService.h"
#include "src/analytics/IAnalyticsPlatform.h"
#include "src/analytics/UserConsentService.h"
#include "src/core/Core.h"
#include "src/persistence/SaveDataWrapper.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempDataFolder.h"

using engine::testing::TempDataFolder;

// Records every call as a line ("event levelStart {...}", "tracking true", ...).
class RecordingPlatform : public IAnalyticsPlatform {
public:
    explicit RecordingPlatform(Platform flag = Platform::DeltaDNA) : flag(flag) {}

    std::vector<std::string> calls;
    bool consent = false;
    bool throwOnSend = false;

    bool HasConsent() const override { return consent; }
    ::Platform GetPlatform() const override { return flag; }
    void Initialize() override { calls.push_back("initialize"); }
    void SendEvent(const std::string& name, const EventData& data) override;
    void SetProperty(const std::string& name, const EventValue& value) override;
    void SendPurchaseEvent(const PurchaseEventData& purchaseData) override;
    void SetTrackingState(bool state) override;
    std::string FormatEventName(const std::string& input) const override { return input; }
    std::string FormatEventProperty(const std::string& input) const override { return input; }
    std::string FormatPropertyName(const std::string& input) const override { return input; }

    // The calls that start with `prefix`.
    std::vector<std::string> Calls(const std::string& prefix) const;

private:
    Platform flag;
};

// Makes an analytics service over the platforms the test gives it.
class TestAnalyticsCreator : public ServiceCreator {
    ENGINE_TYPE(TestAnalyticsCreator, ServiceCreator)
public:
    std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms;
    AnalyticsSettings settings;
    std::shared_ptr<AnalyticsService> made;
    std::shared_ptr<IOrvaneService> CreateService() override;
};

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest();
    ~AnalyticsTest() override;

    // Builds Core with the consent service and, when platforms are given, an analytics service over them.
    // Further creators follow the consent service.
    void StartCore(std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms = {},
                   std::vector<ServiceCreator*> more = {});
    UserConsentService& Consent();
    AnalyticsService& Service() { return *creator->made; }
    // Moves the trusted clock (the device clock when no time server answers).
    void AdvanceClockMinutes(double minutes);

    TempDataFolder data;
    engine::testing::FrameHarness h;
    Core* core = nullptr;
    TestAnalyticsCreator* creator = nullptr;
};
