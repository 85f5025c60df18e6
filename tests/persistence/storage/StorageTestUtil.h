/*
 * Collects log output so that tests can search it by substring. Severe lines come in through the
 * DevLog handler, which is replaced for the object's lifetime, and platform errors through an
 * added listener; the destructor undoes both.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "src/core/DevLog.h"

// Records the severe log lines (DevLog) and the platform's error lines while it lives.
class LogCapture {
public:
    LogCapture() {
        // Kept for the destructor but not called, so with nested captures severe lines reach just
        // the innermost one. Captures must end in reverse order for the handlers to be restored
        // correctly.
        previous = DevLog::OnSevereLog;
        // Captures this, so the object must stay where it was created.
        DevLog::OnSevereLog = [this](engine::LogType, std::string_view tag, std::string_view message) {
            lines.push_back(std::string(tag) + " " + std::string(message));
        };
        listener = engine::Log::AddListener(
            [this](engine::LogType type, std::string_view message, std::string_view) {
                if (type == engine::LogType::Error) platform.emplace_back(message);
            });
    }
    ~LogCapture() {
        DevLog::OnSevereLog = previous;
        engine::Log::RemoveListener(listener);
    }
    bool Has(std::string_view part) const {
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
    bool PlatformHas(std::string_view part) const {
        for (const auto& l : platform) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
    std::vector<std::string> platform;

private:
    DevLog::LogEvent previous;
    int listener = 0;
};
