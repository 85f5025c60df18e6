/*
 * Checks how the consent service keeps the GDPR and age answers, announces changes, and stores and
 * restores them. The fixture starts Core without analytics platforms and collects each
 * ConsentChanged event in a list. Setting an answer raises that event only when the answer
 * differs, while loading reports through ConsentLoaded instead. A record that cannot be read puts
 * the answers back to undefined, so the questions are asked again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "src/persistence/SaveDataWrapper.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace {

using engine::testing::LogCapture;
using ::testing::ElementsAre;

class UserConsentServiceTest : public AnalyticsTest {
protected:
    UserConsentServiceTest() {
        StartCore();
        // Added after Core has started, so the list holds only what happens from here on.
        Consent().ConsentChanged.Add([this](ConsentTypes t) { changes.push_back(t); });
    }
    std::vector<ConsentTypes> changes;
};

TEST_F(UserConsentServiceTest, ANewInstallHasBothQuestionsOpenInTypeOrder) {
    EXPECT_EQ(Consent().GdprAccepted(), ConsentStatus::Undefined);
    EXPECT_EQ(Consent().AgeRestrictedAccepted(), ConsentStatus::Undefined);
    EXPECT_THAT(Consent().GetNecessaryConsent(),
                ElementsAre(ConsentTypes::GDPR, ConsentTypes::AgeRestricted));
}

TEST_F(UserConsentServiceTest, OnlyARealChangeOfAnAnswerIsAnnounced) {
    Consent().SetConsentStatus(ConsentTypes::GDPR, true);
    Consent().SetConsentStatus(ConsentTypes::GDPR, true);
    EXPECT_THAT(changes, ElementsAre(ConsentTypes::GDPR));
    // An answered question is no longer necessary, which leaves the age question alone.
    EXPECT_THAT(Consent().GetNecessaryConsent(), ElementsAre(ConsentTypes::AgeRestricted));
    Consent().SetConsentStatus(ConsentTypes::GDPR, false);
    EXPECT_THAT(changes, ElementsAre(ConsentTypes::GDPR, ConsentTypes::GDPR));
    EXPECT_EQ(Consent().GdprAccepted(), ConsentStatus::Denied);
}

// A value outside the enum throws whether it is read, set or used to fetch a text; it never falls
// back to a default.
TEST_F(UserConsentServiceTest, UnknownTypesAreRejected) {
    EXPECT_THROW(Consent().GetConsentStatus(ConsentTypes(7)), std::out_of_range);
    EXPECT_THROW(Consent().SetConsentStatus(ConsentTypes(-2), true), std::out_of_range);
    EXPECT_THROW(Consent().GetConsentText(ConsentTypes(2)), std::out_of_range);
    EXPECT_EQ(Consent().GetConsentText(ConsentTypes::GDPR), "GdprText");
}

TEST_F(UserConsentServiceTest, StoredAnswersComeBackWithoutAChangeEvent) {
    Consent().SetConsentStatus(ConsentTypes::GDPR, true);
    Consent().SetConsentStatus(ConsentTypes::AgeRestricted, true);
    const std::string stored = *Consent().GetSaveData();
    EXPECT_EQ(stored, R"({"GdprAccepted":1,"AgeRestrictedAccepted":1})");
    // Drops the two changes made above, so that the list stays empty only if loading announces
    // none.
    changes.clear();
    int loaded = 0;
    Consent().ConsentLoaded.Add([&] { ++loaded; });

    // Wipes the answers first, so the accepted state checked below must come from the stored text.
    // Both this call and the load raise ConsentLoaded, hence the count of 2.
    Consent().CreateNewSaveData();
    Consent().LoadSaveDataWrapper(SaveDataWrapper(stored, 1));

    EXPECT_EQ(Consent().GdprAccepted(), ConsentStatus::Accepted);
    EXPECT_TRUE(Consent().GetNecessaryConsent().empty());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(loaded, 2);
}

TEST_F(UserConsentServiceTest, AnUnreadableRecordAsksAgainAndIsLogged) {
    Consent().SetConsentStatus(ConsentTypes::GDPR, true);
    // In turn: no JSON at all, JSON that is not an object, an answer of the wrong type, and a
    // number that is no known status.
    for (const char* broken : {"{not json", "[1,2]", R"({"GdprAccepted":"yes"})", R"({"GdprAccepted":5})"}) {
        // A fresh capture for each record, so a line logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        Consent().LoadSaveDataWrapper(SaveDataWrapper(std::string(broken), 1));
        EXPECT_EQ(Consent().GdprAccepted(), ConsentStatus::Undefined) << broken;
        EXPECT_EQ(Consent().GetNecessaryConsent().size(), 2u) << broken;
        EXPECT_TRUE(log.Contains("[UserConsent]")) << broken;
        // Accepts again so that the next record also has an answer to reset.
        Consent().SetConsentStatus(ConsentTypes::GDPR, true);
    }
}

// Built directly, without Core. Missing settings are logged and give empty texts rather than an
// exception.
TEST(UserConsentServiceCreation, WithoutSettingsItLogsAndHasNoTexts) {
    LogCapture log;
    UserConsentService service(std::nullopt);
    EXPECT_TRUE(log.Contains("Settings are null!"));
    EXPECT_EQ(service.GetConsentText(ConsentTypes::AgeRestricted), "");
}

}  // namespace
