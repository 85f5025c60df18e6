/*
 * Creates a temporary folder, points the application's persistent data path at it, and on
 * destruction sets that path to an empty string and deletes the folder.
 */
#include "tests/support/TempDataFolder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "engine/platform/Application.h"

namespace engine::testing {

TempDataFolder::TempDataFolder() {
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "ps-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
    Application::SetPersistentDataPath(path.string());
}

TempDataFolder::~TempDataFolder() {
    Application::SetPersistentDataPath("");
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::vector<std::string> TempDataFolder::RecordedCalls(const std::string& client) const {
    std::vector<std::string> lines;
    // A log that does not exist gives an empty list. The client filter matches the text exactly,
    // with no space after the colon.
    std::ifstream in(path / "analytics-calls.jsonl");
    for (std::string line; std::getline(in, line);)
        if (client.empty() || line.find("\"client\":\"" + client + "\"") != std::string::npos)
            lines.push_back(line);
    return lines;
}

}  // namespace engine::testing
