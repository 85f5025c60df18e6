/*
 * Appends each call to a text file as one JSON object per line, opening and closing the file every
 * time. The line is built before the lock is taken, so threads wait for each other only during the
 * write.
 */
#include "src/analytics/OutsideCallRecorder.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/platform/Application.h"
#include "src/core/DevLog.h"

std::string OutsideCallRecorder::FilePath() {
    return (std::filesystem::path(engine::Application::PersistentDataPath()) / FILE_NAME).string();
}

void OutsideCallRecorder::Record(const std::string& client, const std::string& call,
                                 const nlohmann::ordered_json& args) {
    static std::mutex mutex;
    nlohmann::ordered_json line;
    line["client"] = client;
    line["call"] = call;
    line["args"] = args;
    const std::string text = line.dump() + "\n";
    std::lock_guard lock(mutex);
    std::ofstream out(FilePath(), std::ios::app | std::ios::binary);
    out << text;
    // A failed open also leaves the stream in error, so it ends in this warning and the caller
    // carries on.
    if (!out) DevLog::LogWarning("Analytics", "Could not record an outside client's call in " + FilePath());
}
