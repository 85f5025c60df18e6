/*
 * Measures a scope with the monotonic clock and logs the result once, when the timer is disposed.
 */
#include "src/core/ApiTimer.h"

#include <cmath>
#include <utility>

#include "engine/platform/Clock.h"
#include "src/core/DevLog.h"
#include "src/util/Format.h"

void ApiTimer::Stopwatch::Start() {
    startSeconds = engine::Clock::MonotonicSeconds();
    stoppedTicks = 0;
    running = true;
}

void ApiTimer::Stopwatch::Stop() {
    if (!running) return;
    // Read while still running, because ElapsedTicks returns the old stoppedTicks once the flag is
    // cleared.
    stoppedTicks = ElapsedTicks();
    running = false;
}

int64_t ApiTimer::Stopwatch::ElapsedTicks() const {
    if (!running) return stoppedTicks;
    double elapsed = engine::Clock::MonotonicSeconds() - startSeconds;
    return static_cast<int64_t>(std::llround(elapsed * static_cast<double>(TICKS_PER_SECOND)));
}

ApiTimer::ApiTimer(std::string text) : m_Text(std::move(text)) {
    m_Stopwatch.Start();
}

void ApiTimer::Dispose() {
    if (disposed) return;
    // Set first, so the destructor writes no second line after an explicit Dispose.
    disposed = true;
    m_Stopwatch.Stop();
    line = FormatLine(m_Text, m_Stopwatch.ElapsedTicks(), addMessage);
    DevLog::Log(engine::LogType::Log, "ApiTimer", line);
}

std::string ApiTimer::FormatLine(std::string_view text, int64_t ticks, std::string_view addMessage) {
    if (ticks < TICK_THRESHOLD) return Format("Profiled {0}: {1} ticks {2}", text, ticks, addMessage);
    // A millisecond is 1,000,000 ticks, so 12,000,000 ticks print as 12ms, while 9,999 stay in
    // ticks.
    double ms = static_cast<double>(ticks) / (static_cast<double>(TICKS_PER_SECOND) / 1000.0);
    return Format("Profiled {0}: {1:0}ms {2}", text, ms, addMessage);
}
