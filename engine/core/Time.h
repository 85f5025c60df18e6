#pragma once
// The frame clocks of the running Engine. Scaled values follow `TimeScale`; unscaled ones do not; the real
// time is the monotonic device counter since the engine started.
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double elapsed = 0;
    double unscaledElapsed = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;
    double startRealtime = 0;
    // The longest frame the simulation accepts; a longer one (a stall) is clamped to it.
    float maximumDeltaTime = 1.0f / 3.0f;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double Elapsed();
    static double UnscaledElapsed();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static double RealtimeSinceStartup();
};

}  // namespace engine
