#pragma once
// A scoped stopwatch for profiling: made with a label at the start of a scope, it writes one line under
// "ApiTimer" at level Log when disposed (or destroyed):
//   fewer than 10000 ticks: "Profiled <label>: <ticks> ticks <addMessage>"
//   otherwise:              "Profiled <label>: <ms, whole>ms <addMessage>"
// The stopwatch reads the device's monotonic counter (engine::Clock); one tick is a nanosecond.
#include <cstdint>
#include <string>
#include <string_view>

class ApiTimer {
public:
    static constexpr int64_t TICKS_PER_SECOND = 1'000'000'000;
    static constexpr int64_t TICK_THRESHOLD = 10'000;

    // A monotonic stopwatch in ticks; started by the ApiTimer's constructor.
    class Stopwatch {
    public:
        void Start();
        void Stop();
        bool IsRunning() const { return running; }
        int64_t ElapsedTicks() const;
        double ElapsedMilliseconds() const { return static_cast<double>(ElapsedTicks()) / 1e6; }

    private:
        double startSeconds = 0;
        int64_t stoppedTicks = 0;
        bool running = false;
    };

    // Appended to the line after the measurement.
    std::string addMessage;

    explicit ApiTimer(std::string text);
    ~ApiTimer() { Dispose(); }
    ApiTimer(const ApiTimer&) = delete;
    ApiTimer& operator=(const ApiTimer&) = delete;

    // Stops the stopwatch and writes the line; later calls do nothing.
    void Dispose();

    const Stopwatch& GetStopwatch() const { return m_Stopwatch; }
    // The line written by Dispose; empty before.
    const std::string& Line() const { return line; }

    static std::string FormatLine(std::string_view text, int64_t ticks, std::string_view addMessage);

private:
    std::string m_Text;
    Stopwatch m_Stopwatch;
    std::string line;
    bool disposed = false;
};
