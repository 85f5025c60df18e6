/*
 * Runs the analytics wiring from end to end. Level reports enter through static calls on
 * Analytics, and the results are read back from two places: the event batches that reached the
 * local collector, and the client calls recorded in a temporary data folder. The fixture starts
 * without consent, so tests that expect deliveries call Accept first. Much of the set-up is
 * process-wide state, which the constructor puts in place before the services start and the
 * destructor clears again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "src/analytics/AnalyticsService.h"
#include "src/analytics/AnalyticsServiceCreator.h"
#include "src/analytics/UserConsentService.h"
#include "src/core/Core.h"
#include "src/core/MinimalSaveGameManager.h"
#include "src/game/analytics/AdjustClient.h"
#include "src/game/analytics/Analytics.h"
#include "src/game/analytics/GameAnalyticsClient.h"
#include "src/game/analytics/InitializeAdjust.h"
#include "src/game/analytics/InitializeGameAnalytics.h"
#include "src/game/analytics/LevelEndStats.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/LocalCollector.h"
#include "tests/support/TempDataFolder.h"

namespace {

using engine::testing::FrameHarness;
using engine::testing::LocalCollector;
using engine::testing::TempDataFolder;
using engine::testing::WaitFor;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The real framework and game wiring: consent service, the analytics creator with its DeltaDNA platform
// posting to a collector on 127.0.0.1, the GameAnalytics and Adjust starters and the level reporter.
class AnalyticsReporterTest : public ::testing::Test {
protected:
    AnalyticsReporterTest() {
        // The clients keep static state, so they are reset both here and in the destructor to keep
        // one test's calls out of the next.
        GameAnalyticsClient::Reset();
        AdjustClient::Reset();
        // Static as well: a value left by an earlier test would carry over into this one.
        StandardProperties::IsFirstSession = false;
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        Core::SetSaveManagerFactory([] { return std::make_unique<MinimalSaveGameManager>(); });
        auto& assets = h.GetEngine().Assets();
        // The asset database takes ownership and hands back a plain pointer, so core, dna and
        // creator are valid only while the harness's engine lives.
        core = static_cast<Core*>(assets.Add("core.json", std::make_unique<Core>()));
        auto* dna = static_cast<DeltaDnaSettings*>(
            assets.Add("data/deltadna.json", std::make_unique<DeltaDnaSettings>()));
        dna->collectUrl = collector.Url();
        dna->retryFirstSeconds = 0.01f;
        auto* creator = static_cast<AnalyticsServiceCreator*>(
            assets.Add("data/analytics.json", std::make_unique<AnalyticsServiceCreator>()));
        creator->deltaDnaSettings = dna;
        core->serviceCreators.emplace_back(static_cast<ServiceCreator*>(
            assets.Add("data/consent.json", std::make_unique<UserConsentServiceCreator>())));
        core->serviceCreators.emplace_back(creator);
        core->Initialize();
        // Fixed numbers that the expected event strings below repeat; change them together.
        LevelEndStats::SetSource([] {
            LevelEndStats s;
            s.levelId = 3;
            s.waveReached = 4;
            s.levelAttempts = 2;
            s.levelTimeTaken = 61.7f;  // sent in its shortest form
            s.levelCoinsCollected = 120;
            s.totalLevelsCompleted = 5;
            return s;
        });
        collector.Listen();
        auto* clients = h.Create("Clients");
        clients->AddComponent<InitializeGameAnalytics>()->Initialize();
        auto* adjust = clients->AddComponent<InitializeAdjust>();
        adjust->appToken = "abcdef123456";
        adjust->Initialize();
        reporter = h.Add<Analytics>("Analytics");
        h.Step(2);  // the reporter starts tracking and reports the level's start
    }
    // The body runs before the members are destroyed, so the core shuts down while the engine, the
    // collector and the data folder still exist. The stats source, resolver and factory are static
    // and would otherwise stay set for later tests.
    ~AnalyticsReporterTest() override {
        LevelEndStats::SetSource({});
        core->Shutdown();
        UnbiasedTime::SetDefaultResolver(nullptr);
        Core::SetSaveManagerFactory({});
        GameAnalyticsClient::Reset();
        AdjustClient::Reset();
    }
    UserConsentService& Consent() { return *Core::GetService<UserConsentService>(); }
    AnalyticsService& Service() { return *Core::GetService<AnalyticsService>(); }
    // Sets both statuses. The withdrawal test shows that taking back GDPR alone is enough to
    // disable the clients.
    void Accept() {
        Consent().SetConsentStatus(ConsentTypes::AgeRestricted, true);
        Consent().SetConsentStatus(ConsentTypes::GDPR, true);
    }
    // "name params" of every event the collector received, in order, once it has `count` of them.
    std::vector<std::string> Delivered(size_t count) {
        // Each poll rebuilds the list from all bodies, and clearing it first keeps events from
        // being counted twice. The result of the wait is not checked: if too few events arrive,
        // the short list is returned and the caller's matcher reports the difference.
        std::vector<std::string> out;
        WaitFor([&] {
            out.clear();
            for (const auto& body : collector.Bodies()) {
                // The ordered type keeps the keys as they were sent, so the dumped text can be
                // compared as a string; the default json type would sort them.
                const auto batch = nlohmann::ordered_json::parse(body);
                for (const auto& e : batch["eventList"])
                    out.push_back(e["eventName"].get<std::string>() + " " + e["eventParams"].dump());
            }
            return out.size() >= count;
        });
        return out;
    }
    // One entry per recorded call: the name alone when it has no arguments, otherwise the name, a
    // space and the arguments as JSON.
    std::vector<std::string> Calls(const std::string& client) {
        std::vector<std::string> out;
        for (const auto& line : data.RecordedCalls(client)) {
            const auto j = nlohmann::ordered_json::parse(line);
            out.push_back(j["call"].get<std::string>() + (j["args"].empty() ? "" : " " + j["args"].dump()));
        }
        return out;
    }

    // Declared ahead of the harness so that they outlive it: members are destroyed in reverse
    // order, and the engine goes first.
    TempDataFolder data;
    LocalCollector collector;
    FrameHarness h;
    Core* core = nullptr;
    Analytics* reporter = nullptr;
};

TEST_F(AnalyticsReporterTest, BeforeConsentNothingReachesAnyClient) {
    Analytics::LevelComplete();
    Analytics::LevelFail("Enemy Projectile");
    h.Step(120);
    // Tracking itself is already on; it is the missing consent that holds everything back.
    EXPECT_TRUE(Service().IsTracking());
    EXPECT_THAT(data.RecordedCalls(), IsEmpty());
    EXPECT_EQ(collector.Requests(), 0);
    // The record file must not even be created, which is stricter than finding no calls in it.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "analytics-calls.jsonl"));
}

TEST_F(AnalyticsReporterTest, AWonAndALostLevelSendTheirEventsInOrder) {
    Accept();
    Analytics::LevelComplete();
    Analytics::LevelFail("Mine Explosion");
    Analytics::UnlockableUnlocked("skin_ember");
    const std::string end =
        R"("levelId":3,"levelWaveReached":4,"levelAttempts":2,"levelTimeTaken":61.7,"levelCoinsCollected":120)";
    // Five events: one from giving consent, two from the win (the outcome and the running total),
    // one from the loss, which adds the death cause, and one from the unlock.
    EXPECT_THAT(Delivered(5), ElementsAre(R"(startVersion {"version":"1.0.0"})",
                                          "levelComplete {" + end + R"(,"levelOutcome":"Success"})",
                                          R"(totalLevelsCompleted {"totalLevelsCompleted":5})",
                                          "levelComplete {" + end +
                                              R"(,"levelOutcome":"Failed","deathCause":"Mine Explosion"})",
                                          R"(unlockedNewUnlockable {"unlockableName":"skin_ember"})"));
    // This client gets only the progression events; the total and the unlock do not reach it.
    // "002" is what LevelName gives for 3.
    EXPECT_THAT(Calls("GameAnalytics"),
                ElementsAre("Initialize", R"(SetEnabledEventSubmission {"enabled":true})",
                            R"(NewProgressionEvent {"status":"Complete","progression01":"002"})",
                            R"(NewProgressionEvent {"status":"Fail","progression01":"002"})"));
    EXPECT_EQ(Calls("Adjust").size(), 1u);
}

TEST_F(AnalyticsReporterTest, TheNextLevelSceneReportsItsStart) {
    Accept();
    // A second reporter stands in for the next scene. The start reported by the fixture's own
    // reporter came before consent and is not among the deliveries.
    h.Add<Analytics>("NextLevel");
    h.Step(2);
    // Each start of tracking in a first session repeats "startVersion": the consent's and the level's.
    EXPECT_THAT(Delivered(3),
                ElementsAre(R"(startVersion {"version":"1.0.0"})", R"(startVersion {"version":"1.0.0"})",
                            R"(levelStart {"levelId":3})"));
    EXPECT_THAT(Calls("GameAnalytics").back(),
                R"(NewProgressionEvent {"status":"Start","progression01":"002"})");
}

TEST_F(AnalyticsReporterTest, AWithdrawalStopsEveryClient) {
    Accept();
    Consent().SetConsentStatus(ConsentTypes::GDPR, false);
    // Counted after the withdrawal, so the calls that disable the clients are already included and
    // the completed level must add none.
    const size_t calls = data.RecordedCalls().size();
    Analytics::LevelComplete();
    EXPECT_THAT(Calls("GameAnalytics").back(), R"(SetEnabledEventSubmission {"enabled":false})");
    EXPECT_THAT(Calls("Adjust").back(), R"(SetEnabled {"enabled":false})");
    EXPECT_EQ(data.RecordedCalls().size(), calls);
}

TEST_F(AnalyticsReporterTest, TheFrameAfterAResumeAddsNoPlayTime) {
    const double before = Service().StandardProperties().SecondsPlayed();
    reporter->OnApplicationPause(true);
    reporter->OnApplicationPause(false);
    h.Step(1, 600.0f);  // ten minutes in the background
    // Exact equality, because the long frame must add nothing at all, not just less than its 600
    // seconds.
    EXPECT_DOUBLE_EQ(Service().StandardProperties().SecondsPlayed(), before);
    h.Step(1);
    // Only one frame is left out; the next one counts again.
    EXPECT_GT(Service().StandardProperties().SecondsPlayed(), before);
}

TEST(AnalyticsLevelName, IsTheBuildIndexLessOneInThreeDigits) {
    EXPECT_EQ(Analytics::LevelName(1), "000");
    EXPECT_EQ(Analytics::LevelName(12), "011");
    // Three digits are a minimum width: 12 becomes "011" through padding, while 1001 gives 1000
    // and keeps all four digits.
    EXPECT_EQ(Analytics::LevelName(1001), "1000");
}

}  // namespace
