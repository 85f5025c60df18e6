#pragma once
// A running mean of the last `precision` velocities with a moving flag: moving once the mean's length
// reaches `stoppedMoving`; below it, stopped only after `timeToFullStop` seconds (by the caller's clock)
// without reaching it again, which also starts the mean afresh. A negative `timeToFullStop` stops at once.
#include <cstdint>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/math/Math.h"

struct AverageVelocity {
    int32_t precision = 10;
    float stoppedMoving = 10;
    float timeToFullStop = 0.5f;

    void Register(const engine::Vector3& velocity, float timeIndex);
    void Restart();

    float VelocityMagnitude() const { return velocityMagnitude; }
    const engine::Vector3& Average() const { return averagevelocity; }
    bool IsMoving() const { return isMoving; }
    int32_t Counted() const { return counted; }

    void Reflect(engine::Reflector& r) {
        r.Field("precision", precision);
        r.Field("stoppedMoving", stoppedMoving);
        r.Field("timeToFullStop", timeToFullStop);
    }

private:
    std::vector<engine::Vector3> velocities;
    engine::Vector3 averagevelocity{0.0f};
    float velocityMagnitude = 0;
    bool isMoving = false;
    int32_t counted = 0;
    int32_t currentIndex = 0;
    // The time by which the tracker stops unless it speeds up again; negative while no stop is pending.
    float timerFullStop = -1;
};
