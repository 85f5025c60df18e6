/*
 * Starts the desktop file explorer on an item and prunes empty directories, logging through
 * SaveLog. The explorer is spawned directly with a prebuilt argument. The pruning passes one
 * report text and one running count down the recursion, and logs the report once at the end.
 */
#include "src/persistence/FileSystem.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "src/persistence/SaveLog.h"

extern char** environ;

namespace fs = std::filesystem;

std::string FileSystem::ExplorerArgument(const std::string& itemPath) {
    std::string path = itemPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    std::error_code ec;
    // The error-code overload does not throw: an item that is missing or cannot be examined counts
    // as no folder and gets the "/select," form.
    const bool folder = fs::is_directory(itemPath, ec);
    return (folder ? "/root," : "/select,") + path;
}

bool FileSystem::OpenFileExplorer(const std::string& itemPath) {
    std::string program = "explorer.exe";
    std::string argument = ExplorerArgument(itemPath);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        SaveLog::PlatformError("Could not start the file explorer");
        return false;
    }
    // The explorer runs on its own; reap it without waiting for it.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

int FileSystem::SearchAndDestroyEmptyFolders(const fs::path& startLocation) {
    std::string report =
        "[Folders] Removed the following empty folders from " + startLocation.string() + ":\n";
    const int deleted = DeleteEmptyChildFolders(startLocation, report, 0);
    report += "Deleted " + std::to_string(deleted) + " directories";
    SaveLog::PlatformInfo(report);
    return deleted;
}

int FileSystem::DeleteEmptyChildFolders(const fs::path& startLocation, std::string& report, int cnt) {
    try {
        // The paths are gathered before anything is removed, because deleting entries during a
        // directory iteration can make it skip or repeat others.
        std::vector<fs::path> children;
        for (const auto& entry : fs::directory_iterator(startLocation)) {
            // is_directory follows links, so the separate symlink test is what keeps linked
            // folders out.
            if (entry.is_directory() && !entry.is_symlink()) children.push_back(entry.path());
        }
        for (const auto& child : children) {
            // The count is passed in and returned, so it is a running total. If a holds only an
            // empty b, b goes first (1), which leaves a empty, and a goes next (2).
            cnt = DeleteEmptyChildFolders(child, report, cnt);
            if (fs::is_empty(child)) {
                fs::remove(child);
                report += child.string() + "\n";
                ++cnt;
            }
        }
    } catch (const std::exception& e) {
        report += "An error occured within: " + startLocation.string() + "\n" + e.what() + "\n";
    }
    return cnt;
}
