#pragma once
// A frame-rate sampler, sampled once per frame by its owner (Update). Grouped mode averages a ring of
// samples; single mode reports the last one; system-tick mode counts the frames of each full second of the
// device's millisecond counter. Nothing is allocated per sample: Reset() makes the ring and picks the tick
// and sampling functions once.
//
// Frame times are unscaled, so a paused game (time scale 0) still shows its real frame rate; a frame time
// of zero reads as 0 frames per second.
#include <cstdint>
#include <functional>
#include <vector>

namespace Performance {

class FPSCounter {
public:
    using TickFunction = std::function<float()>;

    static constexpr int32_t DEFAULT_SAMPLE_GROUP_SIZE = 20;
    // Weight of the newest frame in the smoothed frame time.
    static constexpr float SMOOTHING = 0.2f;

    // Sample a smoothed frame time instead of the last frame's.
    bool smoothed = false;
    // Each sample to the nearest integer (ties to even), the group average truncated.
    bool forceIntResult = true;
    int32_t sampleCountSize = DEFAULT_SAMPLE_GROUP_SIZE;
    bool groupSampling = true;
    bool useSystemTick = false;
    int32_t sysLastSysTick = 0;
    int32_t sysLastFrameRate = 0;
    int32_t sysFrameRate = 0;
    int32_t sampleIndex = 0;
    // The ring; empty outside grouped mode.
    std::vector<float> fpsSamples;
    std::function<void()> funcUpdate;
    TickFunction funcTick;

    FPSCounter() { Reset(); }
    // groupSampling = samplesCount > 0.
    explicit FPSCounter(int32_t samplesCount);
    virtual ~FPSCounter() = default;
    FPSCounter(const FPSCounter&) = delete;
    FPSCounter& operator=(const FPSCounter&) = delete;

    float FrameRate() const { return frameRate; }

    // One sample.
    void Update() { funcUpdate(); }
    // Picks the tick function and the mode, and refills the ring with 0.001 (sampleIndex stays, wrapped
    // into a shorter ring).
    void Reset();

    // Grouped only when also sampleCountSize > 0.
    void SetGroupSampling(bool value);
    void SetSampleCountSize(int32_t value);
    void SetUseSystemTick(bool value);

    virtual void SampleSingleFrame();
    virtual void SampleGrouped();
    virtual float GetDeltaTimeFPS();
    virtual float GetSmoothedDeltaTimeFPS();
    virtual float GetSystemFPS();

protected:
    // The frame times read by the tick functions; overridable for other clocks.
    virtual float FrameTime() const;
    // The device's millisecond counter, wrapping like a 32-bit tick count.
    virtual int32_t SystemTickMilliseconds() const;

    float frameRate = 0;
    float smoothedDeltaTime = 0;
};

}  // namespace Performance
