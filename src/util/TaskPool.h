#pragma once
// A small pool of worker threads with delayed work, ordered by due time (ties in submission order). Work
// still queued when the pool is destroyed is dropped; running work is waited for. Work must not throw (an
// escaping exception is swallowed so that a worker never dies).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "src/util/ITaskScheduler.h"

class TaskPool final : public ITaskScheduler {
public:
    explicit TaskPool(unsigned threads = 2);
    ~TaskPool() override;
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    void Run(std::function<void()> work) override;
    void RunAfter(std::chrono::milliseconds delay, std::function<void()> work) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        uint64_t sequence;
        std::function<void()> work;
    };
    struct Later {
        bool operator()(const Job& a, const Job& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    void WorkerLoop();

    std::mutex mutex;
    std::condition_variable wake;
    std::priority_queue<Job, std::vector<Job>, Later> queue;
    uint64_t nextSequence = 0;
    bool stopping = false;
    std::vector<std::thread> workers;
};
