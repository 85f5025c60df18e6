#pragma once
// Routines: C++20 coroutines that sequence timed behaviour on the main thread.
//
//     Routine Blink(float period) {
//         while (true) {
//             renderer->SetEnabled(!renderer->Enabled());
//             co_await WaitForSeconds(period);
//         }
//     }
//     StartRoutine(Blink(0.5f));
//
// A routine is started on a component, runs at once up to its first wait, resumes in the frame's routine
// phase when its wait is over, and stops with its component (destroyed, or its object deactivated).
// `co_await Other()` runs another routine to its end first. A stop requested from inside a routine takes
// effect at its next wait.
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/platform/Coroutine.h"

namespace engine {

struct RoutineHandle {
    uint64_t id = 0;
    bool IsNull() const { return id == 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, Until, While, Routine };
    Kind kind = Kind::None;
    double until = 0;  // for the two time kinds
    uint64_t frame = 0;
    std::function<bool()> condition;
    uint64_t routine = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        uint64_t id = 0;  // scheduler id once started
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return bool(handle); }
    // Hands the coroutine frame over to its new owner (the scheduler).
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

    // `co_await child` inside another routine: runs the child under the same owner and waits for its end.
    bool await_ready() const noexcept { return !handle; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle;
};

// ---- waits ----

// Seconds of scaled game time. Zero or negative seconds wait one frame.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Seconds of real (unscaled, monotonic) time. Zero or negative seconds wait one frame.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// g++ 12 destroys a temporary of a co_await expression twice when the routine is destroyed while suspended
// there (its object destroyed, a scene replaced), so a condition lambda written in place must hold nothing
// with a destructor: `[this]`, `[&]`, handles and numbers are fine; a lambda capturing a shared_ptr or a
// string is refused here. Name such a lambda first (`auto done = [op] { ... }; co_await WaitUntil(done);`)
// or poll with NextFrame.
template <class F>
concept SafeRoutineCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

// Resumes in the first routine phase (from the next frame on) in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    template <class F>
    requires SafeRoutineCondition<F>
    explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase (from the next frame on) in which the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    template <class F>
    requires SafeRoutineCondition<F>
    explicit WaitWhile(F&& c) : condition(std::forward<F>(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere to end (at once when it has already ended).
struct WaitForRoutine {
    RoutineHandle routine;
    explicit WaitForRoutine(RoutineHandle r) : routine(r) {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
