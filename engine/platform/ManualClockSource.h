// A clock source that only moves when told to, for tests of anything that reads the time. Starts at
// 2020-01-01T00:00:00Z, offset zero, monotonic zero. Safe to read from other threads while a test sets it.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"

namespace engine {

class ManualClockSource final : public IClockSource {
public:
    ManualClockSource();
    explicit ManualClockSource(DateTime utcNow, TimeSpan localOffset = TimeSpan::Zero(),
                               double monotonic = 0.0);

    int64_t UtcNowTicks() override { return utcTicks_.load(); }
    int64_t LocalUtcOffsetTicks() override { return offsetTicks_.load(); }
    double MonotonicSeconds() override { return monotonic_.load(); }

    void SetUtcNowTicks(int64_t ticks) { utcTicks_.store(ticks); }
    // The value's ticks are taken as UTC whatever its kind.
    void SetUtcNow(DateTime utc) { utcTicks_.store(utc.ticks); }
    void SetLocalUtcOffset(TimeSpan offset) { offsetTicks_.store(offset.ticks); }
    void SetMonotonicSeconds(double seconds) { monotonic_.store(seconds); }

    // Real time passes: the wall clock and the monotonic counter both move on.
    void Advance(double seconds);
    // Only the device's wall clock jumps (the user changed the clock); the monotonic counter stays.
    void ShiftWallClock(TimeSpan delta) { utcTicks_.fetch_add(delta.ticks); }

private:
    std::atomic<int64_t> utcTicks_;
    std::atomic<int64_t> offsetTicks_;
    std::atomic<double> monotonic_;
};

}  // namespace engine
