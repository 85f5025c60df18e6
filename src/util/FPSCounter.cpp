/*
 * Measures a frame rate and keeps it in frameRate. Reset() chooses a source from the flags and
 * stores it in funcTick, then stores either a single-frame or a windowed sampler in funcUpdate;
 * the samplers call funcTick and write the result. Because useSystemTick and smoothed are read
 * only in Reset(), a change to them takes effect after the next Reset().
 */
#include "src/util/FPSCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Clock.h"

namespace Performance {

FPSCounter::FPSCounter(int32_t samplesCount) : sampleCountSize(samplesCount), groupSampling(samplesCount > 0) {
    Reset();
}

void FPSCounter::Reset() {
    // The stored functions capture this, so they stay bound to this very object.
    TickFunction raw;
    if (useSystemTick)
        raw = [this] { return GetSystemFPS(); };
    else if (smoothed)
        raw = [this] { return GetSmoothedDeltaTimeFPS(); };
    else
        raw = [this] { return GetDeltaTimeFPS(); };
    if (forceIntResult)
        funcTick = [raw] { return std::nearbyint(raw()); };
    else
        funcTick = raw;

    if (groupSampling && sampleCountSize > 0) {
        if (fpsSamples.size() != static_cast<size_t>(sampleCountSize))
            fpsSamples.assign(static_cast<size_t>(sampleCountSize), 0.001f);
        else
            std::fill(fpsSamples.begin(), fpsSamples.end(), 0.001f);
        if (sampleIndex < 0 || sampleIndex >= sampleCountSize) sampleIndex = 0;
        funcUpdate = [this] { SampleGrouped(); };
    } else {
        // Clearing the flag means a later positive sample size does not bring grouping back;
        // SetGroupSampling(true) has to be called again.
        groupSampling = false;
        fpsSamples.clear();
        fpsSamples.shrink_to_fit();
        funcUpdate = [this] { SampleSingleFrame(); };
    }
}

void FPSCounter::SetGroupSampling(bool value) {
    groupSampling = value && sampleCountSize > 0;
    Reset();
}

void FPSCounter::SetSampleCountSize(int32_t value) {
    sampleCountSize = value;
    Reset();
}

void FPSCounter::SetUseSystemTick(bool value) {
    useSystemTick = value;
    Reset();
}

void FPSCounter::SampleSingleFrame() {
    frameRate = funcTick();
}

void FPSCounter::SampleGrouped() {
    if (fpsSamples.empty()) return;
    // The samples form a ring: the oldest is overwritten. Slots start at 0.001, so with 10 samples
    // a first tick of 60 averages to about 6.
    fpsSamples[static_cast<size_t>(sampleIndex)] = funcTick();
    size_t count = std::min(fpsSamples.size(), static_cast<size_t>(std::max(sampleCountSize, 0)));
    float sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += fpsSamples[i];
    float average = sum / static_cast<float>(fpsSamples.size());
    frameRate = forceIntResult ? std::trunc(average) : average;
    sampleIndex = (sampleIndex + 1) % static_cast<int32_t>(fpsSamples.size());
}

float FPSCounter::GetDeltaTimeFPS() {
    float dt = FrameTime();
    return dt > 0 ? 1.0f / dt : 0.0f;
}

float FPSCounter::GetSmoothedDeltaTimeFPS() {
    float dt = FrameTime();
    // The first positive frame time seeds the average; a frame time of 0 leaves it unchanged.
    if (dt > 0) smoothedDeltaTime = smoothedDeltaTime > 0 ? smoothedDeltaTime + (dt - smoothedDeltaTime) * SMOOTHING : dt;
    return smoothedDeltaTime > 0 ? 1.0f / smoothedDeltaTime : 0.0f;
}

float FPSCounter::GetSystemFPS() {
    int32_t now = SystemTickMilliseconds();
    // Wrapping difference, as a 32-bit tick count subtracts.
    int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(sysLastSysTick));
    // Each call counts as one frame, and the count is published once at least 1000 ms have passed.
    // Until then the previous window's count is returned.
    if (elapsed >= 1000) {
        sysLastFrameRate = sysFrameRate;
        sysFrameRate = 0;
        sysLastSysTick = now;
    }
    float result = static_cast<float>(sysLastFrameRate);
    ++sysFrameRate;
    return result;
}

float FPSCounter::FrameTime() const {
    return engine::Time::UnscaledDeltaTime();
}

int32_t FPSCounter::SystemTickMilliseconds() const {
    auto ms = static_cast<int64_t>(std::floor(engine::Clock::MonotonicSeconds() * 1000.0));
    // Keeps the low 32 bits, so the tick may wrap to negative; GetSystemFPS subtracts modulo 2^32
    // to match.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}

}  // namespace Performance
