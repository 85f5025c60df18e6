/*
 * Covers the consent decision at three levels: the time zone rule alone, the check running against
 * a real consent service, and the screen that collects the answer. The fixture writes consent
 * changes and the check's own events into one journal, so the tests can compare their order as
 * well as their presence. A started check either reports consent straight away or pushes the
 * question, which then waits for an answer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/platform/TimeSpan.h"
#include "src/analytics/UserConsentService.h"
#include "src/core/Core.h"
#include "src/core/MinimalSaveGameManager.h"
#include "src/game/analytics/CheckForGDPR.h"
#include "src/game/analytics/UI_GDPRScreen.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempDataFolder.h"

namespace {

using engine::TimeSpan;
using engine::testing::FrameHarness;
using engine::testing::TempDataFolder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(GdprTimeZone, CoversUtcMinusOneUpToUtcPlusThree) {
    // Multiplying before the cast to an integer keeps fractions of an hour, such as -1.5.
    const auto at = [](double hours) { return int64_t(hours * double(TimeSpan::TicksPerHour)); };
    // The half-hour cases fit an offset cut to whole hours towards zero: -1.5 counts as -1 and 3.5
    // as 3, both inside, while -2 and 4 fall outside.
    const std::vector<std::pair<double, bool>> cases = {{-2, false}, {-1.5, true}, {-1, true},  {0, true},
                                                        {1, true},   {3, true},    {3.5, true}, {4, false},
                                                        {5, false},  {-5, false}};
    for (const auto& [hours, inside] : cases)
        EXPECT_EQ(CheckForGDPR::IsGdprTimeZone(at(hours)), inside) << hours;
}

class ConsentCheckTest : public ::testing::Test {
protected:
    // The resolver, the save manager factory and the service creator must be in place before
    // Initialize. The consent listener comes after it, because it needs the running service.
    ConsentCheckTest() {
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        Core::SetSaveManagerFactory([] { return std::make_unique<MinimalSaveGameManager>(); });
        auto& assets = h.GetEngine().Assets();
        core = static_cast<Core*>(assets.Add("core.json", std::make_unique<Core>()));
        core->serviceCreators.emplace_back(static_cast<ServiceCreator*>(
            assets.Add("data/consent.json", std::make_unique<UserConsentServiceCreator>())));
        core->Initialize();
        Consent().ConsentChanged.Add([this](ConsentTypes t) { journal.push_back(ConsentTypeName(t)); });
    }
    // The core shuts down while its resolver and factory are still set. Resetting the scripted
    // answer keeps one test's Decline from answering the next test's question.
    ~ConsentCheckTest() override {
        CheckForGDPR::SetScriptedAnswer(CheckForGDPR::ScriptedAnswer::Ask);
        core->Shutdown();
        UnbiasedTime::SetDefaultResolver(nullptr);
        Core::SetSaveManagerFactory({});
    }
    UserConsentService& Consent() { return *Core::GetService<UserConsentService>(); }
    // The clock offset is set before the component exists, and the flag and listeners before the
    // first frame, so the decision made during the two steps sees them all.
    CheckForGDPR* StartCheck(bool checkRegion, double utcOffsetHours) {
        h.GetClock().SetLocalUtcOffset(TimeSpan(int64_t(utcOffsetHours * double(TimeSpan::TicksPerHour))));
        auto* check = h.Add<CheckForGDPR>("Boot");
        check->checkRegionForGdpr = checkRegion;
        check->onPushGdpr.AddListener([this] { journal.push_back("push"); });
        check->onConsentToGdpr.AddListener([this] { journal.push_back("consented"); });
        h.Step(2);
        return check;
    }

    // Members are destroyed in reverse order, so the folder outlives the harness that may still
    // use it.
    TempDataFolder data;
    FrameHarness h;
    Core* core = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ConsentCheckTest, OutsideTheRegionConsentIsGivenAtOnce) {
    StartCheck(true, 5);
    EXPECT_THAT(journal, ElementsAre("AgeRestricted", "GDPR", "consented"));
    EXPECT_EQ(Consent().GdprAccepted(), ConsentStatus::Accepted);
}

TEST_F(ConsentCheckTest, InsideTheRegionTheQuestionIsPushedAndNothingAnswered) {
    CheckForGDPR* check = StartCheck(true, 1);
    EXPECT_THAT(journal, ElementsAre("push"));
    EXPECT_TRUE(check->WasPushed());
    EXPECT_EQ(Consent().GdprAccepted(), ConsentStatus::Undefined);
    // Answering by hand raises the same sequence that an outside region gets at once.
    check->ConsentToGDPR();
    EXPECT_THAT(journal, ElementsAre("push", "AgeRestricted", "GDPR", "consented"));
}

TEST_F(ConsentCheckTest, AnEarlierAcceptanceIsNotAskedAgain) {
    Consent().SetConsentStatus(ConsentTypes::GDPR, true);
    // Setting the status is itself journalled, so the entry is dropped before the check starts.
    journal.clear();
    // With the region test off, only the stored acceptance can hold back the question.
    CheckForGDPR* check = StartCheck(false, 1);
    EXPECT_FALSE(check->WasPushed());
    EXPECT_THAT(journal, ElementsAre("consented"));
}

TEST_F(ConsentCheckTest, ScriptedRunsAnswerAPushedQuestion) {
    CheckForGDPR::SetScriptedAnswer(CheckForGDPR::ScriptedAnswer::Decline);
    StartCheck(false, 0);
    // A refusal still announces both consent types, but the consented event stays silent.
    EXPECT_THAT(journal, ElementsAre("push", "AgeRestricted", "GDPR"));
    EXPECT_EQ(Consent().GdprAccepted(), ConsentStatus::Denied);
}

TEST(GdprScreen, AcceptIsShownOnlyWhileTheToggleIsOnAndRaisesConsented) {
    FrameHarness h;
    auto* screenObject = h.Create("Screen");
    auto* toggle = h.Create("Agree")->AddComponent<engine::ui::Toggle>();
    // The toggle starts on, so the later check proves that Show switches it off.
    toggle->SetIsOnWithoutNotify(true);
    auto* accept = h.Create("Accept")->AddComponent<engine::ui::Button>();
    // The object stays inactive until the screen has its toggle and button.
    screenObject->SetActive(false);
    auto* screen = screenObject->AddComponent<UI_GDPRScreen>();
    screen->toggle = toggle;
    screen->accept = accept;
    int started = 0, consented = 0;
    screen->onStart.AddListener([&] { ++started; });
    screen->OnConsented.AddListener([&] { ++consented; });

    screen->Show();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(accept->GetGameObject().ActiveInHierarchy());
    toggle->SetIsOn(true);
    EXPECT_TRUE(accept->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(accept->Interactable());
    accept->onClick.Invoke();
    EXPECT_EQ(consented, 1);
    toggle->SetIsOn(false);
    EXPECT_FALSE(accept->Interactable());
}

}  // namespace
