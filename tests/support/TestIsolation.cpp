// Every test of every binary that links the test support runs with a data folder of its own, whatever the
// caller's environment: a bare binary or plain `ctest` never touches the player's data folder. Between tests
// the process-wide stores and counters are reset, so a test passes the same when repeated in one process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPreferences.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeTempDir(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

class TestIsolation : public ::testing::EmptyTestEventListener {
public:
    // Outside any test (static set-up, global environments) data goes to a folder of the process.
    TestIsolation() : processDir(MakeTempDir("ps_tests_")) { UseFolder(processDir); }
    ~TestIsolation() override {
        std::error_code ec;
        fs::remove_all(processDir, ec);
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        testDir = MakeTempDir("ps_test_");
        UseFolder(testDir);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        UseFolder(processDir);
        std::error_code ec;
        fs::remove_all(testDir, ec);
    }

private:
    static void UseFolder(const fs::path& dir) {
        engine::Application::SetPersistentDataPath(dir.string());
        engine::PlayerPreferences::ResetShared();
        engine::PlayerPreferences::ResetFailedSaveCount();
    }

    fs::path processDir;
    fs::path testDir;
};

// Registered before main runs; gtest owns the listener from here on.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestIsolation());
    return true;
}();

}  // namespace
