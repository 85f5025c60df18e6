/*
 * Tests polling waits that return a shared future, which ends in success, a timeout or the
 * condition's own error. Most tests install a scheduler with a hand-moved clock, so each poll and
 * timeout happens at an exact millisecond on the test's thread. A wait queues its work there, and
 * nothing queued runs until the clock is advanced. The last test uses no manual scheduler and
 * blocks on the futures instead.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <stdexcept>
#include <utility>

#include "src/util/TaskUtility.h"

namespace {

using std::chrono::milliseconds;

// Runs the work on the test's thread when the test moves its clock, in due order.
class ManualScheduler final : public ITaskScheduler {
public:
    // Even work without a delay is queued and not run inside the call, so a test sees no poll
    // before its first Advance.
    void Run(std::function<void()> work) override { RunAfter(milliseconds(0), std::move(work)); }
    void RunAfter(milliseconds delay, std::function<void()> work) override {
        // The key is the due time and then a running number, which keeps keys unique and runs jobs
        // due at the same moment in the order they were queued.
        jobs.emplace(std::make_pair(now + delay.count(), sequence++), std::move(work));
    }
    // Runs everything due up to now + ms, including work queued by that work.
    void Advance(int64_t ms) {
        int64_t target = now + ms;
        while (!jobs.empty() && jobs.begin()->first.first <= target) {
            auto it = jobs.begin();
            // The clock moves to the job's own due time before it runs, so a follow-up delay
            // counts from there and not from the target.
            now = it->first.first;
            auto work = std::move(it->second);
            // The entry is removed before the work runs, so Pending does not count a running job
            // and the loop picks up whatever that job adds.
            jobs.erase(it);
            work();
        }
        now = target;
    }
    size_t Pending() const { return jobs.size(); }

private:
    int64_t now = 0;
    uint64_t sequence = 0;
    std::map<std::pair<int64_t, uint64_t>, std::function<void()>> jobs;
};

bool Ready(const std::shared_future<void>& f) {
    // A zero wait only asks for the state. Blocking here would hang, because the same thread has
    // to advance the clock.
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

class TaskUtilityTest : public ::testing::Test {
protected:
    ManualScheduler scheduler;
    void SetUp() override { TaskUtility::SetScheduler(&scheduler); }
    // The scheduler is a member of the fixture, so it is uninstalled before it is destroyed.
    void TearDown() override { TaskUtility::SetScheduler(nullptr); }
};

TEST_F(TaskUtilityTest, WaitWhilePollsAtItsFrequencyUntilTheConditionIsFalse) {
    int calls = 0;
    bool hold = true;
    auto task = TaskUtility::WaitWhile([&] {
        ++calls;
        return hold;
    });
    scheduler.Advance(0);
    EXPECT_EQ(calls, 1);
    // The default interval is 25 ms: 24 ms bring no second poll, and one more does.
    scheduler.Advance(24);
    EXPECT_EQ(calls, 1);
    scheduler.Advance(1);
    EXPECT_EQ(calls, 2);
    hold = false;
    // Changing the flag does not finish the task by itself; the next poll has to see it.
    EXPECT_FALSE(Ready(task));
    scheduler.Advance(25);
    ASSERT_TRUE(Ready(task));
    EXPECT_NO_THROW(task.get());
    EXPECT_EQ(scheduler.Pending(), 0u);
}

TEST_F(TaskUtilityTest, WaitUntilTimesOutAndPollingGoesOn) {
    bool value = false;
    int calls = 0;
    auto task = TaskUtility::WaitUntil(
        [&] {
            ++calls;
            return value;
        },
        25, 100);
    // The limit is 100 ms, so the task is still open at 99 and fails on the next millisecond.
    scheduler.Advance(99);
    EXPECT_FALSE(Ready(task));
    scheduler.Advance(1);
    ASSERT_TRUE(Ready(task));
    EXPECT_THROW(task.get(), TimeoutError);
    int before = calls;
    // The clock goes from 100 to 150, which brings the polls at 125 and 150. They continue after
    // the timeout until the condition holds at 175.
    scheduler.Advance(50);
    EXPECT_EQ(calls, before + 2);
    value = true;
    scheduler.Advance(25);
    EXPECT_EQ(scheduler.Pending(), 0u);
    EXPECT_THROW(task.get(), TimeoutError);  // the failure stands
}

TEST_F(TaskUtilityTest, AConditionThatThrowsFailsTheTaskWithItsError) {
    int calls = 0;
    auto task = TaskUtility::WaitWhileAsync([&]() -> bool {
        if (++calls == 3) throw std::runtime_error("sensor gone");
        return true;
    });
    // Polls fall at 0, 25 and 50 ms and the third throws. The remaining time would expose a fourth
    // call.
    scheduler.Advance(100);
    ASSERT_TRUE(Ready(task));
    try {
        task.get();
        ADD_FAILURE() << "a thrown condition must not report success";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "sensor gone");
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(scheduler.Pending(), 0u);  // the polling ended with the error
}

TEST_F(TaskUtilityTest, ZeroOrNegativeFrequencyPollsAgainAfterTheShortestDelay) {
    for (int frequency : {0, -1, -25}) {
        int calls = 0;
        auto task = TaskUtility::WaitWhile([&] { return ++calls < 4; }, frequency);
        scheduler.Advance(0);
        EXPECT_EQ(calls, 1) << frequency;  // no busy loop within one instant
        // With a shortest delay of 1 ms, polls at 0, 1, 2 and 3 ms make four calls, and the fourth
        // ends the wait.
        scheduler.Advance(3);
        EXPECT_EQ(calls, 4) << frequency;
        EXPECT_TRUE(Ready(task)) << frequency;
    }
}

TEST_F(TaskUtilityTest, ATimeoutBelowMinusOneFailsAtOnce) {
    int calls = 0;
    auto task = TaskUtility::WaitUntil([&] { return ++calls > 0; }, 25, -2);
    ASSERT_TRUE(Ready(task));
    EXPECT_THROW(task.get(), std::out_of_range);
    scheduler.Advance(100);
    // The bad timeout is rejected before any polling, so the condition is not called even though
    // time passes.
    EXPECT_EQ(calls, 0);
}

TEST(TaskUtilityPoolTest, WaitsOnRealWorkerThreads) {
    TaskUtility::SetScheduler(nullptr);
    auto done = TaskUtility::WaitUntil([] { return true; });
    done.wait();
    EXPECT_NO_THROW(done.get());

    // The condition reads this flag on another thread, so it is atomic. It is also captured by
    // reference, and waiting for the task keeps it alive long enough.
    std::atomic<bool> open{false};
    auto later = TaskUtility::WaitUntil([&] { return open.load(); }, 1);
    open = true;
    later.wait();
    EXPECT_NO_THROW(later.get());

    auto failing = TaskUtility::WaitWhile([]() -> bool { throw std::logic_error("bad"); });
    failing.wait();
    EXPECT_THROW(failing.get(), std::logic_error);
}

}  // namespace
