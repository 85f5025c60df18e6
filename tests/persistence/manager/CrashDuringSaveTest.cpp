// A save killed at any moment loses nothing that was committed: a child process saves back to back through
// the real store stack (manager, encrypted store, SQLite preference file) and reports each save that
// returned true; it is killed with SIGKILL after a random number of them, and a restart must load the last
// reported save or the one that was being made, never less and never a broken store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "ManagerTestSupport.h"
#include "engine/platform/Application.h"

namespace {

namespace fs = std::filesystem;

// The handler whose text is the number of the save; always dirty.
class CountingHandler : public RecordingHandler {
public:
    CountingHandler() : RecordingHandler("Counter") { dirty = true; }
};

void ConfigureManager(SaveGameManager& m, engine::PlayerPreferences& prefs) {
    m.secure.key1 = TestKeyMaterial();
    m.secure.key2 = TEST_MASK;
    m.SetPreferences(&prefs);
}

// The child: saves 1, 2, 3, ... and writes each committed number to the pipe. Never returns.
[[noreturn]] void SaveForever(const std::string& path, int out, int startAt) {
    engine::Log::SetEcho(false);
    engine::PlayerPreferences prefs(path);
    SaveGameManager manager;
    ConfigureManager(manager, prefs);
    CountingHandler counter;
    manager.RegisterSaveGameHandler(counter);
    manager.CreateOrLoadSaveData(false);
    for (int n = startAt; n < startAt + 100000; ++n) {
        counter.text = std::to_string(n);
        if (!manager.SaveGame()) _exit(3);
        if (write(out, &n, sizeof n) != sizeof n) _exit(4);
    }
    _exit(0);
}

// What a restart loads: the counter's text, or "" when there is none; a broken store fails the test.
std::string Restart(const std::string& path) {
    LogCapture log;
    engine::PlayerPreferences prefs(path);
    EXPECT_TRUE(prefs.IsOpen());
    SaveGameManager manager;
    ConfigureManager(manager, prefs);
    CountingHandler counter;
    manager.RegisterSaveGameHandler(counter);
    manager.CreateOrLoadSaveData(false);
    EXPECT_FALSE(prefs.HasKey("_secured__corrupt")) << "the blob did not decode";
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    return counter.lastLoaded && counter.lastLoaded->data ? *counter.lastLoaded->data : "";
}

TEST(CrashDuringSaveTest, AKilledSaveNeverLosesACommittedOneNorBreaksTheStore) {
    const std::string path = engine::Application::PersistentDataPath() + "/prefs.sqlite";
    std::mt19937 random(21);
    int committed = 0;
    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(path, fds[1], committed + 1);
        }
        close(fds[1]);
        // Let it commit a few saves, then kill it wherever it is: it saves without pause, so mostly in the
        // middle of one.
        const int reports = std::uniform_int_distribution<int>(1, 4)(random);
        int last = committed;
        for (int i = 0; i < reports; ++i) {
            int n = 0;
            ssize_t got;
            do {
                got = read(fds[0], &n, sizeof n);
            } while (got < 0 && errno == EINTR);
            ASSERT_EQ(got, ssize_t(sizeof n)) << "the saving child ended early";
            last = n;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        // The child may have committed and reported more saves between the last read and the kill: the
        // newest report still in the pipe is the most a restart may find done (plus the one in flight).
        int newest = last;
        for (int n = 0; read(fds[0], &n, sizeof n) == ssize_t(sizeof n);)
            newest = n;
        close(fds[0]);

        const std::string loaded = Restart(path);
        ASSERT_FALSE(loaded.empty());
        const int restored = std::stoi(loaded);
        EXPECT_GE(restored, last) << "a committed save was lost";
        EXPECT_LE(restored, newest + 1) << "a save nobody made";
        committed = restored;
    }
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(entry.path().string().find(".broken-"), std::string::npos) << entry.path();
}

}  // namespace
