#pragma once

#include "engine/core/Reflect.h"
#include "engine/platform/Log.h"

// The platform log's stack-trace mode for each log type.
struct StackTraceVerbosity {
    engine::StackTraceLogType log = engine::StackTraceLogType::ScriptOnly;
    engine::StackTraceLogType warning = engine::StackTraceLogType::ScriptOnly;
    engine::StackTraceLogType error = engine::StackTraceLogType::ScriptOnly;
    engine::StackTraceLogType assert = engine::StackTraceLogType::ScriptOnly;
    engine::StackTraceLogType exception = engine::StackTraceLogType::ScriptOnly;

    // Sets the modes on the platform log for Log, Warning, Error, Assert and Exception, in that order.
    void Apply() const {
        engine::Log::SetStackTraceLogType(engine::LogType::Log, log);
        engine::Log::SetStackTraceLogType(engine::LogType::Warning, warning);
        engine::Log::SetStackTraceLogType(engine::LogType::Error, error);
        engine::Log::SetStackTraceLogType(engine::LogType::Assert, assert);
        engine::Log::SetStackTraceLogType(engine::LogType::Exception, exception);
    }

    void Reflect(engine::Reflector& r) {
        r.Field("log", log);
        r.Field("warning", warning);
        r.Field("error", error);
        r.Field("assert", assert);
        r.Field("exception", exception);
    }
};
