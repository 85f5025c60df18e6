/*
 * Covers two steps of getting saved state into the game: registering the progression assets with
 * the save manager, and a behaviour that keeps its own state under a key. In the first part a
 * bootstrap component waits in the scene until the Core is initialised, then registers the four
 * assets in a fixed order, and the manager's recorded calls are the evidence. In the second part a
 * small behaviour writes to a store in memory, where a dirty flag decides whether a save touches
 * the store.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "src/core/Core.h"
#include "src/core/MemorySaveController.h"
#include "src/core/MinimalSaveGameManager.h"
#include "src/game/frame/PersistedGameBehaviourOf.h"
#include "src/game/progression/InitializeSaveData.h"
#include "src/game/progression/LevelProgression.h"
#include "src/game/progression/PlayerSkinsController.h"
#include "src/game/progression/UnlockableController.h"
#include "src/game/progression/UpgradeController.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using progressiontest::MakeAsset;
using ::testing::ElementsAre;

// A Core over the in-memory manager, which records every registration, and the four progression assets.
class SaveBootstrapTest : public ::testing::Test {
protected:
    SaveBootstrapTest() {
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        upgrades = MakeAsset<UpgradeController>(h, "upgrades.json");
        levels = MakeAsset<LevelProgression>(h, "levels.json");
        unlocks = MakeAsset<UnlockableController>(h, "unlockables.json");
        skins = MakeAsset<PlayerSkinsController>(h, "skins.json");
    }
    // The body runs before the members are destroyed, so the Core shuts down while the harness and
    // its assets still exist. The factory and the resolver are process-wide and must not leak into
    // the next test.
    ~SaveBootstrapTest() override {
        if (Core* running = Core::Instance()) running->Shutdown();
        Core::SetSaveManagerFactory({});
        UnbiasedTime::SetDefaultResolver(nullptr);
    }
    Core* MakeCore() {
        // The factory is set before the Core is created, so that the Core's manager is the
        // recording one that Registrations casts to.
        Core::SetSaveManagerFactory([] { return std::make_unique<MinimalSaveGameManager>(); });
        return static_cast<Core*>(h.GetEngine().Assets().Add("core.json", std::make_unique<Core>()));
    }
    // Keeps just the registration calls, in the order they were made. The cast is valid only for a
    // Core from MakeCore, and the manager must already exist, since the test also calls this
    // before Initialize.
    std::vector<std::string> Registrations(Core& core) const {
        std::vector<std::string> out;
        for (const std::string& call : static_cast<MinimalSaveGameManager&>(*core.save).calls)
            if (call.starts_with("RegisterSaveGameHandler")) out.push_back(call);
        return out;
    }
    InitializeSaveData* AddBootstrap() {
        auto* b = h.Add<InitializeSaveData>("SaveData");
        b->upgradeController = upgrades;
        b->levelProgression = levels;
        b->unlockableController = unlocks;
        b->playerSkinsController = skins;
        return b;
    }

    engine::testing::FrameHarness h;
    engine::testing::LogCapture log;
    UpgradeController* upgrades = nullptr;
    LevelProgression* levels = nullptr;
    UnlockableController* unlocks = nullptr;
    PlayerSkinsController* skins = nullptr;
};

TEST_F(SaveBootstrapTest, BeforeTheFrameworkRunsTheAssetsRegisterOnceItDoesInTheirOrder) {
    // Without a Core at all, and with one that is not yet initialised.
    for (bool coreFirst : {false, true}) {
        SCOPED_TRACE(coreFirst ? "Core exists" : "no Core yet");
        // The second pass starts from the beginning: the Core of the first is shut down and the
        // assets are enabled again, which drops the state they were handed.
        if (Core* running = Core::Instance()) running->Shutdown();
        for (auto* handler : std::initializer_list<engine::DataAsset*>{upgrades, levels, unlocks, skins})
            handler->OnEnable();
        Core* core = coreFirst ? MakeCore() : nullptr;
        AddBootstrap();
        // The frames pass without an initialised Core, so the bootstrap has to keep waiting
        // instead of trying once and giving up.
        h.Step(3);
        if (!core) core = MakeCore();
        EXPECT_TRUE(Registrations(*core).empty());
        core->Initialize();
        h.Step(2);
        EXPECT_THAT(
            Registrations(*core),
            ElementsAre("RegisterSaveGameHandler(Upgrade)", "RegisterSaveGameHandler(LevelProgression)",
                        "RegisterSaveGameHandler(Unlockables)", "RegisterSaveGameHandler(PlayerSkins)"));
        EXPECT_NE(levels->State(), nullptr) << "handed its data when registered";

        // The next scene's copy finds them registered.
        h.LoadSceneText(R"({ "objects": [] })", "next");
        AddBootstrap();
        h.Step(2);
        // Still the four calls from before: a second bootstrap must not register the same assets
        // again.
        EXPECT_EQ(Registrations(*core).size(), 4u);
    }
}

TEST_F(SaveBootstrapTest, AComponentGoneBeforeTheFrameworkRunsRegistersNothing) {
    InitializeSaveData* b = AddBootstrap();
    h.Step();
    // The bootstrap has already run for a frame and is waiting when its object goes, so the wait
    // has to end with it.
    engine::DestroyImmediate(&b->GetGameObject());
    Core* core = MakeCore();
    core->Initialize();
    h.Step(2);
    EXPECT_TRUE(Registrations(*core).empty());
}

// The smallest state that can be persisted: a root name, and a visitor method that names each
// field.
struct Note {
    static constexpr std::string_view XML_ROOT = "Note";
    std::string text;
    int32_t count = 0;
    void VisitXml(auto& v) {
        v.Element("text", text);
        v.Element("count", count);
    }
};

class NoteBehaviour : public PersistedGameBehaviourOf<Note> {
public:
    MemorySaveController* store = nullptr;
    std::string PersistedFieldName() const override { return "Note"; }
    void TestSaveLoad() override {}
    BaseSaveController* SaveGame() const override { return store; }
    // Counts the writes on top of the current state. After a failed load the fresh state has count
    // 0, so the first write stores 1, and without a state it starts at 1 as well.
    void Write(std::string text) { SetState(Note{std::move(text), State() ? State()->count + 1 : 1}); }
};

TEST(PersistedGameBehaviourTest, AnEmptyKeyGivesAFreshStateThatTheNextSaveWritesOnce) {
    engine::testing::FrameHarness h;
    MemorySaveController store;
    auto* b = h.Add<NoteBehaviour>("Note");
    b->store = &store;

    // False means nothing was stored, yet a default state now exists. It is dirty, so the next
    // save creates the key.
    EXPECT_FALSE(b->LoadData());
    ASSERT_NE(b->State(), nullptr);
    EXPECT_TRUE(b->IsDirty());
    b->SaveData();
    EXPECT_TRUE(store.HasKey("Note"));
    EXPECT_FALSE(b->IsDirty());
    const std::string written = store.GetString("Note", "");
    // A marker that a needless save would overwrite. The real text is kept in written and put back
    // afterwards.
    store.SetString("Note", "untouched");
    b->SaveData();
    EXPECT_EQ(store.GetString("Note", ""), "untouched") << "a clean state is not written";

    store.SetString("Note", written);
    b->Write("hello");
    b->SaveData();
    // A second behaviour on the same store shows that the text and the count come from the store
    // and not from memory.
    auto* again = h.Add<NoteBehaviour>("Again");
    again->store = &store;
    EXPECT_TRUE(again->LoadData());
    EXPECT_FALSE(again->IsDirty());
    EXPECT_EQ(again->State()->text, "hello");
    EXPECT_EQ(again->State()->count, 1);
}

}  // namespace
