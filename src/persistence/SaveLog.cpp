/*
 * Gives the persistence code one place to log through. Messages with a category go to DevLog,
 * while the two platform methods write straight to the engine's log.
 */
#include "src/persistence/SaveLog.h"

#include <string>

#include "engine/platform/Log.h"
#include "src/core/DevLog.h"

void SaveLog::Error(std::string_view category, std::string_view message) {
    DevLog::LogError(category, message);
}

void SaveLog::Warning(std::string_view category, std::string_view message) {
    DevLog::LogWarning(category, message);
}

void SaveLog::Info(std::string_view category, std::string_view message) {
    DevLog::Log(category, message);
}

void SaveLog::Exception(std::string_view category, const std::exception& error) {
    DevLog::LogException(category, error);
}

// Takes no category, so the message must itself say where it comes from.
void SaveLog::PlatformError(std::string_view message) {
    engine::Log::Error(message);
}

void SaveLog::PlatformInfo(std::string_view message) {
    engine::Log::Info(message);
}
