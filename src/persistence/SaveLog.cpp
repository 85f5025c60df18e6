#include "src/persistence/SaveLog.h"

#include <cstdio>
#include <string>

// Interim sink until the developer log lands: severe lines to stderr.
namespace {
void Write(const char* level, std::string_view category, std::string_view message) {
    std::fprintf(stderr, "[%s][%.*s]: %.*s\n", level, static_cast<int>(category.size()), category.data(),
                 static_cast<int>(message.size()), message.data());
}
}  // namespace

void SaveLog::Error(std::string_view category, std::string_view message) {
    Write("E", category, message);
}
void SaveLog::Warning(std::string_view, std::string_view) {}
void SaveLog::Info(std::string_view, std::string_view) {}
void SaveLog::Exception(std::string_view category, const std::exception& error) {
    Write("X", category, error.what());
}
void SaveLog::PlatformError(std::string_view message) {
    Write("E", "", message);
}
void SaveLog::PlatformInfo(std::string_view) {}
