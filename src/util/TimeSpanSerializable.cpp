/*
 * Builds durations from seconds or whole minutes.
 */
#include "src/util/TimeSpanSerializable.h"

TimeSpanSerializable::TimeSpanSerializable(double seconds)
    : ticks(engine::TimeSpan::FromSeconds(seconds).ticks) {}

// Widening first keeps the product in 64 bits.
TimeSpanSerializable::TimeSpanSerializable(int32_t minutes)
    : ticks(static_cast<int64_t>(minutes) * engine::TimeSpan::TicksPerMinute) {}
