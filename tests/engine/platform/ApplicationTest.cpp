/*
 * Checks the static Application state: identity, platform, frame rate, sleep timeout, data path,
 * URL opening and the quit request. That state is shared by the whole process, so the fixture puts
 * it back after each test and the tests can run in any order. Tests that depend on HOME,
 * XDG_DATA_HOME or PATH change them through a scoped guard and work in a temporary folder, so
 * neither the user's data folder nor the real desktop opener is used.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/Log.h"
#include "tests/engine/platform/TempDir.h"

using namespace engine;
using platformtest::TempDir;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the guard's lifetime instead of setting it.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the change, since the pointer from getenv may no longer be
        // valid after setenv or unsetenv.
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous_)
            setenv(name_.c_str(), previous_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    // Empty when the variable did not exist, which differs from existing with an empty value: the
    // destructor then unsets it.
    std::optional<std::string> previous_;
};

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    // Runs even when a test stops at a fatal assertion. The values set here are the ones
    // DefaultsAndSetters expects to find at its start.
    void TearDown() override {
        Application::SetIdentity("com.orvane.planetsiege", "1.0.0");
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        Application::SetTargetFrameRate(-1);
        Application::SetSleepTimeout(SleepTimeout::SystemSetting);
        Application::SetPersistentDataPath("");
        Application::SetUrlOpener(nullptr);
        Application::ClearOpenedUrls();
        Application::ResetQuitRequest();
        Log::SetEcho(true);
    }
};

TEST_F(ApplicationTest, DefaultsAndSetters) {
    EXPECT_EQ(Application::Identifier(), "com.orvane.planetsiege");
    EXPECT_EQ(Application::Version(), "1.0.0");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_EQ(Application::SleepTimeout(), SleepTimeout::SystemSetting);

    Application::SetIdentity("com.example.test", "2.3.4");
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetTargetFrameRate(60);
    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Application::Identifier(), "com.example.test");
    EXPECT_EQ(Application::Version(), "2.3.4");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    // The timeout is a plain number in which negative values are special: NeverSleep is -1 and
    // SystemSetting is -2.
    EXPECT_EQ(Application::SleepTimeout(), -1);
    EXPECT_EQ(SleepTimeout::SystemSetting, -2);
}

TEST_F(ApplicationTest, PersistentDataPathUsesXdgThenHomeAndIsCreated) {
    TempDir dir;
    const std::string xdg = dir.File("xdg");
    const std::string home = dir.File("home");
    // Lasts for the whole test, while each XDG_DATA_HOME guard ends with its block, so HOME is the
    // fallback throughout.
    ScopedEnv homeEnv("HOME", home.c_str());
    // The default place, not the folder every test is given; HOME and XDG point into this test's folder.
    Application::SetPersistentDataPath("");
    {
        ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
        const std::string path = Application::PersistentDataPath();
        EXPECT_EQ(path, xdg + "/com.orvane.planetsiege");
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
    {
        // A relative XDG_DATA_HOME counts as unset, so the path comes from HOME plus .local/share.
        ScopedEnv xdgEnv("XDG_DATA_HOME", "relative/is/ignored");
        EXPECT_EQ(Application::PersistentDataPath(), home + "/.local/share/com.orvane.planetsiege");
    }
    {
        ScopedEnv xdgEnv("XDG_DATA_HOME", nullptr);
        // The folder follows the current identifier, even though a path was already worked out for
        // the previous one.
        Application::SetIdentity("com.example.other", "1");
        const std::string path = Application::PersistentDataPath();
        EXPECT_EQ(path, home + "/.local/share/com.example.other");
        EXPECT_TRUE(std::filesystem::is_directory(path));

        // An override is used exactly as given, with no identifier appended, and its missing
        // parent folders are created too.
        Application::SetPersistentDataPath(dir.File("override/deep"));
        EXPECT_EQ(Application::PersistentDataPath(), dir.File("override/deep"));
        EXPECT_TRUE(std::filesystem::is_directory(dir.File("override/deep")));
        Application::SetPersistentDataPath("");
        EXPECT_EQ(Application::PersistentDataPath(), path);
    }
}

TEST_F(ApplicationTest, OpenUrlRecordsAndHandsTheExactTextToTheOpener) {
    // No opener is set yet, so this URL is only recorded; it appears in OpenedUrls but not in the
    // opener's list.
    Application::OpenURL("https://example.com/a");
    std::vector<std::string> opened;
    // The lambda refers to a local vector; TearDown removes the opener so that no later test calls
    // it.
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    const std::string tricky = "https://example.com/?q=1;rm -rf ~ && echo $(id)";
    Application::OpenURL(tricky);
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"https://example.com/a", tricky}));
    EXPECT_EQ(opened, (std::vector<std::string>{tricky}));
    Application::ClearOpenedUrls();
    EXPECT_TRUE(Application::OpenedUrls().empty());
}

TEST_F(ApplicationTest, DesktopOpenerRefusesOtherSchemesAndRunsWithoutAShell) {
    for (const char* url : {"file:///etc/passwd", "--help", "javascript:alert(1)", "ftp://x", ""})
        EXPECT_FALSE(Application::OpenWithDesktop(url)) << url;

    TempDir dir;
    {
        // PATH holds just the empty temporary folder, so the lookup finds no program and the call
        // returns false.
        ScopedEnv path("PATH", dir.Path().c_str());  // no xdg-open here
        EXPECT_FALSE(Application::OpenWithDesktop("https://example.com"));
    }
    const std::string fake = dir.File("xdg-open");
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before it is made executable and run.
    std::ofstream(fake) << "#!/bin/sh\nexit 0\n";
    chmod(fake.c_str(), 0755);
    ScopedEnv path("PATH", dir.Path().c_str());
    EXPECT_TRUE(Application::OpenWithDesktop("https://example.com/?a=1&b=$(id)"));
}

TEST_F(ApplicationTest, QuitIsARequestThatTheLoopPolls) {
    EXPECT_FALSE(Application::IsQuitRequested());
    // Quit returns to its caller and only raises a flag, which stays up until it is reset.
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ResetQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
}

}  // namespace
