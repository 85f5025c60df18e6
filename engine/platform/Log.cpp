/*
 * Builds one timestamped line per log call and sends it to stderr, an optional file and the
 * registered listeners. The entry points on Log all go through WriteImpl, which copies the
 * listener list under the mutex, captures a trace if someone will receive it, writes the line
 * under the mutex again, and then calls the listeners unlocked. They share one LogState. Entry
 * points must call WriteImpl directly, because the ScriptOnly trim counts a fixed number of
 * frames.
 */
#include "engine/platform/Log.h"

#include <cxxabi.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <execinfo.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"

namespace engine {

namespace {

// Matches the LogType values 0 to 4, which index modes directly; a new type needs this raised and
// a starting mode added.
constexpr int TYPE_COUNT = 5;
[[maybe_unused]] constexpr int MAX_FRAMES = 64;
// A listener that logs is called at depths 0 to 3; a message logged from that fourth nested call
// can still reach stderr and the file, but no listener.
constexpr int MAX_NESTED_DISPATCH = 4;

// Held by shared_ptr because a dispatch works on its own copy of the list: fn stays valid while it
// runs even if RemoveListener erases the slot meanwhile, and alive tells that dispatch to skip it.
struct Slot {
    int id;
    Log::Listener fn;
    std::atomic<bool> alive{true};
};

// The mutex guards listeners, nextId and file; echo and modes are atomics, so their getters and
// setters take no lock.
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<Slot>> listeners;
    int nextId = 1;
    std::FILE* file = nullptr;
    std::atomic<bool> echo{true};
    std::atomic<StackTraceLogType> modes[TYPE_COUNT] = {
        StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
        StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly};
};

// Never destroyed, so logging from static destructors stays safe.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

thread_local int dispatchDepth = 0;

int Index(LogType type) {
    const int i = static_cast<int>(type);
    // A value outside the enum shares the Log entry: 7 gives index 3, so modes is not read out of
    // bounds.
    return i >= 0 && i < TYPE_COUNT ? i : static_cast<int>(LogType::Log);
}

// "binary(mangled+0x1f) [0x...]" -> "binary(demangled+0x1f) [0x...]".
[[maybe_unused]] std::string DescribeFrame(const char* symbol) {
    std::string line(symbol);
    const size_t open = line.find('(');
    // Searching from the parenthesis skips a plus sign in the binary's own path, as in
    // "/opt/c++/app(_Z3foov+0x1f)".
    const size_t plus = line.find('+', open == std::string::npos ? 0 : open);
    // A frame without a symbol name, such as "app(+0x1f)", has nothing to demangle and is returned
    // as it came.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    const std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    // The result is a malloc buffer, hence the free below; a name that cannot be demangled leaves
    // the line unchanged.
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status == 0 && demangled) line.replace(open + 1, plus - open - 1, demangled);
    std::free(demangled);
    return line;
}

// skipFrames: frames of the logger above the caller (this function included).
[[gnu::noinline]] std::string CaptureStackTrace(StackTraceLogType mode, int skipFrames) {
    if (mode == StackTraceLogType::None) return {};
#if defined(__EMSCRIPTEN__)
    // The browser's own call stack (function names as the page's wasm names them).
    (void)skipFrames;
    const int flags = EM_LOG_C_STACK | EM_LOG_NO_PATHS;
    // The first call, without a buffer, only asks for the size; the second one fills the string.
    const int size = emscripten_get_callstack(flags, nullptr, 0);
    std::string trace(static_cast<size_t>(std::max(size, 0)), '\0');
    if (size > 0) trace.resize(static_cast<size_t>(emscripten_get_callstack(flags, trace.data(), size)));
    while (!trace.empty() && (trace.back() == '\0' || trace.back() == '\n'))
        trace.pop_back();
    return trace;
#else
    void* frames[MAX_FRAMES];
    const int count = backtrace(frames, MAX_FRAMES);
    // With 3 frames to skip and 20 captured, frames 3 to 19 remain. The min keeps a very short
    // stack, say 2 frames, from giving a negative count below.
    const int first = mode == StackTraceLogType::ScriptOnly ? std::min(skipFrames, count) : 0;
    char** symbols = backtrace_symbols(frames + first, count - first);
    std::string trace;
    for (int i = 0; i < count - first; ++i) {
        if (!trace.empty()) trace += '\n';
        trace += symbols ? DescribeFrame(symbols[i]) : std::string("?");
    }
    std::free(symbols);
    return trace;
#endif
}

std::string FormatLine(LogType type, std::string_view message, std::string_view context) {
    // Keeps the ticks between 0 and MaxTicks before a DateTime is built from them, so a clock
    // reading of -5 is formatted as 0.
    const int64_t now = std::clamp<int64_t>(Clock::UtcNowTicks(), 0, DateTime::MaxTicks);
    std::string line = DateTime(now, DateTimeKind::Utc).ToIso8601();
    line += " [";
    line += ToString(type);
    line += "] ";
    line += message;
    if (!context.empty()) {
        line += " (";
        line += context;
        line += ')';
    }
    return line;
}

// Frames above the caller: CaptureStackTrace, WriteImpl and the public entry point.
constexpr int LOGGER_FRAMES = 3;

[[gnu::noinline]] void WriteImpl(LogType type, std::string_view message, std::string_view context) {
    LogState& s = State();
    std::vector<std::shared_ptr<Slot>> listeners;
    bool toFile;
    {
        std::lock_guard lock(s.mutex);
        listeners = s.listeners;
        toFile = s.file != nullptr;
    }
    const bool dispatch = !listeners.empty() && dispatchDepth < MAX_NESTED_DISPATCH;
    std::string trace;
    // Capturing is costly, so it is skipped when nobody would get the trace. It must stay a direct
    // call from here to keep the skipped frame count right.
    if (dispatch || toFile) trace = CaptureStackTrace(s.modes[Index(type)].load(), LOGGER_FRAMES);

    const std::string line = FormatLine(type, message, context);
    {
        // One lock around all the writes keeps a line and its trace together when threads log at
        // once. The file is tested again because SetFile may have closed or replaced it since the
        // first lock.
        std::lock_guard lock(s.mutex);
        if (s.echo.load()) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
        }
        if (s.file) {
            std::fwrite(line.data(), 1, line.size(), s.file);
            std::fputc('\n', s.file);
            if (!trace.empty()) {
                std::fwrite(trace.data(), 1, trace.size(), s.file);
                std::fputc('\n', s.file);
            }
            std::fflush(s.file);
        }
    }

    if (!dispatch) return;
    ++dispatchDepth;
    for (const auto& slot : listeners) {
        if (!slot->alive.load()) continue;
        try {
            slot->fn(type, message, trace);
        } catch (const std::exception& ex) {
            // Printed directly, since logging it would call the listeners again. Catching here
            // also lets the remaining listeners run and the depth counter be restored.
            std::fprintf(stderr, "Log listener %d threw: %s\n", slot->id, ex.what());
        } catch (...) {
            std::fprintf(stderr, "Log listener %d threw an unknown exception\n", slot->id);
        }
    }
    --dispatchDepth;
}

}  // namespace

std::string_view ToString(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

// The empty asm statements keep each entry point a real frame (no tail call into WriteImpl), so the
// ScriptOnly trim removes exactly the logger's frames.
void Log::Write(LogType type, std::string_view message, std::string_view context) {
    WriteImpl(type, message, context);
    asm volatile("");
}
void Log::Info(std::string_view message) {
    WriteImpl(LogType::Log, message, {});
    asm volatile("");
}
void Log::Warning(std::string_view message) {
    WriteImpl(LogType::Warning, message, {});
    asm volatile("");
}
void Log::Error(std::string_view message) {
    WriteImpl(LogType::Error, message, {});
    asm volatile("");
}
void Log::Assert(std::string_view message) {
    WriteImpl(LogType::Assert, message, {});
    asm volatile("");
}
void Log::Exception(std::string_view message) {
    WriteImpl(LogType::Exception, message, {});
    asm volatile("");
}

void Log::SetStackTraceLogType(LogType type, StackTraceLogType mode) {
    State().modes[Index(type)].store(mode);
}

StackTraceLogType Log::GetStackTraceLogType(LogType type) {
    return State().modes[Index(type)].load();
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    auto slot = std::make_shared<Slot>();
    slot->id = s.nextId++;
    slot->fn = std::move(listener);
    s.listeners.push_back(slot);
    return slot->id;
}

// Clears alive before erasing, because running dispatches hold copies of the list that the erase
// does not touch. An unknown id does nothing.
void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (auto it = s.listeners.begin(); it != s.listeners.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->alive.store(false);
            s.listeners.erase(it);
            return;
        }
    }
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::FILE* opened = nullptr;
    if (!path.empty()) {
        // The new file is opened before the old one is closed, so a failure leaves the current log
        // file in use.
        opened = std::fopen(path.c_str(), "a");
        if (!opened) {
            std::fprintf(stderr, "Log: cannot open log file %s\n", path.c_str());
            return false;
        }
    }
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = opened;
    return true;
}

void Log::SetEcho(bool echo) {
    State().echo.store(echo);
}
bool Log::Echo() {
    return State().echo.load();
}

}  // namespace engine
