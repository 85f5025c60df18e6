/*
 * Checks which calls the Facebook service makes as the GDPR answer changes or is restored from a
 * save. The service runs in a real Core next to the consent service, and the calls are read back
 * from the record in the data folder. Whole sequences are compared, so an extra call or a changed
 * order fails a test too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "src/analytics/FacebookClient.h"
#include "src/analytics/FacebookService.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace {

using ::testing::ElementsAre;

class FacebookServiceTest : public AnalyticsTest {
protected:
    // The client's state is static and would carry over from an earlier test, so it is reset
    // before Core starts. The asset database owns the service; StartCore gets a plain pointer to
    // it.
    FacebookServiceTest() {
        FacebookClient::Reset();
        StartCore({}, {static_cast<ServiceCreator*>(h.GetEngine().Assets().Add(
                          "data/facebook.json", std::make_unique<FacebookService>()))});
    }
    ~FacebookServiceTest() override { FacebookClient::Reset(); }
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const auto& line : data.RecordedCalls("Facebook")) {
            const auto j = nlohmann::json::parse(line);
            // Gives "Init" for a call without arguments and the name, a space and the JSON
            // arguments otherwise.
            out.push_back(j["call"].get<std::string>() + (j["args"].empty() ? "" : " " + j["args"].dump()));
        }
        return out;
    }
};

TEST_F(FacebookServiceTest, NothingIsReportedUntilConsentThenTheActivationOnce) {
    EXPECT_THAT(Calls(), ElementsAre("Init", R"(SetAutoLogAppEventsEnabled {"enabled":false})"));
    // Going from no answer to a refusal adds no call, as automatic logging is already off.
    Consent().SetConsentStatus(ConsentTypes::GDPR, false);
    EXPECT_EQ(Calls().size(), 2u);

    // Accept, refuse, accept switches the logging three times, but the activation is reported only
    // with the first acceptance.
    Consent().SetConsentStatus(ConsentTypes::GDPR, true);
    Consent().SetConsentStatus(ConsentTypes::GDPR, false);
    Consent().SetConsentStatus(ConsentTypes::GDPR, true);
    EXPECT_THAT(Calls(), ElementsAre("Init", R"(SetAutoLogAppEventsEnabled {"enabled":false})",
                                     R"(SetAutoLogAppEventsEnabled {"enabled":true})", "ActivateApp",
                                     R"(SetAutoLogAppEventsEnabled {"enabled":false})",
                                     R"(SetAutoLogAppEventsEnabled {"enabled":true})"));
}

// No answer is set here: the service has to react to the load itself.
TEST_F(FacebookServiceTest, AnAcceptanceRestoredFromTheSaveCounts) {
    Consent().LoadSaveDataWrapper(
        SaveDataWrapper(std::string(R"({"GdprAccepted":1,"AgeRestrictedAccepted":1})"), 1));
    EXPECT_THAT(Calls(), ElementsAre("Init", R"(SetAutoLogAppEventsEnabled {"enabled":false})",
                                     R"(SetAutoLogAppEventsEnabled {"enabled":true})", "ActivateApp"));
}

}  // namespace
