/*
 * Checks what DevLog passes on to the platform log and to its severe hook. The fixture records
 * both, so a test can compare the full line with the separate tag and message the hook receives.
 * Errors, asserts and exceptions get through, while plain logs, warnings and unknown levels are
 * dropped. Bad formats must produce a fallback text instead of an exception. The log listener, the
 * echo setting and the hook are shared by the whole process and are put back after each test.
 */
#include "src/core/DevLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "src/util/Format.h"

namespace {

using engine::LogType;

// Holds its own copy of the text, as the listener is only handed a view of it.
struct Line {
    LogType type;
    std::string message;
};

struct Severe {
    LogType type;
    std::string tag;
    std::string message;
};

// Lives in the anonymous namespace, and that shows in the type name the exception test expects.
struct SaveFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An object to log against; its name, Ship, is what the context test looks for in the file.
class NamedObject : public engine::Object {
public:
    const engine::TypeInfo& GetType() const override {
        static const engine::TypeInfo type("NamedObject", nullptr, {});
        return type;
    }
    std::string Name() const override { return "Ship"; }
};

// Records what reaches the platform log and the severe hook.
class DevLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the errors provoked here out of the test output.
        engine::Log::SetEcho(false);
        listener = engine::Log::AddListener([this](LogType type, std::string_view message, std::string_view) {
            lines.push_back({type, std::string(message)});
        });
        // The hook captures this fixture, so TearDown has to clear it before the fixture is gone.
        DevLog::OnSevereLog = [this](LogType type, std::string_view tag, std::string_view message) {
            severe.push_back({type, std::string(tag), std::string(message)});
        };
    }
    void TearDown() override {
        DevLog::OnSevereLog = nullptr;
        engine::Log::RemoveListener(listener);
        engine::Log::SetEcho(true);
    }

    // Built from the current tag and not from a fixed text, because the tag depends on the
    // identity of the running application.
    static std::string Prefix(std::string_view category) {
        return "[" + DevLog::Tag() + "][" + std::string(category) + "]";
    }

    int listener = 0;
    std::vector<Line> lines;
    std::vector<Severe> severe;
};

TEST(DevLogTag, IsTheUpperCasedLastPartOfTheIdentifier) {
    EXPECT_EQ(DevLog::TagFromIdentifier("com.orvane.space"), "SPACE");
    EXPECT_EQ(DevLog::TagFromIdentifier("planetsiege"), "PLANETSIEGE");
    EXPECT_EQ(DevLog::TagFromIdentifier("com.Example.Planet_Siege2"), "PLANET_SIEGE2");
    // Nothing follows the last dot, so the tag is empty; without a dot, as above, the whole
    // identifier is used.
    EXPECT_EQ(DevLog::TagFromIdentifier("trailing."), "");
    EXPECT_EQ(DevLog::Tag(), DevLog::TagFromIdentifier(engine::Application::Identifier()));
}

TEST(DevLogTag, IsComputedOnce) {
    const std::string first = DevLog::Tag();
    const std::string identifier = engine::Application::Identifier();
    const std::string version = engine::Application::Version();
    // The new identity would give the tag NAME if it were computed again.
    engine::Application::SetIdentity("com.other.name", version);
    EXPECT_EQ(DevLog::Tag(), first);
    // The identity belongs to the process, so it is put back for the tests that follow.
    engine::Application::SetIdentity(identifier, version);
}

TEST_F(DevLogTest, ErrorLineCarriesTagAndCategory) {
    DevLog::LogError("Core", "x");
    // Stops the test if the line is missing, as the checks below index into the list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, LogType::Error);
    EXPECT_EQ(lines[0].message, Prefix("Core") + ": x");
    ASSERT_EQ(severe.size(), 1u);
    EXPECT_EQ(severe[0].type, LogType::Error);
    EXPECT_EQ(severe[0].tag, Prefix("Core"));
    EXPECT_EQ(severe[0].message, "x");

    DevLog::Log(LogType::Assert, "", "failed");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].type, LogType::Assert);
    // An empty category keeps its brackets, so the line starts with the tag followed by [].
    EXPECT_EQ(lines[1].message, Prefix("") + ": failed");
    EXPECT_EQ(severe[1].tag, "[" + DevLog::Tag() + "][]");
}

TEST_F(DevLogTest, LogAndWarningLevelsAreDropped) {
    NamedObject context;
    DevLog::Log("Core", "plain");
    DevLog::Log("Core", "formatted {0}", {1});
    DevLog::Log(&context, "Core", "plain");
    DevLog::Log(&context, "Core", "formatted {0}", {1});
    DevLog::LogWarning("Core", "warning");
    DevLog::LogWarning(&context, "Core", "warning");
    DevLog::Log(LogType::Warning, "Core", "warning");
    // The format asks for an item that is not there. A dropped level must not even write the
    // fallback line for it.
    DevLog::Log(LogType::Log, "Core", "bad {1}", {1});
    // Values cast from outside the known levels are ignored in the same way, on both sides of the
    // range.
    DevLog::Log(static_cast<LogType>(5), "Core", "level above the known ones");
    DevLog::Log(static_cast<LogType>(-1), "Core", "level below the known ones");
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(severe.empty());
}

TEST_F(DevLogTest, FormattedVariantsWriteTheFormattedText) {
    NamedObject context;
    DevLog::LogError("Core", "Service of type {0} could not be found!", {"Timer"});
    DevLog::Log(LogType::Error, "Save", "{0:F1}s", {2.25});
    DevLog::Log(&context, LogType::Exception, "Save", "n={0}", {3});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].message, Prefix("Core") + ": Service of type Timer could not be found!");
    // 2.25 with one decimal gives 2.3: the exact half is rounded away from zero, not to the even
    // digit.
    EXPECT_EQ(lines[1].message, Prefix("Save") + ": 2.3s");
    EXPECT_EQ(lines[2].type, LogType::Exception);
    EXPECT_EQ(lines[2].message, Prefix("Save") + ": n=3");
    EXPECT_EQ(severe.size(), 3u);
}

// The name of the context is looked for in the log file, where it follows the message in brackets.
TEST_F(DevLogTest, ContextNameReachesThePlatformLine) {
    const std::string path = ::testing::TempDir() + "devlog_context.log";
    // Removes what an earlier run may have left, since an old line would satisfy the search.
    std::remove(path.c_str());
    ASSERT_TRUE(engine::Log::SetFile(path));
    NamedObject context;
    DevLog::LogError(&context, "Core", "boom");
    engine::Log::SetFile("");
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(Prefix("Core") + ": boom (Ship)"), std::string::npos) << text.str();
    std::remove(path.c_str());
}

TEST_F(DevLogTest, BadFormatsTurnIntoFallbackLines) {
    // One argument is given, so {1} is out of range. The fallback keeps the raw format and appends
    // the reason, so the message is not lost.
    DevLog::LogError("Core", "Value {0} and {1}", {1});
    // Without a format there is no text to keep, and the line carries only the reason.
    DevLog::LogError("Core", nullptr, {1});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, Prefix("Core") + ": Value {0} and {1} (FORMAT EXCEPTION: " +
                                    std::string(FORMAT_ERROR_INDEX) + ")");
    EXPECT_EQ(lines[1].message,
              Prefix("Core") + ": (ARGUMENT NULL EXCEPTION: Value cannot be null. (Parameter 'format'))");
}

TEST(DevLogFormatSafely, ReturnsTheTextOrAFallback) {
    const FormatArg two[] = {"a", 2};
    EXPECT_EQ(DevLog::FormatSafely("{0}-{1}", {"a", 2}), "a-2");
    EXPECT_EQ(DevLog::FormatSafely("{0}-{1}", std::span<const FormatArg>(two)), "a-2");
    EXPECT_EQ(DevLog::FormatSafely("no items", {}), "no items");
    // An unclosed brace and, further down, an unknown specifier each give their own reason behind
    // the raw format.
    EXPECT_EQ(DevLog::FormatSafely("{0", {1}),
              "{0 (FORMAT EXCEPTION: " + std::string(FORMAT_ERROR_MALFORMED) + ")");
    EXPECT_EQ(DevLog::FormatSafely("{0:Z}", {1}),
              "{0:Z} (FORMAT EXCEPTION: " + std::string(FORMAT_ERROR_SPEC) + ")");
    EXPECT_EQ(DevLog::FormatSafely(nullptr, {}),
              "(ARGUMENT NULL EXCEPTION: Value cannot be null. (Parameter 'format'))");
    // A null array with a count of 2 is reported as a missing argument list and is not read.
    EXPECT_EQ(DevLog::FormatSafely("{0}", nullptr, 2),
              "{0} (ARGUMENT NULL EXCEPTION: Value cannot be null. (Parameter 'args'))");
    // Only the first of the two items is offered, which is enough for {0}.
    EXPECT_EQ(DevLog::FormatSafely("{0}", two, 1), "a");
}

TEST_F(DevLogTest, ExceptionsAlwaysReachTheLogAndTheHook) {
    try {
        try {
            throw std::logic_error("inner");
        } catch (...) {
            // Has to run inside the handler, where the current exception is attached as the nested
            // one. What it throws is a type derived from SaveFailed, yet the text is expected to
            // name SaveFailed itself.
            std::throw_with_nested(SaveFailed("outer"));
        }
    } catch (const std::exception& e) {
        DevLog::LogException("Save", e);
    }
    // The chain is written from the outside in, each part as type and message.
    const std::string text = "(anonymous namespace)::SaveFailed: outer ---> std::logic_error: inner";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, LogType::Exception);
    // The line has no tag in front, unlike other errors; the category reaches only the hook.
    EXPECT_EQ(lines[0].message, text);
    ASSERT_EQ(severe.size(), 1u);
    EXPECT_EQ(severe[0].type, LogType::Exception);
    EXPECT_EQ(severe[0].tag, Prefix("Save"));
    EXPECT_EQ(severe[0].message, text);

    // The hook is optional: without it the exception must still reach the platform log.
    DevLog::OnSevereLog = nullptr;
    DevLog::LogException("Save", std::out_of_range("index"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].message, "std::out_of_range: index");
}

}  // namespace
