/*
 * Supplies the time from a replaceable source. Each static Clock call forwards to the source held
 * in one atomic pointer, where null stands for the built-in system clock, and ScopedClockSource
 * swaps that pointer for its own lifetime.
 */
#include "engine/platform/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "engine/platform/DateTime.h"

namespace engine {

namespace {

SystemClockSource& SystemSource() {
    static SystemClockSource source;
    return source;
}

std::atomic<IClockSource*>& Current() {
    static std::atomic<IClockSource*> current{nullptr};
    return current;
}

// The counter starts near zero at the first use in the process.
const std::chrono::steady_clock::time_point& ProcessStart() {
    // A function-local static is set once, even when several threads make the first call together.
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

}  // namespace

int64_t SystemClockSource::UtcNowTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTime::UnixEpochTicks + ticks.count();
}

int64_t SystemClockSource::LocalUtcOffsetTicks() {
    return LocalUtcOffsetTicksAt(UtcNowTicks());
}

int64_t SystemClockSource::LocalUtcOffsetTicksAt(int64_t utcTicks) {
    const std::time_t seconds =
        static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    // If the C library cannot convert the instant, local time falls back to UTC.
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

double SystemClockSource::MonotonicSeconds() {
    // The start is fetched before the clock is read again; otherwise the very first call could
    // give a small negative result.
    const auto start = ProcessStart();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int64_t Clock::UtcNowTicks() {
    return Source().UtcNowTicks();
}
int64_t Clock::LocalUtcOffsetTicks() {
    return Source().LocalUtcOffsetTicks();
}
int64_t Clock::LocalUtcOffsetTicksAt(int64_t utcTicks) {
    return Source().LocalUtcOffsetTicksAt(utcTicks);
}
double Clock::MonotonicSeconds() {
    return Source().MonotonicSeconds();
}

void Clock::SetSource(IClockSource* source) {
    // Release pairs with the acquire in Source, so a thread that sees the new pointer also sees
    // the object fully built.
    Current().store(source, std::memory_order_release);
}

IClockSource& Clock::Source() {
    // One load serves both the test and the use, so a concurrent SetSource cannot slip a null in
    // between.
    IClockSource* s = Current().load(std::memory_order_acquire);
    return s ? *s : SystemSource();
}

ScopedClockSource::ScopedClockSource(IClockSource& source)
    : previous_(Current().exchange(&source, std::memory_order_acq_rel)) {}

ScopedClockSource::~ScopedClockSource() {
    // Nested scopes must end in reverse order, or an outer source would be restored too late.
    Clock::SetSource(previous_);
}

}  // namespace engine
