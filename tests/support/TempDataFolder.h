#pragma once
// A fresh, private folder for the application's data while alive (Application::PersistentDataPath), so a
// test never sees or leaves files in the caller's data folder; removed afterwards.
#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // The lines of the outside clients' call log (analytics-calls.jsonl) that name `client` (all when empty).
    std::vector<std::string> RecordedCalls(const std::string& client = "") const;

private:
    std::filesystem::path path;
};

}  // namespace engine::testing
