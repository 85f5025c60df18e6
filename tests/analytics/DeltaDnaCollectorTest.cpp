/*
 * Runs the DeltaDNA platform against a collector on the local machine and checks what arrives
 * there, what stays pending in the outbox and how consent governs both. A test builds the platform
 * through the fixture, starts or stops its client with SetTrackingState, and calls Listen at the
 * point where the collector should become reachable. Delivery runs on a worker beside the test, so
 * tests wait on the client's counters with WaitFor before they compare what was received. The
 * outbox lies in the fixture's temporary folder, so platforms made one after another in a test
 * share it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "src/analytics/DeltaDnaAnalyticsPlatform.h"
#include "src/analytics/PurchaseEventData.h"
#include "tests/analytics/AnalyticsTestSupport.h"
#include "tests/support/LocalCollector.h"

namespace {

using engine::testing::LocalCollector;
using engine::testing::LogCapture;
using engine::testing::WaitFor;
using nlohmann::json;
using ::testing::ElementsAre;

// Tests search for this text in the request headers and in log messages, so it must not be a
// string that could turn up in an ordinary log line.
constexpr const char* KEY = "env-key-7f3a";

class DeltaDnaCollectorTest : public ::testing::Test {
protected:
    // The retry waits are hundredths of a second, so a test that needs several failed requests
    // still ends quickly.
    DeltaDnaClientConfig Config() const {
        DeltaDnaClientConfig c;
        // Several tests make the platform before they call Listen, so the address must be known
        // while the collector is still down.
        c.collectUrl = collector.Url();
        c.environmentKey = KEY;
        c.retryFirstSeconds = 0.01;
        c.retryMaxSeconds = 0.05;
        c.requestTimeoutSeconds = 5;
        c.outboxPath = (data.Path() / "outbox.sqlite").string();
        return c;
    }
    // Initialize alone does not start the client; a test must also call SetTrackingState(true).
    // Changes to settings belong before this call.
    std::unique_ptr<DeltaDnaAnalyticsPlatform> MakePlatform() {
        auto p = std::make_unique<DeltaDnaAnalyticsPlatform>(&settings, Config());
        p->Initialize();
        return p;
    }
    // The events the collector received, as "name params", in arrival order.
    std::vector<std::string> Received() {
        std::vector<std::string> out;
        for (const auto& body : collector.Bodies()) {
            // This form of parse returns a discarded value instead of throwing, so a body that is
            // not JSON is skipped. The ordered variant keeps the members as they were sent, which
            // lets the tests compare the dumped parameters as plain text.
            const auto j = nlohmann::ordered_json::parse(body, nullptr, false);
            if (j.is_discarded()) continue;
            // One request can carry several events, so the bodies are flattened into one list.
            for (const auto& e : j["eventList"])
                out.push_back(e["eventName"].get<std::string>() + " " + e["eventParams"].dump());
        }
        return out;
    }

    // Declared first and so destroyed last: the folder outlives the collector.
    TempDataFolder data;
    DeltaDnaSettings settings;
    LocalCollector collector;
};

// The platform is initialised but tracking is never switched on. The collector listens all the
// same, so the silence cannot be blamed on an unreachable address.
TEST_F(DeltaDnaCollectorTest, NothingIsKeptOrSentBeforeConsent) {
    auto platform = MakePlatform();
    collector.Listen();
    platform->SendEvent("levelStart", {{"levelId", 1}});
    platform->SetProperty("gameTime", 3);
    EXPECT_FALSE(platform->IsClientStarted());
    EXPECT_EQ(platform->SDK().Requests(), 0);
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "outbox.sqlite")) << "no outbox and no player id";
}

// The collector is down while three events are queued and comes up later. Each event must then
// arrive exactly once and in the order it was sent.
TEST_F(DeltaDnaCollectorTest, EventsQueuedWhileTheCollectorIsDownArriveOnceEachWhenItIsUp) {
    auto platform = MakePlatform();
    LogCapture log;
    platform->SetTrackingState(true);
    // The capitals are deliberate input: LevelStart with LevelId is expected at the collector as
    // levelStart with levelId.
    platform->SendEvent("LevelStart", {{"LevelId", 1}});
    platform->SendEvent("levelComplete", {{"levelId", 1}, {"levelOutcome", std::string("Success")}});
    platform->SendEvent("minutesPlayed", {{"minutesPassed", 1}});
    // A second failure shows that the worker went on trying after the first one. All three events
    // must still be pending then, because a failed request may not drop anything.
    ASSERT_TRUE(WaitFor([&] { return platform->SDK().FailedRequests() >= 2; }));
    EXPECT_EQ(platform->SDK().PendingEvents(), 3);

    collector.Listen();
    // An event leaves the pending count only after a successful request, so at zero the received
    // list is complete.
    ASSERT_TRUE(WaitFor([&] { return platform->SDK().PendingEvents() == 0; }));
    EXPECT_THAT(Received(), ElementsAre(R"(levelStart {"levelId":1})",
                                        R"(levelComplete {"levelId":1,"levelOutcome":"Success"})",
                                        R"(minutesPlayed {"minutesPassed":1})"));
    // The event form the collector is given, and the key as a header (never in a log line).
    const auto event = json::parse(collector.Bodies().front())["eventList"][0];
    // Only the presence of these members is checked here, since the session and the timestamp
    // differ from run to run.
    for (const char* member : {"eventName", "userID", "sessionID", "eventTimestamp", "eventParams"})
        EXPECT_TRUE(event.contains(member)) << member;
    EXPECT_EQ(event["userID"], platform->SDK().UserId());
    EXPECT_NE(collector.Headers().front().find(std::string("X-Environment-Key: ") + KEY), std::string::npos);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.message.find(KEY), std::string::npos) << line.message;
}

// The first two replies are bad and the third is good, which gives 3 requests of which 2 failed.
// The collector reads the body each time, so the same event appears three times: a retry sends it
// again even when the earlier copy got through.
TEST_F(DeltaDnaCollectorTest, AMalformedOrRefusingReplyIsRetriedNotFatal) {
    // The script is set before Listen so that the very first request already meets it.
    collector.Script({LocalCollector::Reply::Malformed, LocalCollector::Reply::ServerError});
    collector.Listen();
    auto platform = MakePlatform();
    platform->SetTrackingState(true);
    platform->SendEvent("levelStart", {{"levelId", 4}});
    ASSERT_TRUE(WaitFor([&] { return platform->SDK().PendingEvents() == 0; }));
    EXPECT_EQ(collector.Requests(), 3);
    EXPECT_EQ(platform->SDK().FailedRequests(), 2);
    EXPECT_THAT(Received(), ElementsAre(R"(levelStart {"levelId":4})", R"(levelStart {"levelId":4})",
                                        R"(levelStart {"levelId":4})"));
}

// The collector is down at first, which keeps both events pending until consent is withdrawn.
TEST_F(DeltaDnaCollectorTest, AWithdrawalEmptiesTheOutboxAndStopsSending) {
    auto platform = MakePlatform();
    platform->SetTrackingState(true);
    platform->SendEvent("levelStart", {{"levelId", 1}});
    platform->SendEvent("levelStart", {{"levelId", 2}});
    ASSERT_EQ(platform->SDK().PendingEvents(), 2);

    platform->SetTrackingState(false);
    EXPECT_FALSE(platform->IsClientStarted());
    EXPECT_EQ(platform->SDK().PendingEvents(), 0);
    // Taken after the client has stopped, so a single later request would show as a difference.
    const int requests = platform->SDK().Requests();
    collector.Listen();
    platform->SendEvent("levelStart", {{"levelId", 3}});
    EXPECT_EQ(platform->SDK().PendingEvents(), 0);
    EXPECT_EQ(platform->SDK().Requests(), requests);  // the worker has ended; nothing more can go out
}

// The second platform sends no event of its own, so what the collector receives can only come from
// the outbox file the first one left.
TEST_F(DeltaDnaCollectorTest, UndeliveredEventsSurviveTheEndOfTheRun) {
    {
        // The inner block destroys the first platform, so it has let go of the outbox before the
        // second one opens it.
        auto first = MakePlatform();
        first->SetTrackingState(true);
        first->SendEvent("levelStart", {{"levelId", 1}});
    }  // the collector was never up
    collector.Listen();
    auto second = MakePlatform();
    second->SetTrackingState(true);
    ASSERT_TRUE(WaitFor([&] { return second->SDK().PendingEvents() == 0; }));
    EXPECT_THAT(Received(), ElementsAre(R"(levelStart {"levelId":1})"));
}

// A repeated acceptance must not restart the client, which shows in the unchanged session id. Only
// a withdrawal followed by a new acceptance gives a new session.
TEST_F(DeltaDnaCollectorTest, TheClientStartsOnceAndFollowsConsent) {
    auto platform = MakePlatform();
    platform->SetTrackingState(true);
    const std::string session = platform->SDK().SessionId();
    platform->SetTrackingState(true);
    EXPECT_EQ(platform->SDK().SessionId(), session);
    platform->SetTrackingState(false);
    EXPECT_FALSE(platform->IsClientStarted());
    platform->SetTrackingState(true);
    EXPECT_TRUE(platform->IsClientStarted());
    EXPECT_NE(platform->SDK().SessionId(), session);
}

TEST_F(DeltaDnaCollectorTest, TheLogLevelIsAppliedAlsoWhenConsentComesLater) {
    settings.releaseLogLevel = DeltaDnaLogLevel::Warning;
    auto platform = MakePlatform();  // Initialize without consent
    // Debug is set by hand after Initialize, so Warning can only be found at the end if the start
    // of tracking applies the level from the settings.
    platform->SDK().SetLoggingLevel(DeltaDnaLogLevel::Debug);
    platform->SetTrackingState(true);
    EXPECT_EQ(platform->SDK().LoggingLevel(), DeltaDnaLogLevel::Warning);
}

TEST_F(DeltaDnaCollectorTest, PurchasesBecomeTransactions) {
    collector.Listen();
    auto platform = MakePlatform();
    platform->SetTrackingState(true);
    // JSON nested three deep: the store's receipt holds Payload as a string, and the payload holds
    // its json member as a string again. The transaction is expected to carry only the innermost
    // text, {"orderId":1}, and to turn the store name GooglePlay into GOOGLE.
    const std::string receipt =
        R"({"Store":"GooglePlay","TransactionID":"GPA.1","Payload":"{\"json\":\"{\\\"orderId\\\":1}\",\"signature\":\"s\"}"})";
    PurchaseEventData purchase(4.99, std::string("gems_small"), 1, std::string("IAP"), std::string("EUR"),
                               receipt);
    ASSERT_TRUE(purchase.isValid);
    platform->SendPurchaseEvent(purchase);
    // Zero pending would also hold if the purchase had been dropped, so a request is demanded as
    // well.
    ASSERT_TRUE(WaitFor([&] { return platform->SDK().PendingEvents() == 0 && collector.Requests() > 0; }));
    EXPECT_THAT(
        Received(),
        ElementsAre(R"(transaction {"transactionName":"gems_small","transactionType":"PURCHASE",)"
                    R"("productsReceived":{},"productsSpent":{"realCurrency":{"realCurrencyType":"EUR",)"
                    R"("realCurrencyAmount":499}},"transactionID":"GPA.1","transactionServer":"GOOGLE",)"
                    R"("transactionReceipt":"{\"orderId\":1}"})"));
    // Amounts are sent in the currency's smallest unit: 4.99 EUR became 499 above, the yen has no
    // decimals so 120 stays 120, and the Kuwaiti dinar has three so 1.5 becomes 1500.
    EXPECT_EQ(DeltaDnaClient::ConvertCurrency("JPY", 120), 120);
    EXPECT_EQ(DeltaDnaClient::ConvertCurrency("KWD", 1.5), 1500);
}

}  // namespace
