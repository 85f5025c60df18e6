/*
 * Builds durations from fractional units or whole components and does checked arithmetic on the
 * tick count. The fractional factories share Interval, which rounds in double, while the component
 * constructor sums in int64. Both compare a millisecond total with the largest one that still fits
 * after scaling to ticks.
 */
#include "engine/platform/TimeSpan.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

TimeSpan Interval(double value, double millisecondsPerUnit) {
    // NaN compares false with everything, so it would slip past the range check below.
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan: value is not a number");
    const double millis = value * millisecondsPerUnit;
    // Adding half a unit away from zero and then truncating rounds both signs alike: 2.5 becomes 3
    // and -2.5 becomes -3.
    const double rounded = std::trunc(millis + (value >= 0 ? 0.5 : -0.5));
    const double limit =
        static_cast<double>(std::numeric_limits<int64_t>::max() / TimeSpan::TicksPerMillisecond);
    // This has to come before the cast, since converting an out-of-range double to int64 is
    // undefined. Infinities are caught here too.
    if (rounded > limit || rounded < -limit)
        throw std::overflow_error("TimeSpan overflowed because the duration is too long");
    return TimeSpan(static_cast<int64_t>(rounded) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// Components may be negative or exceed their usual range, as they are simply summed: 25 hours
// gives one day and one hour.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // At most about 2^31 * 86,400,000 ms, well inside int64, so the sum itself cannot overflow.
    const int64_t totalMs = ((static_cast<int64_t>(days) * 3600 * 24 + static_cast<int64_t>(hours) * 3600 +
                              static_cast<int64_t>(minutes) * 60 + seconds) *
                             1000) +
                            milliseconds;
    const int64_t maxMs = std::numeric_limits<int64_t>::max() / TicksPerMillisecond;
    if (totalMs > maxMs || totalMs < -maxMs) throw std::out_of_range("TimeSpan too long");
    ticks = totalMs * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000.0);
}

TimeSpan TimeSpan::operator+(TimeSpan o) const {
    int64_t r;
    if (__builtin_add_overflow(ticks, o.ticks, &r)) throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-(TimeSpan o) const {
    int64_t r;
    if (__builtin_sub_overflow(ticks, o.ticks, &r)) throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-() const {
    // The minimum has no positive counterpart in int64.
    if (ticks == std::numeric_limits<int64_t>::min())
        throw std::overflow_error("TimeSpan: negating the minimum");
    return TimeSpan(-ticks);
}

TimeSpan TimeSpan::Duration() const {
    // Negation goes through the checked operator, so MinValue() throws here as well.
    return ticks < 0 ? -*this : *this;
}

}  // namespace engine
