/*
 * Averages the newest velocities from a ring buffer and derives a moving flag whose stop is
 * delayed. Restart leaves the last mean and its length readable.
 */
#include "src/effects/AverageVelocity.h"

#include <algorithm>

#include "engine/math/Vec.h"

void AverageVelocity::Register(const engine::Vector3& velocity, float timeIndex) {
    const int32_t size = std::max(1, precision);
    // The first call, or a change of precision, rebuilds the ring and drops the samples held so
    // far.
    if (int32_t(velocities.size()) != size) {
        velocities.assign(size_t(size), engine::Vector3(0.0f));
        counted = 0;
        currentIndex = 0;
    }
    velocities[size_t(currentIndex)] = velocity;
    currentIndex = (currentIndex + 1) % size;
    counted = std::min(counted + 1, size);
    // Adding size keeps the index from going negative: with size 4 and currentIndex 1, n = 2 reads
    // slot 3.
    engine::Vector3 sum(0.0f);
    // The counted samples are the last `counted` written, wherever the ring has wrapped.
    for (int32_t n = 1; n <= counted; ++n)
        sum += velocities[size_t((currentIndex - n + size) % size)];
    averagevelocity = sum / float(counted);
    velocityMagnitude = engine::Vec::Magnitude(averagevelocity);

    if (velocityMagnitude >= stoppedMoving) {
        isMoving = true;
        timerFullStop = -1;
        return;
    }
    if (!isMoving) return;
    if (timeToFullStop < 0) {
        Restart();
        return;
    }
    // The first slow sample sets the deadline and later ones keep it: slow at 2.0 with a delay of
    // 0.5 stops at the first slow sample from 2.5 on.
    if (timerFullStop < 0) timerFullStop = timeIndex + timeToFullStop;
    if (timeIndex >= timerFullStop) Restart();
}

void AverageVelocity::Restart() {
    counted = 0;
    currentIndex = 0;
    isMoving = false;
    timerFullStop = -1;
}
