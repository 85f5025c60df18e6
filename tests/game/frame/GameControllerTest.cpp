/*
 * Follows the controller of a match from its first frame to the loss of its scene: when it starts,
 * how its clock runs and what it saves. A match needs Core running before it can restart: made
 * first, it waits and restarts inside Core's Initialize; made later, it restarts in its own first
 * step. The journal records calls in order, so tests clear it before the act they measure. The
 * save manager reaches the match through the hook registered as "Game", which goes away with the
 * match's scene.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "src/core/GameTimer.h"
#include "src/core/InteractionBlocker.h"
#include "src/persistence/PreferencesController.h"
#include "tests/game/frame/GameFrameTestSupport.h"

namespace {

using engine::testing::FRAME;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using GameControllerTest = GameFrameTest;

TEST_F(GameControllerTest, FirstMatchWaitsForCoreThenSetsUpStorageAndRestartsInOrder) {
    Match m = MakeMatch();
    h.Step();

    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Application::SleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(m.input->gameController.Get(), m.controller);
    ASSERT_TRUE(m.controller->gameState.has_value());
    h.Step(5);
    EXPECT_TRUE(Journal().empty()) << "nothing before Core runs";
    EXPECT_TRUE(m.controller->IsNotRunning());
    EXPECT_EQ(m.controller->GameTime(), 0.0f);

    // No frame is stepped after this, so the whole restart has to run inside the call.
    core->Initialize();

    EXPECT_THAT(Journal(), ElementsAreArray(RestartOrder()));
    // The controller registers its hook while Core tells its listeners, before the store opens; saving is
    // switched on by the end of its restart.
    EXPECT_THAT(Manager().calls, ElementsAre("Initialize", "RegisterSaveGameHandler(Game)",
                                             "EnableSaveGame(true)", "CreateOrLoadSaveData(true)"));
    EXPECT_EQ(m.controller->saveGame, &core->save->Secure());
    EXPECT_NE(dynamic_cast<PreferencesController*>(m.controller->preferences), nullptr);
    EXPECT_NE(m.controller->preferences, m.controller->saveGame);
    EXPECT_TRUE(m.controller->IsRunning());
    EXPECT_EQ(m.saveSlots->InitializeCount(), 1);
    EXPECT_EQ(m.camera->gameController.Get(), m.controller);
}

TEST_F(GameControllerTest, LaterMatchRestartsBeforeItsFirstFrame) {
    core->Initialize();
    Match m = MakeMatch();

    // One step does both the restart and a full frame of play, hence a game time of one FRAME and
    // not zero.
    h.Step();

    EXPECT_THAT(Journal(), ElementsAreArray(RestartOrder()));
    EXPECT_FLOAT_EQ(m.controller->GameTime(), FRAME) << "its first frame already ran the match";
    EXPECT_EQ(Manager().HandlerKeys(), std::vector<std::string>{"Game"});
}

TEST_F(GameControllerTest, GameTimeRunsOnlyWhileTheMatchRunsAndTheBlockerAlwaysUpdates) {
    core->Initialize();
    Match m = MakeMatch();
    std::vector<float> reported;
    m.controller->onGameTime.Add(m.controller, [&](float t) { reported.push_back(t); });
    auto* blocker = dynamic_cast<InteractionBlocker*>(m.controller->interactionBlocker.get());
    ASSERT_NE(blocker, nullptr);
    int timeOuts = 0;
    blocker->onTimeOut.Add(m.controller, [&](InteractionBlockReason) { ++timeOuts; });

    h.Step(30);
    // The clock adds up 30 float steps, so it is compared with a small tolerance, while the last
    // reported value must agree with the clock itself.
    EXPECT_NEAR(m.controller->GameTime(), 30 * FRAME, 1e-4);
    ASSERT_EQ(reported.size(), 30u);
    EXPECT_FLOAT_EQ(reported.back(), m.controller->GameTime());
    EXPECT_EQ(m.gameplay->updates, 30);
    EXPECT_EQ(m.ui->updates, 30);
    EXPECT_FLOAT_EQ(GameTimer::GameTime(), m.controller->GameTime());

    m.controller->PauseGame();
    const float pausedAt = m.controller->GameTime();
    // A short block runs out while paused: the blocker is still updated every frame.
    blocker->Block(InteractionBlockReason::GenericButtonPress, 0.05f);
    // Ten frames are about 0.17 s, more than three times the 0.05 s block, so it must run out, and
    // only once, within them.
    h.Step(10);
    EXPECT_EQ(m.controller->GameTime(), pausedAt);
    EXPECT_EQ(reported.size(), 30u);
    EXPECT_EQ(m.gameplay->updates, 30);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(blocker->BlockReason(), InteractionBlockReason::NotBlocked);
    EXPECT_FALSE(BaseGameController::PhysicsAutoSimulation());
    EXPECT_TRUE(m.controller->IsNotRunning());

    m.controller->UnpauseGame();
    EXPECT_TRUE(BaseGameController::PhysicsAutoSimulation());
    h.Step();
    EXPECT_GT(m.controller->GameTime(), pausedAt);
}

TEST_F(GameControllerTest, StartGameCountsRunsInTheSaveStore) {
    core->Initialize();
    Match m = MakeMatch();
    h.Step();
    m.controller->PauseGame();

    m.controller->StartGame();
    m.controller->StartGame();

    // Two calls give 2, so the start that came with the first step is not counted as a run.
    EXPECT_EQ(m.controller->saveGame->GetInt("RunCounter", 0), 2);
    EXPECT_FALSE(m.controller->IsPaused());
    EXPECT_TRUE(m.controller->IsStarted());
}

TEST_F(GameControllerTest, RestartWithResetStartsTheStateOverAndRunsTheOrderAgain) {
    core->Initialize();
    Match m = MakeMatch();
    h.Step(10);
    Journal().clear();

    m.controller->Restart(false);
    EXPECT_GT(m.controller->GameTime(), 0.0f) << "the state stays";
    // Restart(false) writes to the journal too; left in place, its entries would stand before
    // those of the reset and the comparison would fail.
    Journal().clear();
    m.controller->Restart(true);

    EXPECT_EQ(m.controller->GameTime(), 0.0f);
    std::vector<std::string> again = RestartOrder();
    // The components are initialised again while the previous state is already replaced by a fresh one.
    EXPECT_THAT(Journal(), ElementsAreArray(again));
}

TEST_F(GameControllerTest, VersionKeysFollowTheFirstAndLastSavedAppVersion) {
    core->Initialize();
    Match m = MakeMatch();
    h.Step();
    engine::Application::SetIdentity(engine::Application::Identifier(), "2.0.0");
    BaseSaveController& store = *m.controller->saveGame;

    // HasLatestSaveGame writes as well as answers, so the order of these calls matters. On a fresh
    // save it says true and the first version is stored; asked again it says false and the last
    // version then reads 2.0.0; the third call finds the versions equal and says true.
    EXPECT_TRUE(m.controller->HasLatestSaveGame()) << "a fresh save";
    EXPECT_EQ(store.GetString("FirstTimeAppVersion", ""), "2.0.0");
    EXPECT_FALSE(m.controller->HasLatestSaveGame());
    EXPECT_EQ(store.GetString("LastAppVersion", ""), "2.0.0");
    EXPECT_TRUE(m.controller->HasLatestSaveGame());

    engine::Application::SetIdentity(engine::Application::Identifier(), "2.1.0");
    // The stored last version is still 2.0.0, so 2.1.0 does not match; SaveVersionInfo brings it
    // up to date and leaves the first version alone.
    EXPECT_FALSE(m.controller->HasLatestSaveGame());
    m.controller->SaveVersionInfo();
    EXPECT_TRUE(m.controller->HasLatestSaveGame());
    EXPECT_EQ(m.controller->FirstVersion(), "2.0.0") << "never changes once stored";
}

TEST_F(GameControllerTest, FirstVersionIsStoredWhenAbsent) {
    core->Initialize();
    Match m = MakeMatch();
    h.Step();
    // Reading the first version also writes it when the key is absent, so this getter changes the
    // store.
    EXPECT_EQ(m.controller->FirstVersion(), engine::Application::Version());
    EXPECT_TRUE(m.controller->saveGame->HasKey("FirstTimeAppVersion"));
}

TEST_F(GameControllerTest, EverySaveOfTheManagerWritesThePersistedComponentsAndVersion) {
    core->Initialize();
    Match m = MakeMatch();
    h.Step();
    ASSERT_TRUE(m.controller->IsStarted());
    Journal().clear();
    auto& store = static_cast<MemorySaveController&>(core->save->Secure());
    // A baseline, so that saves made while the match started do not count; only the difference is
    // checked.
    const int saves = store.SaveCount();

    EXPECT_TRUE(core->save->SaveGame());

    EXPECT_THAT(Journal(), ElementsAre("save a", "save b"));
    EXPECT_EQ(store.GetString("LastAppVersion", ""), engine::Application::Version());
    // The controller persists the store, and so does the manager after it.
    EXPECT_EQ(store.SaveCount(), saves + 2);
}

TEST_F(GameControllerTest, SaveDataDoesNothingWhileSavingIsDisabled) {
    core->Initialize();
    Match m = MakeMatch();
    h.Step();
    Journal().clear();
    core->save->SetEnableSaveGame(false);
    auto& store = static_cast<MemorySaveController&>(core->save->Secure());
    const int saves = store.SaveCount();

    // Called on the controller directly and not through the manager, so the controller itself has
    // to respect the switch: no component is saved, no version key written and the store is not
    // persisted.
    m.controller->SaveData();

    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(store.HasKey("LastAppVersion"));
    EXPECT_EQ(store.SaveCount(), saves);
}

TEST_F(GameControllerTest, PausingTheAppSavesOnlyAStartedMatch) {
    Match m = MakeMatch();
    h.Step();
    ASSERT_FALSE(m.controller->IsStarted()) << "Core is not running yet";
    h.GetEngine().SetPaused(true);
    h.GetEngine().SetPaused(false);
    EXPECT_TRUE(Journal().empty()) << "not started yet";

    core->Initialize();
    // Initialize has just run the restart, so its entries are dropped to leave only what the pause
    // saves. Coming back from the pause saves nothing.
    Journal().clear();
    h.GetEngine().SetPaused(true);
    EXPECT_THAT(Journal(), ElementsAre("save a", "save b"));
    Journal().clear();
    h.GetEngine().SetPaused(false);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(GameControllerTest, ASaveAfterTheMatchSceneIsGoneTouchesNothingOfIt) {
    core->Initialize();
    MakeMatch();
    h.Step();
    ASSERT_NE(BaseGameController::gameController.Get(), nullptr);

    h.LoadSceneText(R"({ "objects": [] })", "menu");
    // Cleared after the scene change, so an entry found below could come only from SaveGame or
    // Core's pause reaching objects that are already gone.
    Journal().clear();

    EXPECT_EQ(BaseGameController::gameController.Get(), nullptr);
    EXPECT_EQ(AbstractGameController::AbstractGC(), nullptr);
    EXPECT_EQ(GameTimer::GameTime(), 0.0f);
    EXPECT_TRUE(core->save->SaveGame());
    core->OnPause(true);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(Manager().HandlerKeys().empty()) << "the match's hook is dropped with it";

    // The next match registers its own hook.
    MakeMatch();
    h.Step();
    EXPECT_EQ(Manager().HandlerKeys(), std::vector<std::string>{"Game"});
}

TEST_F(GameControllerTest, AMatchGoneBeforeCoreStartsIsNeverInitialised) {
    MakeMatch();
    h.Step();
    // The match is still waiting for Core at this point; once its scene is replaced, Core's start
    // must not reach it.
    h.LoadSceneText(R"({ "objects": [] })", "menu");

    core->Initialize();

    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(Manager().HandlerKeys().empty());
}

TEST_F(GameControllerTest, TheGenericButtonBlockEndsAfterHalfASecondOfTrustedTime) {
    core->Initialize();
    Match m = MakeMatch();
    h.Step();
    IInteractionBlocker& blocker = *m.controller->interactionBlocker;

    m.ui->BlockInteractionGenericButton();
    EXPECT_TRUE(blocker.Blocked());
    EXPECT_EQ(blocker.BlockReason(), InteractionBlockReason::GenericButtonPress);

    // Two seconds is four times the half second of the block, so the exact frame of its release is
    // not tested.
    h.StepSeconds(2);
    EXPECT_FALSE(blocker.Blocked());
    EXPECT_EQ(blocker.BlockReason(), InteractionBlockReason::NotBlocked);

    m.ui->BlockInteractionGenericButton();
    m.ui->Unblock();
    EXPECT_FALSE(blocker.Blocked());
    // NotBlocked is what the blocker reports when nothing blocks, so it is refused as a reason to
    // block.
    EXPECT_THROW(blocker.Block(InteractionBlockReason::NotBlocked, 1), std::invalid_argument);
}

TEST_F(GameControllerTest, ComponentsReachTheControllersStoresAndFlags) {
    core->Initialize();
    Match m = MakeMatch();
    // Before the first step the component has no controller to ask, and it answers that it is not
    // running instead of failing.
    EXPECT_TRUE(m.effects->IsNotRunning()) << "no controller yet";
    h.Step();

    // These compare pointers: a component that writes to its store writes to the very one the
    // controller holds.
    EXPECT_EQ(m.effects->SaveGame(), m.controller->saveGame);
    EXPECT_EQ(m.effects->Preferences(), m.controller->preferences);
    EXPECT_EQ(m.effects->Gameplay(), m.gameplay);
    EXPECT_EQ(m.pluginA->Effects(), m.effects);
    EXPECT_TRUE(m.effects->IsRunning());
    EXPECT_EQ(m.effects->GameSettings(), nullptr) << "no settings asset in this match";
}

}  // namespace
