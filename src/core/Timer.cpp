/*
 * Start and StartOnce turn a length into a start and an end on the clock; the queries compare the
 * current time with that pair, so nothing has to be updated each frame.
 */
#include "src/core/Timer.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "src/util/Format.h"

float Timer::CurrentTime() const {
    return static_cast<float>(engine::Time::Elapsed());
}

void Timer::Start() {
    StartOnce(duration);
}

void Timer::StartOnce(float aDuration) {
    float now = CurrentTime();
    start = now;
    end = now + aDuration;
    done = false;
}

void Timer::Stop() {
    start = -1;
    end = -1;
    done = false;
}

bool Timer::IsDone() {
    if (done) return true;
    if (!IsRunning()) return notStartedValue;
    // With a length of 0, end equals now, so the timer is done only once the clock has moved on.
    if (end < CurrentTime()) done = true;
    return done;
}

float Timer::LerpValue() const {
    return engine::Mathf::InverseLerp(start, end, CurrentTime());
}

std::string Timer::ToString(int precision, const std::string& extra) const {
    std::string format = "{0:F" + std::to_string(precision) + "}{1}";
    return Format(format, end - CurrentTime(), extra);
}
