#include "engine/platform/ManualClockSource.h"

#include <cmath>

namespace engine {

ManualClockSource::ManualClockSource()
    : ManualClockSource(DateTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)) {}

ManualClockSource::ManualClockSource(DateTime utcNow, TimeSpan localOffset, double monotonic)
    : utcTicks_(utcNow.ticks), offsetTicks_(localOffset.ticks), monotonic_(monotonic) {}

void ManualClockSource::Advance(double seconds) {
    utcTicks_.fetch_add(std::llround(seconds * TimeSpan::TicksPerSecond));
    // atomic<double>::fetch_add is C++20 but not everywhere yet; a CAS loop does the same.
    double current = monotonic_.load();
    while (!monotonic_.compare_exchange_weak(current, current + seconds)) {
    }
}

}  // namespace engine
