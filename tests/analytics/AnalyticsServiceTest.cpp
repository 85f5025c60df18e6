/*
 * Checks which analytics calls reach the platforms, and in what order, under changing consent,
 * tracking state and stopped platforms. The fixture starts a core with two recording platforms,
 * and the tests compare the text lines those platforms collect. Further tests cover the play-time
 * schedule, session counting, saving and loading of the standard properties, and purchase
 * validation. Many checks compare the whole call list, so leftover lines from an earlier step
 * would make them fail; that is why the lists are cleared between steps.
 */
#include <gtest/gtest.h>

#include "src/analytics/PurchaseEventData.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace {

using engine::testing::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnalyticsServiceTest : public AnalyticsTest {
protected:
    // The platforms are created before StartCore because the service creator receives them there;
    // the members keep a share so that the tests can inspect them later.
    AnalyticsServiceTest() {
        dna = std::make_shared<RecordingPlatform>(Platform::DeltaDNA);
        firebase = std::make_shared<RecordingPlatform>(Platform::Firebase);
        StartCore({dna, firebase});
    }
    // Brings the service to the accepted, tracking state and then empties both lists, so a test
    // sees only the calls it causes itself.
    void StartAccepted() {
        Consent().SetConsentStatus(ConsentTypes::GDPR, true);
        Service().StartTracking();
        dna->calls.clear();
        firebase->calls.clear();
    }
    std::shared_ptr<RecordingPlatform> dna;
    std::shared_ptr<RecordingPlatform> firebase;
};

TEST_F(AnalyticsServiceTest, NothingPassesBeforeTrackingOrWithoutConsent) {
    Service().SendEvent("levelStart", {{"levelId", 1}}, Platforms::ALL);
    EXPECT_THAT(dna->calls, IsEmpty());

    Service().StartTracking();  // consent still unanswered
    Service().SendEvent("levelStart", {{"levelId", 1}}, Platforms::ALL);
    EXPECT_THAT(dna->Calls("event"), IsEmpty());
    // An unanswered consent reaches the platform as false, and the exact match also shows that the
    // earlier SendEvent produced no tracking call.
    EXPECT_THAT(dna->Calls("tracking"), ElementsAre("tracking false"));

    Consent().SetConsentStatus(ConsentTypes::GDPR, true);
    Service().SendEvent("levelStart", {{"levelId", 1}}, Platform::DeltaDNA);
    EXPECT_THAT(dna->Calls("event"), ElementsAre(R"(event levelStart {"levelId":1})"));
    EXPECT_THAT(firebase->Calls("event"), IsEmpty());

    Consent().SetConsentStatus(ConsentTypes::GDPR, false);
    Service().SendEvent("levelStart", {{"levelId", 2}}, Platform::DeltaDNA);
    // The count stays at 1 because the event with levelId 2 was dropped once consent was
    // withdrawn.
    EXPECT_EQ(dna->Calls("event").size(), 1u);
}

TEST_F(AnalyticsServiceTest, StartTrackingStartsPlatformsAndSendsTheFirstVersion) {
    // This flag is static and must be set before StartTracking for the startVersion event to be
    // expected; the fixture resets it on both construction and destruction.
    StandardProperties::IsFirstSession = true;
    Consent().SetConsentStatus(ConsentTypes::GDPR, true);
    // Removes anything recorded by start-up or by the consent change, so the exact list below
    // belongs to StartTracking alone.
    dna->calls.clear();
    Service().StartTracking();
    EXPECT_THAT(dna->calls,
                ElementsAre("initialize", "tracking true", R"(event startVersion {"version":"1.0.0"})"));
}

TEST_F(AnalyticsServiceTest, BlockedPlatformsAndTargetNoneReceiveNothing) {
    StartAccepted();
    // Setting the field directly opens this platform without adding a tracking line to its calls.
    firebase->consent = true;
    Service().SetStoppedPlatforms(Platform::DeltaDNA);
    Service().SendEvent("a", {}, Platforms::ALL);
    EXPECT_THAT(dna->Calls("event"), IsEmpty());
    EXPECT_THAT(firebase->Calls("event"), ElementsAre("event a {}"));
    // The new value replaces the earlier one, so None lifts the stop on DeltaDNA and event b
    // arrives.
    Service().SetStoppedPlatforms(Platform::None);
    Service().SendEvent("b", {}, Platform::DeltaDNA);
    EXPECT_THAT(dna->Calls("event"), ElementsAre("event b {}"));

    // Both platforms accept events by now, so the empty property lists below come from how these
    // setters choose their target, not from a stop or missing consent.
    Service().StandardProperties().SetStartAppVersion("1.2.3");
    Service().StandardProperties().SetSegment("whales");
    Service().StandardProperties().SetRVCount(3);
    EXPECT_THAT(dna->Calls("property"), IsEmpty());
    EXPECT_THAT(firebase->Calls("property"), IsEmpty());

    LogCapture log;
    Service().StandardProperties().SetSegment("");
    EXPECT_TRUE(log.Contains("No segment was given."));
}

TEST_F(AnalyticsServiceTest, OnePlatformThrowingDoesNotStopTheOthers) {
    StartAccepted();
    firebase->consent = true;
    // The recording platform throws before it stores the call. Its exception text must end up in
    // the log while the other platform still gets the event.
    dna->throwOnSend = true;
    LogCapture log;
    Service().SendEvent("a", {}, Platforms::ALL);
    EXPECT_THAT(firebase->Calls("event"), ElementsAre("event a {}"));
    EXPECT_TRUE(log.Contains("platform down"));
}

TEST_F(AnalyticsServiceTest, PlayTimeFollowsTheMinuteSchedule) {
    StartAccepted();
    StandardProperties::IsFirstSession = true;
    Service().UpdatePlayTime(59.9f);  // minute 0: properties, never the event
    EXPECT_THAT(dna->calls, ElementsAre(R"(property firstSessionMinutes 0)", R"(property gameTime 0)"));
    dna->calls.clear();
    // 59.9 and 0.1 seconds add up to the 60 that begin minute 1, the first minute that also sends
    // the event.
    Service().UpdatePlayTime(0.1f);
    ASSERT_EQ(dna->calls.size(), 3u);
    EXPECT_EQ(dna->calls[0], "property firstSessionMinutes 1");
    EXPECT_EQ(dna->calls[1], "property gameTime 1");
    // Only the beginning is compared, since the average frame rate that follows is not a fixed
    // value.
    EXPECT_TRUE(dna->calls[2].starts_with(R"(event minutesPlayed {"minutesPassed":1,"averageFPS":)"));

    // A long frame runs one step, for the minute it lands in.
    dna->calls.clear();
    // 60 + 600 seconds is minute 11, which the schedule leaves out; the logged minutes jumped
    // over, such as 5 or 10, are not sent afterwards.
    Service().UpdatePlayTime(10 * 60.0f);
    EXPECT_THAT(dna->Calls("property gameTime"), ElementsAre("property gameTime 11"));
    EXPECT_THAT(dna->Calls("property firstSessionMinutes"), IsEmpty());
    EXPECT_THAT(dna->Calls("event"), IsEmpty());
}

TEST(PlayTimeSchedule, ThinsOutOverTwoHours) {
    // The samples lie around the points where the spacing widens: 14 is skipped but 15 logged, 35
    // skipped but 40 logged, 70 skipped but 80 logged.
    const std::vector<std::pair<int, bool>> cases = {
        {0, false},  {1, true},  {10, true}, {11, false}, {14, false}, {15, true},  {30, true},
        {35, false}, {40, true}, {60, true}, {70, false}, {80, true},  {120, true}, {140, false}};
    for (const auto& [minute, logged] : cases)
        EXPECT_EQ(PlayTimeTracker::IsLoggedMinute(minute), logged) << minute;
}

TEST_F(AnalyticsServiceTest, ASessionCountsAfterThreeMinutesSinceTheLastSave) {
    auto& props = Service().StandardProperties();
    ASSERT_TRUE(props.HasData());
    ASSERT_TRUE(props.GetSaveData());  // the save moves LastSeen to now
    const int sessions = props.SessionCount();
    AdvanceClockMinutes(2);
    props.CheckSession();
    EXPECT_EQ(props.SessionCount(), sessions);
    // The total is now 3.01 minutes since the save. A new session is counted only if the check at
    // 2 minutes left LastSeen alone; otherwise the gap would be just 1.01.
    AdvanceClockMinutes(1.01);
    props.CheckSession();
    EXPECT_EQ(props.SessionCount(), sessions + 1);
}

TEST_F(AnalyticsServiceTest, ThePropertiesRecordSurvivesASave) {
    auto& props = Service().StandardProperties();
    props.SetSecondsPlayed(125.5);
    props.SetNextLoggedMinute(3);
    const auto stored = props.GetSaveData();
    ASSERT_TRUE(stored);
    // Fresh data replaces the values in memory, so the checks after loading can pass only if the
    // stored record carried them.
    props.CreateNewSaveData();
    props.LoadSaveDataWrapper(SaveDataWrapper(*stored, 3));
    EXPECT_DOUBLE_EQ(props.SecondsPlayed(), 125.5);
    EXPECT_EQ(props.NextLoggedMinute(), 3);
    // An older record is a JSON object with the field names.
    props.LoadSaveDataWrapper(SaveDataWrapper(std::string(R"({"SessionCount":4,"SecondsPlayed":9.5})"), 2));
    // Loading alone raises the count from 4 to 5; no CheckSession call is made here.
    EXPECT_EQ(props.SessionCount(), 5);  // its LastSeen is long ago: a new session
    EXPECT_DOUBLE_EQ(props.SecondsPlayed(), 9.5);
}

TEST_F(AnalyticsServiceTest, PurchasesAreValidatedAndOnlyValidOnesSent) {
    StartAccepted();
    // Payload is itself JSON held in a string, hence the escaped quotes.
    const std::string receipt =
        R"({"Store":"GooglePlay","TransactionID":"t-1","Payload":"{\"json\":\"{}\",\"signature\":\"sig\"}"})";
    struct Case {
        double price;
        std::string product;
        int quantity;
        std::string currency;
        std::optional<std::string> receipt;
        std::string message;
    };
    // Each case spoils a single field and keeps the others valid, so the expected message can come
    // only from that field. Some messages are just the leading part, as Contains looks for a
    // substring.
    const std::vector<Case> cases = {
        {-1.5, "gems", 1, "EUR", receipt, "Invalid price (expected: >= 0, got: -1.5)"},
        {1, " ", 1, "EUR", receipt, "Invalid product ID (expected: Not null or whitespace, got:  )"},
        {1, "gems", 0, "EUR", receipt, "Invalid quantity (expected: > 0, got: 0)"},
        {1, "gems", 1, "eur", receipt, "Invalid currency code (expected: Three uppercase letters"},
        {1, "gems", 1, "EURO", receipt, "Invalid currency code"},
        {1, "gems", 1, "EUR", std::nullopt, "Invalid receipt (expected: Not null, got: null)"},
    };
    for (const Case& c : cases) {
        // The capture must exist before the constructor runs, because validation logs from there.
        LogCapture log;
        PurchaseEventData p(c.price, c.product, c.quantity, std::string("IAP"), c.currency, c.receipt);
        EXPECT_FALSE(p.isValid) << c.message;
        EXPECT_TRUE(log.Contains("Purchase event data not valid: " + c.message)) << c.message;
        Service().SendPurchaseEvent(&p);
    }
    // One check after the loop covers all the invalid purchases, since the list is not cleared
    // between cases.
    EXPECT_THAT(dna->Calls("purchase"), IsEmpty());
    PurchaseEventData good(4.99, std::string("gems"), 1, std::string("IAP"), std::string("EUR"), receipt);
    EXPECT_TRUE(good.isValid);
    Service().SendPurchaseEvent(&good);
    EXPECT_THAT(dna->Calls("purchase"), ElementsAre("purchase gems"));
    LogCapture log;
    Service().SendPurchaseEvent(nullptr);
    EXPECT_TRUE(log.Contains("Purchase event data is null, won't send event."));
}

}  // namespace
