/*
 * Turns polling of a condition into a shared future. WaitWhileAsync puts the first Poll and an
 * optional time-out on the scheduler; each Poll either settles the promise or queues the next one.
 * Both sides share a WaitState, in which the first to settle wins.
 */
#include "src/util/TaskUtility.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "src/util/TaskPool.h"

namespace {

std::atomic<ITaskScheduler*> customScheduler{nullptr};

struct WaitState {
    TaskUtility::Condition condition;
    std::chrono::milliseconds frequency{1};
    ITaskScheduler* scheduler = nullptr;
    std::promise<void> promise;
    // A promise accepts one result and throws on a second, so the exchange lets just one of
    // Complete and Fail through.
    std::atomic<bool> settled{false};

    void Complete() {
        if (!settled.exchange(true)) promise.set_value();
    }
    void Fail(std::exception_ptr error) {
        if (!settled.exchange(true)) promise.set_exception(std::move(error));
    }
};

void Poll(const std::shared_ptr<WaitState>& state) {
    bool holds = false;
    try {
        holds = state->condition();
    } catch (...) {
        state->Fail(std::current_exception());
        return;
    }
    if (!holds) {
        state->Complete();
        return;
    }
    // The captured pointer keeps the state alive between polls; once no further poll is queued, it
    // can be released.
    state->scheduler->RunAfter(state->frequency, [state] { Poll(state); });
}

}  // namespace

std::shared_future<void> TaskUtility::WaitWhileAsync(Condition condition, int frequency, int timeout) {
    auto state = std::make_shared<WaitState>();
    std::shared_future<void> result = state->promise.get_future().share();
    if (timeout < -1) {
        state->Fail(std::make_exception_ptr(std::out_of_range(
            "The timeout must be -1 (no limit), 0 or a positive number of milliseconds.")));
        return result;
    }
    state->condition = std::move(condition);
    state->frequency = std::chrono::milliseconds(std::max(frequency, 1));
    // Stored per wait, so a later SetScheduler does not move polling already under way.
    state->scheduler = &Scheduler();
    state->scheduler->Run([state] { Poll(state); });
    if (timeout >= 0) {
        // Held weakly so that a long time-out does not keep a finished wait and its condition's
        // captures alive.
        std::weak_ptr<WaitState> weak = state;
        state->scheduler->RunAfter(std::chrono::milliseconds(timeout), [weak] {
            if (auto s = weak.lock()) s->Fail(std::make_exception_ptr(TimeoutError()));
        });
    }
    return result;
}

std::shared_future<void> TaskUtility::WaitUntil(Condition condition, int frequency, int timeout) {
    // Calling the empty condition in Poll throws std::bad_function_call, which fails the task.
    if (!condition) return WaitWhileAsync(nullptr, frequency, timeout);
    return WaitWhileAsync([c = std::move(condition)] { return !c(); }, frequency, timeout);
}

ITaskScheduler& TaskUtility::Scheduler() {
    if (ITaskScheduler* s = customScheduler.load()) return *s;
    // Created on first use, so no threads start while a custom scheduler is set.
    static TaskPool pool;
    return pool;
}

void TaskUtility::SetScheduler(ITaskScheduler* scheduler) {
    customScheduler.store(scheduler);
}
