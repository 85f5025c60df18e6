#pragma once
// The one facade through which the framework and the game write to the platform log. Every line reads
// "[TAG][Category]: message". Only errors, failed assertions and exceptions are written; Log and Warning
// lines are dropped (their formatting still runs). Formatting never throws: a bad format turns into a
// readable line. Severe lines are also raised through OnSevereLog for crash or analytics reporters.
//
// There is no lock: the platform log accepts calls from background tasks, and the tag is computed once
// under the guarantee of a function-local static. Set OnSevereLog at start-up, before other threads log.
#include <cstddef>
#include <exception>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "src/util/FormatArg.h"

namespace engine {
class Object;
}

class DevLog {
public:
    // (level, tag text "[TAG][Category]", message)
    using LogEvent = std::function<void(engine::LogType, std::string_view tag, std::string_view message)>;

    // Called for every line that passes the level filter and for every exception.
    static LogEvent OnSevereLog;

    // The application identifier upper-cased, cut after its last '.'; computed once.
    static const std::string& Tag();
    static std::string TagFromIdentifier(std::string_view identifier);

    static void Log(engine::LogType logType, std::string_view category, std::string_view message);
    static void Log(engine::LogType logType, std::string_view category, const char* format,
                    std::initializer_list<FormatArg> args);
    static void Log(const engine::Object* context, engine::LogType logType, std::string_view category,
                    std::string_view message);
    static void Log(const engine::Object* context, engine::LogType logType, std::string_view category,
                    const char* format, std::initializer_list<FormatArg> args);

    static void Log(std::string_view category, std::string_view message);
    static void Log(std::string_view category, const char* format, std::initializer_list<FormatArg> args);
    static void Log(const engine::Object* context, std::string_view category, std::string_view message);
    static void Log(const engine::Object* context, std::string_view category, const char* format,
                    std::initializer_list<FormatArg> args);

    static void LogWarning(std::string_view category, std::string_view message);
    static void LogWarning(const engine::Object* context, std::string_view category,
                           std::string_view message);

    static void LogError(std::string_view category, std::string_view message);
    static void LogError(std::string_view category, const char* format,
                         std::initializer_list<FormatArg> args);
    static void LogError(const engine::Object* context, std::string_view category, std::string_view message);

    // Always reaches the platform log's exception channel and OnSevereLog, whatever the filter.
    static void LogException(std::string_view category, const std::exception& exception);

    // The formatted text, or on a bad format "<format> (FORMAT EXCEPTION: <message>)"; a null format gives
    // "(ARGUMENT NULL EXCEPTION: <message>)", and a null argument array with a count
    // "<format> (ARGUMENT NULL EXCEPTION: <message>)".
    static std::string FormatSafely(const char* format, std::initializer_list<FormatArg> args);
    static std::string FormatSafely(const char* format, std::span<const FormatArg> args);
    static std::string FormatSafely(const char* format, const FormatArg* args, std::size_t count);

    // "type: message", followed by " ---> type: message" for each nested exception.
    static std::string ExceptionText(const std::exception& exception);

    static bool PassesFilter(engine::LogType logType);

private:
    static std::string TagText(std::string_view category);
    static void Write(const engine::Object* context, engine::LogType logType, std::string_view category,
                      std::string_view message);
};
