// The platform log: every message goes to the registered listeners, to stderr (unless echo is off) and,
// once SetFile is called, to a log file. Each log type has its own stack-trace mode: None captures
// nothing, ScriptOnly a backtrace without the logger's own frames, Full the whole backtrace.
// Traces are captured only when a listener or a file will receive them; stderr shows the message lines.
//
// Thread-safe. Listeners are called on the logging thread, outside the lock, so they may log, add or
// remove listeners; a listener removed during a dispatch is not called after its removal. Nested logging
// from listeners is cut off after a few levels so a listener that logs cannot recurse without end.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
enum class StackTraceLogType { None = 0, ScriptOnly = 1, Full = 2 };

// "Error", "Assert", "Warning", "Log", "Exception".
std::string_view ToString(LogType type);

class Log {
public:
    using Listener = std::function<void(LogType type, std::string_view message, std::string_view stackTrace)>;

    // context names the object the message is about; it is shown in the echo and the file, not passed to
    // listeners.
    static void Write(LogType type, std::string_view message, std::string_view context = {});
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assert(std::string_view message);
    static void Exception(std::string_view message);

    // Every type starts at ScriptOnly.
    static void SetStackTraceLogType(LogType type, StackTraceLogType mode);
    static StackTraceLogType GetStackTraceLogType(LogType type);

    // Returns an id for RemoveListener (ids are never reused).
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Also appends every line to this file (created when missing). An empty path stops file output.
    // Returns false (and reports on stderr) when the file cannot be opened.
    static bool SetFile(const std::string& path);
    // Echo to stderr; on by default.
    static void SetEcho(bool echo);
    static bool Echo();
};

}  // namespace engine
