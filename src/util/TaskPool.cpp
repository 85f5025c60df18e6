/*
 * Runs queued jobs on a fixed set of threads once they fall due. RunAfter files each job under the
 * mutex, and WorkerLoop sleeps until the earliest one is due, then runs it with the mutex released
 * so that others can queue or work meanwhile.
 */
#include "src/util/TaskPool.h"

#include <algorithm>

TaskPool::TaskPool(unsigned threads) {
    threads = std::max(1u, threads);
    workers.reserve(threads);
    for (unsigned i = 0; i < threads; ++i)
        workers.emplace_back([this] { WorkerLoop(); });
}

TaskPool::~TaskPool() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so that a worker about to wait cannot miss the notification.
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : workers)
        t.join();
}

void TaskPool::Run(std::function<void()> work) {
    RunAfter(std::chrono::milliseconds(0), std::move(work));
}

void TaskPool::RunAfter(std::chrono::milliseconds delay, std::function<void()> work) {
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        queue.push(Job{Clock::now() + std::max(delay, std::chrono::milliseconds(0)), nextSequence++, std::move(work)});
    }
    // Every worker re-checks: the new job may be due before the one they wait for.
    wake.notify_all();
}

void TaskPool::WorkerLoop() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (queue.empty()) {
            wake.wait(lock);
            continue;
        }
        Clock::time_point due = queue.top().due;
        if (due > Clock::now()) {
            wake.wait_until(lock, due);
            continue;
        }
        // top() is const, so the cast allows a move. Later compares only due and sequence, so the
        // emptied work does not disturb pop.
        std::function<void()> work = std::move(const_cast<Job&>(queue.top()).work);
        queue.pop();
        lock.unlock();
        try {
            work();
        } catch (...) {
        }
        // Destroys the captures while unlocked, as their destructors might queue work.
        work = nullptr;
        lock.lock();
    }
}
