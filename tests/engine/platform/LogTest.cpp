/*
 * Tests the process-wide log: writes go to registered listeners and, when a path is set, to a
 * file, with a stack trace shaped by a mode for each log type. The fixture silences the echo,
 * remembers the listeners a test adds and puts the global settings back afterwards. Most tests
 * record what a listener receives and compare it with what was written; others change the listener
 * list during a dispatch, log from inside a listener, throw from one, or write from two threads.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ManualClockSource.h"

using namespace engine;

namespace {

// Holds its own strings, because listeners receive views that need not last beyond the call.
struct Received {
    LogType type;
    std::string message;
    std::string stackTrace;
};

// Counts the last line even without a newline at its end, so "a\nb" gives 2.
int LineCount(const std::string& s) {
    return s.empty() ? 0 : static_cast<int>(std::count(s.begin(), s.end(), '\n')) + 1;
}

// Quiet, with default trace modes, and every listener added through it removed afterwards.
class LogTest : public testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override {
        // Runs first, because the listeners refer to locals of the test body that are gone by now.
        // An id that a test has already removed is removed here again, so RemoveListener has to
        // accept unknown ids.
        for (int id : ids_)
            Log::RemoveListener(id);
        for (LogType t :
             {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception})
            Log::SetStackTraceLogType(t, StackTraceLogType::ScriptOnly);
        Log::SetFile("");
        Log::SetEcho(true);
    }
    int Listen(Log::Listener l) {
        const int id = Log::AddListener(std::move(l));
        ids_.push_back(id);
        return id;
    }
    // The vector is held by reference and has to outlive the messages sent while the listener is
    // registered.
    int Record(std::vector<Received>& into) {
        return Listen([&into](LogType t, std::string_view m, std::string_view s) {
            into.push_back({t, std::string(m), std::string(s)});
        });
    }

private:
    std::vector<int> ids_;
};

TEST_F(LogTest, ListenersReceiveTypeAndMessageUntilRemoved) {
    std::vector<Received> got;
    const int id = Record(got);
    Log::Write(LogType::Warning, "low fuel", "Ship");
    Log::Info("info");
    Log::Warning("warn");
    Log::Error("err");
    Log::Assert("assert");
    Log::Exception("boom");
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].type, LogType::Warning);
    EXPECT_EQ(got[0].message, "low fuel");  // context is not part of the message
    // Entry 0 came from Write, so the five shorthand calls start at entry 1.
    const LogType expected[] = {LogType::Log, LogType::Warning, LogType::Error, LogType::Assert,
                                LogType::Exception};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(got[i + 1].type, expected[i]);

    Log::RemoveListener(id);
    Log::Info("after removal");
    EXPECT_EQ(got.size(), 6u);
    EXPECT_EQ(ToString(LogType::Exception), "Exception");
}

TEST_F(LogTest, StackTraceModesArePerTypeAndShapeTheTrace) {
    // Relies on TearDown having restored the default mode after earlier tests.
    EXPECT_EQ(Log::GetStackTraceLogType(LogType::Warning), StackTraceLogType::ScriptOnly);
    Log::SetStackTraceLogType(LogType::Warning, StackTraceLogType::None);
    Log::SetStackTraceLogType(LogType::Error, StackTraceLogType::Full);
    EXPECT_EQ(Log::GetStackTraceLogType(LogType::Warning), StackTraceLogType::None);
    EXPECT_EQ(Log::GetStackTraceLogType(LogType::Error), StackTraceLogType::Full);
    EXPECT_EQ(Log::GetStackTraceLogType(LogType::Log), StackTraceLogType::ScriptOnly);

    std::vector<Received> got;
    Record(got);
    Log::Warning("none");
    Log::Error("full");
    Log::Info("script only");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].stackTrace.empty());
    EXPECT_FALSE(got[1].stackTrace.empty());
    EXPECT_FALSE(got[2].stackTrace.empty());
    // Full keeps the logger's own frames that ScriptOnly trims.
    EXPECT_GT(LineCount(got[1].stackTrace), LineCount(got[2].stackTrace));
}

TEST_F(LogTest, ListenersMayChangeTheListDuringADispatch) {
    std::vector<std::string> calls;
    int second = 0;
    int added = 0;
    // The ids are captured by reference because second and added get their values after this
    // lambda is made.
    const int first = Listen([&](LogType, std::string_view m, std::string_view) {
        calls.push_back("first:" + std::string(m));
        if (m == "one") {
            Log::RemoveListener(second);  // removed before its turn: not called for this message
            // A listener added during a dispatch gets its first call with the next message, so
            // added:one must not appear.
            added = Listen([&](LogType, std::string_view m2, std::string_view) {
                calls.push_back("added:" + std::string(m2));
            });
        }
    });
    second = Listen(
        [&](LogType, std::string_view m, std::string_view) { calls.push_back("second:" + std::string(m)); });
    Log::Info("one");
    Log::Info("two");
    Log::RemoveListener(first);
    Log::Info("three");
    // On "one" the first listener removes the second and adds a new one; on "two" the first and
    // the new one run, in that order; after the first is removed, "three" reaches the new one
    // alone.
    const std::vector<std::string> expected = {"first:one", "first:two", "added:two", "added:three"};
    EXPECT_EQ(calls, expected);
    EXPECT_NE(added, 0);
}

TEST_F(LogTest, ListenerThatLogsIsCutOffAndAThrowingListenerDoesNotStopOthers) {
    int nested = 0;
    Listen([&](LogType, std::string_view, std::string_view) {
        ++nested;
        Log::Info("again");  // would recurse forever without the nesting limit
    });
    // Registered before the recorder, so the exception is thrown before the recorder's turn and
    // must not keep the message from it.
    Listen([](LogType, std::string_view, std::string_view) { throw std::runtime_error("listener failure"); });
    std::vector<Received> got;
    Record(got);
    Log::Info("start");
    // The bounds prove that nesting happens and that it ends, without fixing the exact limit.
    EXPECT_GT(nested, 1);
    EXPECT_LT(nested, 10);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().message, "start");  // the outermost dispatch finishes last
}

TEST_F(LogTest, FileReceivesLinesWithTimeContextAndTrace) {
    ManualClockSource clock;
    ScopedClockSource scope(clock);
    // The process id in the name keeps test runs at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("log_test_" + std::to_string(::getpid()) + ".log");
    // A leftover file could put older lines in front, and the check below expects the warning at
    // the very start.
    std::filesystem::remove(path);
    ASSERT_TRUE(Log::SetFile(path.string()));
    Log::SetStackTraceLogType(LogType::Warning, StackTraceLogType::None);
    Log::Write(LogType::Warning, "low fuel", "Ship");
    Log::Error("broken");
    Log::SetFile("");
    Log::Info("not written");

    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    // rfind with position 0 can match only at the start, so this is a prefix test. The default
    // manual clock supplies the fixed time stamp.
    EXPECT_EQ(text.rfind("2020-01-01T00:00:00.000Z [Warning] low fuel (Ship)\n", 0), 0u) << text;
    const size_t errorAt = text.find("2020-01-01T00:00:00.000Z [Error] broken\n");
    ASSERT_NE(errorAt, std::string::npos);
    // The error line is 40 characters long with its newline, so anything beyond that is text after
    // it.
    EXPECT_GT(text.size(), errorAt + 40);  // a trace follows the error line
    EXPECT_EQ(text.find("not written"), std::string::npos);
    std::filesystem::remove(path);

    EXPECT_FALSE(Log::SetFile("/nonexistent-dir/for/sure/x.log"));
}

TEST_F(LogTest, ConcurrentWritersLoseNothing) {
    // Atomic because the listener can run on either writer thread. Two threads with 200 messages
    // each must give exactly 400.
    std::atomic<int> count{0};
    Listen([&](LogType, std::string_view, std::string_view) { count.fetch_add(1); });
    Log::SetStackTraceLogType(LogType::Log, StackTraceLogType::None);
    auto writer = [] {
        for (int i = 0; i < 200; ++i)
            Log::Info("tick");
    };
    std::thread a(writer), b(writer);
    a.join();
    b.join();
    EXPECT_EQ(count.load(), 400);
}

}  // namespace
