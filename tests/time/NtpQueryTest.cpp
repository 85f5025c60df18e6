/*
 * Tests the retrying time query twice over: RunTimeQuery called directly on the test thread, and
 * NtpQuery, which runs it on a worker that can be polled, waited for and cancelled. Both get their
 * addresses from a scripted resolver, their answers from real loopback responders, and their
 * arrival stamp from a fixed tick source. Results are judged by the returned TimeData and by which
 * responder was asked, how often and in what order.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "src/time/NtpQuery.h"
#include "tests/time/NtpResponder.h"

namespace {

using namespace std::chrono_literals;

// Resolves every name to the scripted lists in turn (the last one repeats) and records each call.
class ScriptedResolver : public IHostResolver {
public:
    explicit ScriptedResolver(std::vector<std::optional<std::vector<IpEndPoint>>> s) : script(std::move(s)) {}

    std::optional<std::vector<IpEndPoint>> Resolve(const std::string& host, uint16_t port,
                                                   std::stop_token) override {
        // With NtpQuery the lookup runs on the worker while the test thread may read Calls(), so
        // both take the lock.
        std::lock_guard lock(mutex);
        calls.push_back({host, port});
        // Needed before the index is computed: the unsigned script.size() - 1 would wrap round for
        // an empty script.
        if (script.empty()) return std::nullopt;
        // The current call is already recorded, so calls.size() - 1 is its index. With three
        // entries, calls one to four use entries 0, 1, 2 and 2.
        const size_t i = std::min(calls.size() - 1, script.size() - 1);
        return script[i];
    }
    // Returns a copy, so the caller can inspect it without holding the lock.
    std::vector<std::pair<std::string, uint16_t>> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }

private:
    std::mutex mutex;
    // The two kinds of "no address" stay distinct: nullopt is a failed lookup, an empty list is a
    // lookup that found nothing.
    std::vector<std::optional<std::vector<IpEndPoint>>> script;
    std::vector<std::pair<std::string, uint16_t>> calls;
};

// Blocks until cancelled, as a lookup of an unreachable DNS server would.
class HangingResolver : public IHostResolver {
public:
    std::optional<std::vector<IpEndPoint>> Resolve(const std::string&, uint16_t,
                                                   std::stop_token cancel) override {
        std::mutex m;
        std::condition_variable_any cv;
        std::unique_lock lock(m);
        // The predicate is never true and nobody notifies, so a stop request is the one way out. A
        // stop made before the wait begins ends it at once as well. The mutex can be local because
        // it guards no shared data.
        cv.wait(lock, cancel, [] { return false; });
        return std::nullopt;
    }
};

// No delay between attempts, so retries follow directly. maxRetry keeps its default, which the
// rotation test below expects to allow three attempts.
QuerySettings FastSettings() {
    QuerySettings s;
    s.ntpServer = "time.test";
    s.port = 4123;
    s.attemptDelay = 0;
    s.receiveTimeout = 5.0f;
    return s;
}

// A constant 42 s, so a stamp in the result can be recognised as coming from this source.
const GameTicksSource FIXED_TICKS = [] { return int64_t{420'000'000}; };

TEST(TimeQuery, FirstGoodAnswerSucceedsAndIsStampedWithTheGameTicks) {
    NtpResponder server;
    ScriptedResolver resolver({std::vector<IpEndPoint>{server.EndPoint()}});
    const TimeData data = RunTimeQuery(FastSettings(), resolver, FIXED_TICKS, {});
    EXPECT_EQ(data.timeStatus, TimeStatus::Success);
    EXPECT_TRUE(data.confidenceIsHigh);
    ASSERT_TRUE(data.networkTicks);
    // The responder's default transmit time, 2024-01-01 00:00:00.5; half of the exchange is added
    // on top.
    EXPECT_GE(*data.networkTicks, 638'396'640'005'000'000);
    EXPECT_EQ(data.receivedGameTicks, 420'000'000);
    EXPECT_EQ(resolver.Calls(), (std::vector<std::pair<std::string, uint16_t>>{{"time.test", 4123}}));
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(TimeQuery, AttemptsGoToTheAddressesInTurn) {
    // The first two answer unusably at once, so the query moves on without waiting out the receive
    // time-out.
    NtpResponder a({Behaviour::Short}), b({Behaviour::Stratum0}), c;
    ScriptedResolver resolver({std::vector<IpEndPoint>{a.EndPoint(), b.EndPoint(), c.EndPoint()}});
    const TimeData data = RunTimeQuery(FastSettings(), resolver, FIXED_TICKS, {});
    EXPECT_EQ(data.timeStatus, TimeStatus::Success);
    // ASSERT rather than EXPECT: the comparisons below index element 0, which must exist. The
    // arrival numbers come from a counter shared by the responders, so they can be compared
    // between them.
    ASSERT_EQ(a.Arrivals().size(), 1u);
    ASSERT_EQ(b.Arrivals().size(), 1u);
    ASSERT_EQ(c.Arrivals().size(), 1u);
    EXPECT_LT(a.Arrivals()[0], b.Arrivals()[0]);
    EXPECT_LT(b.Arrivals()[0], c.Arrivals()[0]);
}

TEST(TimeQuery, RotationWrapsAroundAndStopsAfterMaxRetry) {
    // The two servers fail for different reasons, so the error text shows which attempt was
    // reported last. Attempt 2 goes to index 2 % 2 = 0, back to a.
    NtpResponder a({Behaviour::MismatchedOriginate}), b({Behaviour::WrongMode});
    ScriptedResolver resolver({std::vector<IpEndPoint>{a.EndPoint(), b.EndPoint()}});
    const TimeData data = RunTimeQuery(FastSettings(), resolver, FIXED_TICKS, {});
    EXPECT_EQ(data.timeStatus, TimeStatus::Failed);
    EXPECT_FALSE(data.confidenceIsHigh);
    EXPECT_FALSE(data.networkTicks);
    const auto arrivalsA = a.Arrivals(), arrivalsB = b.Arrivals();
    ASSERT_EQ(arrivalsA.size(), 2u);  // attempts 0 and 2
    ASSERT_EQ(arrivalsB.size(), 1u);  // attempt 1
    EXPECT_LT(arrivalsA[0], arrivalsB[0]);
    EXPECT_LT(arrivalsB[0], arrivalsA[1]);
    EXPECT_NE(data.error.find("does not answer"), std::string::npos) << data.error;  // attempt 2's reason
    EXPECT_EQ(resolver.Calls().size(), 1u);  // a resolved list is not looked up again
}

TEST(TimeQuery, ResolutionIsRetriedUntilItGivesAddresses) {
    NtpResponder server;
    // A failed lookup and an empty list both lead to another try; the third gives the address.
    ScriptedResolver resolver(
        {std::nullopt, std::vector<IpEndPoint>{}, std::vector<IpEndPoint>{server.EndPoint()}});
    EXPECT_EQ(RunTimeQuery(FastSettings(), resolver, FIXED_TICKS, {}).timeStatus, TimeStatus::Success);
    EXPECT_EQ(resolver.Calls().size(), 3u);
}

TEST(TimeQuery, UnresolvableHostFailsAfterMaxRetryLookups) {
    ScriptedResolver resolver({std::nullopt});
    QuerySettings settings = FastSettings();
    settings.maxRetry = 2;
    const TimeData data = RunTimeQuery(settings, resolver, FIXED_TICKS, {});
    EXPECT_EQ(data.timeStatus, TimeStatus::Failed);
    EXPECT_EQ(resolver.Calls().size(), 2u);
    EXPECT_NE(data.error.find("time.test"), std::string::npos) << data.error;

    // Zero allows no try at all: the query fails at once, and the total stays at the two lookups
    // of the first run.
    settings.maxRetry = 0;
    EXPECT_EQ(RunTimeQuery(settings, resolver, FIXED_TICKS, {}).timeStatus, TimeStatus::Failed);
    EXPECT_EQ(resolver.Calls().size(), 2u);
}

// The background task: the main thread only polls it, and destroying it never waits out a receive.
TEST(BackgroundQuery, ResultIsTakenOnceFinished) {
    NtpResponder server;
    auto resolver = std::make_shared<ScriptedResolver>(
        std::vector<std::optional<std::vector<IpEndPoint>>>{std::vector<IpEndPoint>{server.EndPoint()}});
    NtpQuery query(FastSettings(), resolver, FIXED_TICKS);
    ASSERT_TRUE(query.WaitFinished(10s));
    EXPECT_TRUE(query.IsFinished());
    // Read once WaitFinished has reported the end, so the worker has stored its result.
    const TimeData data = query.TakeResult();
    EXPECT_EQ(data.timeStatus, TimeStatus::Success);
    EXPECT_EQ(data.receivedGameTicks, 420'000'000);
}

TEST(BackgroundQuery, DestroyingDuringAPendingReceiveReturns) {
    NtpResponder server({Behaviour::Silence});
    auto resolver = std::make_shared<ScriptedResolver>(
        std::vector<std::optional<std::vector<IpEndPoint>>>{std::vector<IpEndPoint>{server.EndPoint()}});
    QuerySettings settings = FastSettings();
    // Makes a second request within the test impossible unless cancellation is mistaken for an
    // ordinary failure that leads to a prompt retry.
    settings.attemptDelay = 7000;
    auto query = std::make_unique<NtpQuery>(settings, resolver, FIXED_TICKS);
    // Ensures that the worker has sent its request and that destruction meets an exchange in
    // progress.
    ASSERT_TRUE(server.WaitForRequests(1, 10s));
    EXPECT_FALSE(query->IsFinished());
    query.reset();  // returns once the worker sees the cancellation
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(BackgroundQuery, CancelEndsTheAttemptDelayWithTheFailureResult) {
    // The truncated answer fails the first attempt at once, which sends the worker into the long
    // delay.
    NtpResponder server({Behaviour::Short});
    auto resolver = std::make_shared<ScriptedResolver>(
        std::vector<std::optional<std::vector<IpEndPoint>>>{std::vector<IpEndPoint>{server.EndPoint()}});
    QuerySettings settings = FastSettings();
    settings.attemptDelay = 7000;
    NtpQuery query(settings, resolver, FIXED_TICKS);
    ASSERT_TRUE(server.WaitForRequests(1, 10s));
    // The worker may still be handling the short reply at this moment; the outcome has to be the
    // same, a failure reported as "cancelled" with no second request.
    query.Cancel();
    ASSERT_TRUE(query.WaitFinished(10s));
    const TimeData data = query.TakeResult();
    EXPECT_EQ(data.timeStatus, TimeStatus::Failed);
    EXPECT_EQ(data.error, "cancelled");
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(BackgroundQuery, CancelEndsAHangingLookup) {
    NtpQuery query(FastSettings(), std::make_shared<HangingResolver>(), FIXED_TICKS);
    // There is no need to wait until the lookup has begun, because the resolver also returns when
    // the stop came first.
    query.Cancel();
    ASSERT_TRUE(query.WaitFinished(10s));
    EXPECT_EQ(query.TakeResult().timeStatus, TimeStatus::Failed);
}

}  // namespace
