#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Developer helpers for desktop builds.
class FileSystem {
public:
    // Starts the desktop file explorer on the item: "/root,<path>" for a folder, "/select,<path>" for
    // anything else, with '/' turned into '\\'. The path is handed over as one argument (no shell).
    // False when the explorer cannot be started.
    static bool OpenFileExplorer(const std::string& itemPath);
    static std::string ExplorerArgument(const std::string& itemPath);

    // Deletes every empty folder below startLocation, deepest first, and logs one report. Symbolic links
    // are never followed. Returns the number of folders deleted.
    static int SearchAndDestroyEmptyFolders(const std::filesystem::path& startLocation);
    // The recursive step: for each child folder, first its own children, then the child itself when it
    // holds nothing. Appends deleted folders (and errors, which end that level) to report.
    static int DeleteEmptyChildFolders(const std::filesystem::path& startLocation, std::string& report,
                                       int cnt);

    // Does nothing at run time.
    static void ForceResaveAssets(const std::vector<std::string>& folders) { (void)folders; }
};
