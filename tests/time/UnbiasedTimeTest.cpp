/*
 * Runs the trusted clock against a local NTP responder and a stepped engine, so both the network's
 * answer and the device's time are under the test's control. A resolver installed as the default
 * sends every lookup to that responder, or to nowhere in the offline cases. Creating the
 * component, by Instance() or from a scene, starts a query in the background; its result changes
 * status, confidence and time only when a frame is stepped afterwards. Tests therefore install the
 * resolver first, create the clock, wait for the query and then step.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/FrameHarness.h"
#include "tests/time/NtpResponder.h"
#include "tests/time/TestResolvers.h"

namespace {

using namespace std::chrono_literals;

// Ticks are 100 ns long, so one second is ten million of them.
constexpr int64_t SECOND = 10'000'000;
constexpr int64_t TICKS_2020 = 637'134'336'000'000'000;  // where the harness clock starts

// An ordinary component that reads the trusted time in its own Update.
class TimeProbe : public engine::Component {
    ENGINE_TYPE(TimeProbe, engine::Component)
public:
    // One entry for each Update, so the size also tells how many frames the probe has run.
    std::vector<bool> seenConfidence;
    void Update() override { seenConfidence.push_back(UnbiasedTime::Instance()->ConfidenceIsHigh()); }
};

}  // namespace

// Stands between two unnamed namespaces because the registration is made at global scope;
// TimeProbe is still visible here, as both belong to the same source file.
ENGINE_REGISTER_TYPE(TimeProbe)

namespace {

// Teardown order matters: the destructor body clears the default resolver, then the members go in
// reverse, so the engine ends while the resolver and the server still exist and a pending query
// never outlives what it uses.
class UnbiasedTimeTest : public testing::Test {
protected:
    UnbiasedTimeTest() {
        // The members, harness included, are already built when this body runs. That is early
        // enough, because the tests create their clock later and the query starts with it.
        resolver->SetAddresses(std::vector<IpEndPoint>{server.EndPoint()});
        UnbiasedTime::SetDefaultResolver(resolver);
    }
    ~UnbiasedTimeTest() override { UnbiasedTime::SetDefaultResolver(nullptr); }

    // Lets the running query finish, then runs one frame.
    void FinishQueryAndStep(UnbiasedTime* time) {
        // A failed assertion leaves just this helper, not the calling test. The step must come
        // after the wait, since an answer that has arrived is applied by a frame and not by the
        // query itself.
        ASSERT_TRUE(time->GetClock().WaitForQuery(10s));
        h->Step();
    }

    NtpResponder server;
    std::shared_ptr<FixedResolver> resolver = std::make_shared<FixedResolver>();
    // Last, so the engine and its components go first.
    std::unique_ptr<engine::testing::FrameHarness> h =
        std::make_unique<engine::testing::FrameHarness>(PS_TEST_FIXTURES, false);
};

TEST_F(UnbiasedTimeTest, InstanceCreatesOnePersistentManagerThatStartsTheQuery) {
    UnbiasedTime* time = UnbiasedTime::Instance();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetGameObject().GetName(), "UnbiasedTimeManager");
    EXPECT_EQ(time->GetGameObject().GetScene(), &h->GetEngine().PersistentScene());
    EXPECT_EQ(UnbiasedTime::Instance(), time);
    EXPECT_EQ(UnbiasedTime::Status(), TimeStatus::Updating);
    // Before any answer: the device clock, with low confidence (never year 1).
    EXPECT_FALSE(time->ConfidenceIsHigh());
    // No frame has been stepped yet, so the reading is exactly the harness's starting time.
    EXPECT_EQ(time->UtcNow().ticks, TICKS_2020);
    EXPECT_EQ(time->UtcNow().kind, engine::DateTimeKind::Utc);
    ASSERT_TRUE(time->GetClock().WaitForQuery(10s));
    // The calls are compared after the wait, when the lookup has surely been made. One entry also
    // shows that the repeated Instance() calls above started no further query.
    EXPECT_EQ(resolver->Calls(), (std::vector<FixedResolver::Call>{{"pool.ntp.org", 123}}));
}

TEST_F(UnbiasedTimeTest, FirstAnswerIsAppliedAndAnnouncedOnTheNextFrame) {
    UnbiasedTime* time = UnbiasedTime::Instance();
    std::vector<std::pair<bool, engine::DateTime>> received;
    time->onTimeReceive.Add([&](bool ok, engine::DateTime now) { received.emplace_back(ok, now); });
    FinishQueryAndStep(time);

    EXPECT_EQ(UnbiasedTime::Status(), TimeStatus::Success);
    EXPECT_TRUE(time->ConfidenceIsHigh());
    const int64_t network = time->GetClock().LastNetworkTicks();
    // Equal to the tick: the frame that applies the answer adds no time of its own to it.
    EXPECT_EQ(time->UtcNow().ticks, network);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].first);
    EXPECT_EQ(received[0].second, time->Now());
    EXPECT_EQ(received[0].second.kind, engine::DateTimeKind::Local);
    // The first 20 characters end with the decimal point, so the fraction of a second, which may
    // vary, is left out.
    EXPECT_EQ(time->UtcNow().ToIso8601().substr(0, 20), "2024-01-01T00:00:00.");
}

TEST_F(UnbiasedTimeTest, RunsBeforeOtherComponentsOfTheFrame) {
    auto* probe = h->Add<TimeProbe>("Probe");  // created first, but ordered after the trusted time
    UnbiasedTime* time = UnbiasedTime::Instance();
    FinishQueryAndStep(time);
    // One step gives one entry. Had the probe run before the clock in that frame, it would have
    // stored false, because the answer was not yet applied.
    ASSERT_EQ(probe->seenConfidence.size(), 1u);
    EXPECT_TRUE(probe->seenConfidence[0]);
}

TEST_F(UnbiasedTimeTest, SurvivesSceneLoadsAndIgnoresTheDeviceClock) {
    UnbiasedTime* time = UnbiasedTime::Instance();
    FinishQueryAndStep(time);
    const engine::DateTime before = time->UtcNow();
    h->LoadSceneText(R"({ "objects": [ { "name": "Other" } ] })");
    // Moves the device's clock a full day ahead; none of it may show up in the trusted time.
    h->GetClock().ShiftWallClock(engine::TimeSpan::FromDays(1));
    h->Step();
    EXPECT_EQ(UnbiasedTime::Instance(), time);
    EXPECT_EQ(time->UtcNow(), before);
    h->StepSeconds(2.0f);
    // Two seconds of frames add 2 * 10'000'000 ticks, so time goes on from the network's answer by
    // engine time.
    EXPECT_EQ(time->UtcNow().ticks, before.ticks + 2 * SECOND);
}

TEST_F(UnbiasedTimeTest, RegainingFocusStartsAQueryWhenNoneRuns) {
    UnbiasedTime* time = UnbiasedTime::Instance();
    FinishQueryAndStep(time);
    h->GetEngine().SetFocused(true);
    EXPECT_EQ(UnbiasedTime::Status(), TimeStatus::Updating);
    h->GetEngine().SetFocused(true);  // one is running: no second lookup
    EXPECT_TRUE(time->GetClock().WaitForQuery(10s));
    // One lookup from creation and one from the first focus. The second focus came while that
    // query was running and added none.
    EXPECT_EQ(resolver->Calls().size(), 2u);
}

TEST_F(UnbiasedTimeTest, WithoutNetworkItFallsBackToTheDeviceClock) {
    // Replaces the fixture's resolver before the spawn, because the component begins its query as
    // soon as it is created. The zero attemptDelay keeps the pauses between attempts from using up
    // the 10 s wait.
    UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
    h->Spawn(R"({ "name": "Clock", "components": [ { "type": "UnbiasedTime", "attemptDelay": 0 } ] })");
    UnbiasedTime* time = UnbiasedTime::Instance();
    std::vector<bool> received;
    time->onTimeReceive.Add([&](bool ok, engine::DateTime) { received.push_back(ok); });
    FinishQueryAndStep(time);
    EXPECT_EQ(UnbiasedTime::Status(), TimeStatus::Failed);
    EXPECT_FALSE(time->ConfidenceIsHigh());
    EXPECT_EQ(received, std::vector<bool>{false});
    EXPECT_EQ(time->UtcNow().Year(), 2020);
    // The lookup already failed, so nothing was sent even though the responder was listening.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(UnbiasedTimeTest, SceneSettingsReachTheQuery) {
    h->Spawn(R"({ "name": "Clock", "components": [ { "type": "UnbiasedTime", "ntpServer": "time.test",
                  "ntpPort": 4123, "maxRetry": 1, "receiveTimeout": 0.5, "intervalTicks": 300000000 } ] })");
    // Returns the component placed by the scene instead of creating a manager, as the object's
    // name shows.
    UnbiasedTime* time = UnbiasedTime::Instance();
    EXPECT_EQ(time->GetGameObject().GetName(), "Clock");
    // 300'000'000 ticks / 10'000'000 per second = 30 seconds. The offline interval is not set by
    // the scene and stays apart at 60.
    EXPECT_EQ(time->RefreshInterval(), 30);
    EXPECT_EQ(time->RefreshIntervalOffline(), 60);
    ASSERT_TRUE(time->GetClock().WaitForQuery(10s));
    EXPECT_EQ(resolver->Calls(), (std::vector<FixedResolver::Call>{{"time.test", 4123}}));
}

TEST_F(UnbiasedTimeTest, SettersConvertByTheValuesKind) {
    // With no network there is no answer that could replace the values set below.
    UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
    h->GetClock().SetLocalUtcOffset(engine::TimeSpan::FromHours(2));
    UnbiasedTime* time = UnbiasedTime::Instance();
    time->SetNow(engine::DateTime(2024, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Local));
    // Local noon at an offset of +2 hours is 10:00 UTC; the local reading keeps 12:00.
    EXPECT_EQ(time->UtcNow(), engine::DateTime(2024, 1, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    EXPECT_EQ(time->Now(), engine::DateTime(2024, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Local));
    time->SetUtcNow(engine::DateTime(2024, 6, 1, 8, 0, 0, 0, engine::DateTimeKind::Utc));
    EXPECT_EQ(time->UtcNow().Hour(), 8);
    EXPECT_EQ(time->Now().Month(), 1);  // only the UTC value changes
}

TEST_F(UnbiasedTimeTest, DestroyingDuringAPendingReceiveReturnsAndANewInstanceFollows) {
    server.SetScript({Behaviour::Silence});
    UnbiasedTime* time = UnbiasedTime::Instance();  // default 5 s receive, 7 s between attempts
    // Waits until a request has reached the silent server, so the object is destroyed while its
    // query is really waiting for a reply.
    ASSERT_TRUE(server.WaitForRequests(1, 10s));
    h->GetEngine().DestroyImmediate(&time->GetGameObject());
    EXPECT_EQ(UnbiasedTime::Status(), TimeStatus::Uninitialized);
    UnbiasedTime* next = UnbiasedTime::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(UnbiasedTime::Status(), TimeStatus::Updating);
    h.reset();  // the engine ends with a query pending
    EXPECT_EQ(UnbiasedTime::Status(), TimeStatus::Uninitialized);
}

}  // namespace
