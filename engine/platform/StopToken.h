#pragma once
// Cooperative cancellation and joining threads under one name. The standard's types where the C++ library
// has them; the browser toolchain's lacks them, and there a small flag-based form serves (it has no stop
// callbacks: nothing built for the browser waits on one).
#include <version>

#if defined(__cpp_lib_jthread)
#include <stop_token>
#include <thread>

namespace engine {
using StopToken = std::stop_token;
using StopSource = std::stop_source;
using JThread = std::jthread;
}  // namespace engine
#else
#include <atomic>
#include <memory>
#include <thread>
#include <utility>

namespace engine {

class StopToken {
public:
    StopToken() = default;
    explicit StopToken(std::shared_ptr<std::atomic<bool> > state) : state(std::move(state)) {}
    bool stop_requested() const noexcept { return state && state->load(); }
    bool stop_possible() const noexcept { return state != nullptr; }

private:
    std::shared_ptr<std::atomic<bool> > state;
};

class StopSource {
public:
    StopSource() : state(std::make_shared<std::atomic<bool> >(false)) {}
    bool request_stop() noexcept { return !state->exchange(true); }
    bool stop_requested() const noexcept { return state->load(); }
    StopToken get_token() const noexcept { return StopToken(state); }

private:
    std::shared_ptr<std::atomic<bool> > state;
};

// Asks its thread to stop and joins it when destroyed.
class JThread {
public:
    JThread() = default;
    template <class F>
    explicit JThread(F&& f) {
        thread = std::thread([f = std::forward<F>(f), token = source.get_token()]() mutable { f(token); });
    }
    JThread(JThread&&) = default;
    JThread& operator=(JThread&& other) noexcept {
        Finish();
        source = std::move(other.source);
        thread = std::move(other.thread);
        return *this;
    }
    ~JThread() { Finish(); }

    bool request_stop() noexcept { return source.request_stop(); }
    bool joinable() const noexcept { return thread.joinable(); }
    void join() { thread.join(); }
    StopToken get_stop_token() const noexcept { return source.get_token(); }

private:
    void Finish() {
        if (thread.joinable()) {
            source.request_stop();
            thread.join();
        }
    }
    StopSource source;
    std::thread thread;
};

}  // namespace engine
#endif
