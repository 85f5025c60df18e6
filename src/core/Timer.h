#pragma once
// A polled countdown on the engine's scaled time since start. Nothing calls back on expiry: the owner asks
// IsDone when it wants to act. Expiry latches: once seen, IsDone stays true (even if the clock went back)
// until the next Start or Stop.
#include <string>

class Timer {
public:
    // Length used by Start().
    float duration = 1;
    // Clock value at the last start; negative: not started.
    float start = -1;
    // Clock value at which the timer expires.
    float end = -1;
    // Latched once expiry has been seen.
    bool done = false;
    // What IsDone answers while the timer was never started or was stopped.
    bool notStartedValue = false;

    Timer() = default;
    explicit Timer(float aDuration) : duration(aDuration) {}
    Timer(float aDuration, bool autoStart) : duration(aDuration), notStartedValue(autoStart) {}
    virtual ~Timer() = default;

    // The clock, in seconds: the engine's scaled time since start.
    virtual float CurrentTime() const;

    void Start();
    // Runs aDuration once; duration is left as it is.
    void StartOnce(float aDuration);
    void Stop();

    // Started and not stopped; stays true after expiry.
    bool IsRunning() const { return start >= 0; }
    // Latches done once the clock is strictly past end.
    bool IsDone();
    // Where now lies between start and end, clamped to 0..1.
    float LerpValue() const;

    explicit operator bool() { return IsDone(); }
    explicit operator float() const { return LerpValue(); }

    // The remaining time (end - now) with `precision` decimals, followed directly by extra: "{0:F<p>}{1}".
    std::string ToString(int precision, const std::string& extra) const;
};
