// The device clocks: UTC wall time in 100-ns ticks since 0001-01-01, the local time zone's offset, and a
// monotonic counter. Everything that reads the time goes through Clock so tests can swap the source
// (ManualClockSource) instead of sleeping. Safe to call from any thread.
#pragma once

#include <cstdint>

namespace engine {

class IClockSource {
public:
    virtual ~IClockSource() = default;
    virtual int64_t UtcNowTicks() = 0;
    // Local time minus UTC, now.
    virtual int64_t LocalUtcOffsetTicks() = 0;
    // Seconds from an arbitrary start; never goes backwards.
    virtual double MonotonicSeconds() = 0;
    // The offset that applies at a given UTC instant (differs from now across daylight-saving changes).
    virtual int64_t LocalUtcOffsetTicksAt(int64_t utcTicks) {
        (void)utcTicks;
        return LocalUtcOffsetTicks();
    }
};

// std::chrono::system_clock, steady_clock and the C library's time zone (localtime_r / tm_gmtoff).
class SystemClockSource final : public IClockSource {
public:
    int64_t UtcNowTicks() override;
    int64_t LocalUtcOffsetTicks() override;
    double MonotonicSeconds() override;
    int64_t LocalUtcOffsetTicksAt(int64_t utcTicks) override;
};

class Clock {
public:
    static int64_t UtcNowTicks();
    static int64_t LocalUtcOffsetTicks();
    static int64_t LocalUtcOffsetTicksAt(int64_t utcTicks);
    static double MonotonicSeconds();
    // The source stays owned by the caller and must outlive its use; nullptr restores the system clock.
    static void SetSource(IClockSource* source);
    static IClockSource& Source();
};

// Installs a source for the lifetime of the object and puts the previous one back afterwards.
class ScopedClockSource {
public:
    explicit ScopedClockSource(IClockSource& source);
    ~ScopedClockSource();
    ScopedClockSource(const ScopedClockSource&) = delete;
    ScopedClockSource& operator=(const ScopedClockSource&) = delete;

private:
    IClockSource* previous_;
};

}  // namespace engine
