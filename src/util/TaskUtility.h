#pragma once
// Waits on a condition from a background task: the condition is polled on the task pool every `frequency`
// milliseconds until it no longer holds, racing a time-out of `timeout` milliseconds (-1: none).
//
// - The condition runs on worker threads: it may only read what is safe to read from there.
// - A time-out fails the returned task with TimeoutError; the polling then goes on in the background until
//   the condition turns false (or throws).
// - A condition that throws fails the task with that error.
// - A frequency of zero or less polls again after the shortest delay (1 ms): never a busy loop and never
//   an endless wait.
// - A timeout below -1 fails the task with std::out_of_range, and nothing is polled.
#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>

#include "src/util/ITaskScheduler.h"

class TimeoutError : public std::runtime_error {
public:
    TimeoutError() : std::runtime_error("The operation has timed out.") {}
};

class TaskUtility {
public:
    using Condition = std::function<bool()>;
    static constexpr int DEFAULT_FREQUENCY = 25;

    // Completes once condition is false.
    static std::shared_future<void> WaitWhileAsync(Condition condition, int frequency = DEFAULT_FREQUENCY,
                                                   int timeout = -1);
    static std::shared_future<void> WaitWhile(Condition condition, int frequency = DEFAULT_FREQUENCY,
                                              int timeout = -1) {
        return WaitWhileAsync(std::move(condition), frequency, timeout);
    }
    // Completes once condition is true.
    static std::shared_future<void> WaitUntil(Condition condition, int frequency = DEFAULT_FREQUENCY,
                                              int timeout = -1);
    static std::shared_future<void> WaitUntilAsync(Condition condition, int frequency = DEFAULT_FREQUENCY,
                                                   int timeout = -1) {
        return WaitUntil(std::move(condition), frequency, timeout);
    }

    // The pool the waits poll on: the process-wide TaskPool unless another scheduler is set (which must
    // outlive every wait started on it; nullptr restores the pool).
    static ITaskScheduler& Scheduler();
    static void SetScheduler(ITaskScheduler* scheduler);
};
