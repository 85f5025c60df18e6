#pragma once
// Where background polling runs: work on a worker thread, now or after a delay. TaskPool is the real one;
// tests hand TaskUtility a scheduler that runs the work when they step its clock.
#include <chrono>
#include <functional>

class ITaskScheduler {
public:
    virtual ~ITaskScheduler() = default;
    virtual void Run(std::function<void()> work) = 0;
    virtual void RunAfter(std::chrono::milliseconds delay, std::function<void()> work) = 0;
};
