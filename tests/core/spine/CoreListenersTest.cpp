/*
 * Checks when listeners of Core's two static events are called, and how often. An OnInitialized
 * listener runs once: during start-up if it was added earlier, at once if the Core is already
 * running. Listeners added in the middle of start-up or of a restart are held and still called,
 * also when they come from other threads. The last test covers removal from OnShutdown. Counters
 * show how often a callback ran, and journal entries with the Core's state show when.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "src/persistence/SaveDataWrapper.h"
#include "tests/core/spine/SpineTestSupport.h"

namespace {

using ::testing::ElementsAre;

using CoreListenersTest = SpineTest;

// A save handler whose fresh state is made while Core is still initialising (the save-data step).
class HookHandler : public ISaveDataHandler {
public:
    // Runs inside CreateNewSaveData, which gives a test a point to act from within the save-data
    // step. It may be left empty.
    std::function<void()> onCreate;
    std::string SaveDataKey() const override { return "Hook"; }
    int32_t SaveDataVersion() const override { return 1; }
    bool IsDirtySaveData() const override { return false; }
    void SetIsDirtySaveData(bool) override {}
    void CreateNewSaveData() override {
        if (onCreate) onCreate();
    }
    // This handler exists for its hook alone and offers nothing to save.
    std::optional<std::string> GetSaveData() override { return std::nullopt; }
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>&) override {}
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>&) override {}
};

TEST_F(CoreListenersTest, EarlyListenerIsCalledOnceWhileInitializingLateOneAtOnceAndNotKept) {
    int early = 0;
    int late = 0;
    Core::OnInitialized.Add(owner, [&] {
        ++early;
        Journal().push_back(WithCoreState("early"));
    });
    core->Initialize();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(JournalOf("early"), std::vector<std::string>{"early (Initializing)"});

    const engine::ListenerId id = Core::OnInitialized.Add(owner, [&] { ++late; });
    EXPECT_EQ(late, 1);
    EXPECT_EQ(id, 0u) << "called at once and not stored";

    // A full restart, shutdown and second start must not call either listener again: the early one
    // was dropped after its call, and the late one was never stored.
    Core::Restart();
    core->Shutdown();
    core->Initialize();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}

TEST_F(CoreListenersTest, RemovedListenersAndListenersOfDestroyedOwnersAreNotCalled) {
    int removed = 0;
    int orphaned = 0;
    const engine::ListenerId id = Core::OnInitialized.Add(owner, [&] { ++removed; });
    engine::SceneObject* shortLived = h.Create("ShortLived");
    Core::OnInitialized.Add(shortLived, [&] { ++orphaned; });
    EXPECT_TRUE(Core::OnInitialized.Remove(id));
    // The listener is not removed by hand here; losing its owner must be enough. The destruction
    // is immediate, so the owner is gone before Initialize runs.
    engine::DestroyImmediate(shortLived);

    core->Initialize();

    EXPECT_EQ(removed, 0);
    EXPECT_EQ(orphaned, 0);
}

TEST_F(CoreListenersTest, ListenersAddedWhileCoreIsStillStartingAreCalledNotLost) {
    // One added by a listener of the listener step, one added during the save-data step, and one added by
    // a restarting service: none may be lost.
    Core::OnInitialized.Add(owner, [this] {
        Core::OnInitialized.Add(owner, [] { Journal().push_back(WithCoreState("added by a listener")); });
    });
    HookHandler handler;
    // The save-data step comes after the listener step, so this listener misses the normal round
    // of calls.
    handler.onCreate = [this] {
        Core::OnInitialized.Add(owner, [] { Journal().push_back(WithCoreState("added while loading")); });
    };
    Manager().RegisterSaveGameHandler(handler);
    core->Initialize();

    // The first runs within the same listener step, still Initializing. The second has to wait
    // until the save data is open and the state is Initialized.
    EXPECT_EQ(JournalOf("added"), (std::vector<std::string>{"added by a listener (Initializing)",
                                                            "added while loading (Initialized)"}));

    Journal().clear();
    // A service whose Restart adds a listener while the Core is in the Restarting state.
    struct RestartHook : IOrvaneService, IRestartable {
        engine::SceneObject* owner;
        explicit RestartHook(engine::SceneObject* o) : owner(o) {}
        bool IsInitialized() const override { return true; }
        void Initialize() override {}
        void Disable() override {}
        void Restart() override {
            Core::OnInitialized.Add(owner,
                                    [] { Journal().push_back(WithCoreState("added while restarting")); });
        }
    };
    core->AddService(std::make_shared<RestartHook>(owner));
    Core::Restart();
    // The listener is held back until the restart has finished, as the Initialized state shows.
    EXPECT_EQ(JournalOf("added"), std::vector<std::string>{"added while restarting (Initialized)"});
}

TEST_F(CoreListenersTest, ListenersAddedFromOtherThreadsAreEachCalledExactlyOnce) {
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 200;
    // One counter for each listener, 4 * 200 = 800 in all. The vector is never resized, so the
    // references captured by the callbacks stay valid.
    std::vector<std::atomic<int>> calls(THREADS * PER_THREAD);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            // Threads wait here so that their calls to Add overlap with Initialize as much as
            // possible.
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < PER_THREAD; ++i) {
                // Each thread owns its own range of slots: thread 2 with i = 5 uses 2 * 200 + 5 =
                // 405.
                std::atomic<int>& slot = calls[size_t(t * PER_THREAD + i)];
                Core::OnInitialized.Add(owner, [&slot] { ++slot; });
            }
        });
    }
    go = true;
    core->Initialize();
    // A late listener runs on the thread that adds it, so the counters are final only after every
    // thread has been joined.
    for (auto& thread : threads)
        thread.join();

    for (size_t i = 0; i < calls.size(); ++i)
        ASSERT_EQ(calls[i].load(), 1) << "listener " << i;
}

TEST_F(CoreListenersTest, OnShutdownListenersCanBeRemoved) {
    int calls = 0;
    const engine::ListenerId id = Core::OnShutdown.Add(owner, [&] { ++calls; });
    core->Initialize();
    EXPECT_TRUE(Core::OnShutdown.Remove(id));
    core->Shutdown();
    EXPECT_EQ(calls, 0);
}

}  // namespace
