/*
 * Checks the life of a Core from Initialize through Restart, pause and update to Shutdown, mostly
 * by the exact order of journal entries. Many entries carry the Core's state at the moment they
 * were written, so the tests fix both the order of the steps and the state in which each one runs.
 * The fixture supplies a Core with a journaling save manager; services are added before
 * Initialize, which picks them up. The CoreAssetTest cases build their own harness instead and
 * load a Core from JSON, to check the app's real asset and the error for an unknown key.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/content/ContentError.h"
#include "src/analytics/AnalyticsServiceCreator.h"
#include "src/analytics/FacebookService.h"
#include "src/analytics/UserConsentService.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/CoreSaveUpgrade_4_0_0.h"
#include "src/persistence/SaveGameManager.h"
#include "tests/core/spine/SpineTestSupport.h"

namespace {

using engine::LogType;
using ::testing::ElementsAre;

using CoreLifecycleTest = SpineTest;

TEST_F(CoreLifecycleTest, InitializeRunsServicesListenersThenSaveDataInOrder) {
    AddService<PlainService>("a");
    // An ordinary creator sits between the two services, to show that creators of both kinds run
    // in list order.
    core->serviceCreators.emplace_back(static_cast<ServiceCreator*>(
        h.GetEngine().Assets().Add("services/object.json", std::make_unique<PlainObjectCreator>())));
    AddService<TickingService>("b");
    auto* listener = static_cast<JournalListener*>(
        h.GetEngine().Assets().Add("listeners/first.json", std::make_unique<JournalListener>()));
    core->onInitialize.emplace_back(listener);
    // The callback is registered before Initialize, so it is stored and called during start-up
    // instead of at once.
    Core::OnInitialized.Add(owner, [] { Journal().push_back(WithCoreState("OnInitialized")); });

    core->Initialize();

    // Listener assets run before code listeners, and both run before the save data is opened. A
    // listener therefore cannot rely on loaded save data.
    EXPECT_THAT(Journal(), ElementsAre("save.Initialize", "init a (Initializing)", "init plain object",
                                       "init b (Initializing)", "listener told (Initializing)",
                                       "OnInitialized (Initializing)", "save.CreateOrLoadSaveData true"));
    EXPECT_EQ(core->State(), InitializationState::Initialized);
    EXPECT_EQ(Core::Instance(), core);
    EXPECT_TRUE(core->unbiasedTime) << "the trusted-time service is taken";
    ASSERT_NE(core->services, nullptr);
    EXPECT_EQ(core->services->Services().size(), 3u);
    // The ticking service b is the single entry; the plain one has no per-frame update.
    EXPECT_EQ(core->services->UpdatableServices().size(), 1u);
}

TEST_F(CoreLifecycleTest, SecondInitializeOfTheSameAssetChangesNothing) {
    AddService<PlainService>("a");
    core->Initialize();
    Journal().clear();
    // The address is kept to show that the second call leaves the service locator in place and
    // does not build a new one.
    auto* locator = core->services.get();

    core->Initialize();

    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(core->services.get(), locator);
    EXPECT_EQ(core->State(), InitializationState::Initialized);
}

TEST_F(CoreLifecycleTest, AnotherCoreWhileOneRunsIsRefusedWithAnError) {
    core->Initialize();
    Core* other = MakeCore("other_core.json");
    Journal().clear();

    other->Initialize();

    EXPECT_TRUE(log.Contains(LogType::Error, "[Core]: A different Core already exists! This is crazy!"));
    EXPECT_EQ(Core::Instance(), core);
    // The refused Core must stay untouched, so that it could still be started once the running one
    // has shut down.
    EXPECT_EQ(other->State(), InitializationState::NotInitialized);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(CoreLifecycleTest, AppliesTheStackTraceRecordOfThePlatform) {
    struct Case {
        engine::RuntimePlatform platform;
        engine::StackTraceLogType expected;
    };
    // Each record gets its own mode for exceptions; the others stay at the default.
    core->editorStackTraceVerbosity.exception = engine::StackTraceLogType::None;
    core->androidStackTraceVerbosity.exception = engine::StackTraceLogType::Full;
    core->iosStackTraceVerbosity.exception = engine::StackTraceLogType::ScriptOnly;
    core->iosStackTraceVerbosity.log = engine::StackTraceLogType::None;
    // The Linux player has no record of its own here and takes the editor's, hence None.
    for (const Case& c :
         {Case{engine::RuntimePlatform::LinuxPlayer, engine::StackTraceLogType::None},
          Case{engine::RuntimePlatform::Android, engine::StackTraceLogType::Full},
          Case{engine::RuntimePlatform::IPhonePlayer, engine::StackTraceLogType::ScriptOnly}}) {
        engine::Application::SetPlatform(c.platform);
        core->Initialize();
        EXPECT_EQ(engine::Log::GetStackTraceLogType(LogType::Exception), c.expected) << int(c.platform);
        // Only the iOS record changes the mode for plain logs, so the other two platforms must
        // still show ScriptOnly.
        EXPECT_EQ(engine::Log::GetStackTraceLogType(LogType::Log),
                  c.platform == engine::RuntimePlatform::IPhonePlayer
                      ? engine::StackTraceLogType::None
                      : engine::StackTraceLogType::ScriptOnly);
        // Without this the next Initialize would be ignored, because the Core would still be
        // running, and the next platform's record would not be applied.
        core->Shutdown();
    }
}

TEST_F(CoreLifecycleTest, AFailingServiceIsWrappedWithItsTypeAndStopsInitialisation) {
    AddService<PlainService>("a");
    // The failing service stands between two good ones, to show what happens to services on either
    // side of it.
    AddService<FailingService>("broken");
    AddService<PlainService>("c");
    Core::OnInitialized.Add(owner, [] { Journal().push_back("OnInitialized"); });

    try {
        core->Initialize();
        FAIL() << "expected the service failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Core Service failed to initialize: FailingService");
        try {
            // Throws the inner exception if there is one. With nothing nested it simply returns,
            // and the next line fails the test.
            std::rethrow_if_nested(e);
            FAIL() << "the service's exception must be kept inside";
        } catch (const std::out_of_range& inner) {
            EXPECT_STREQ(inner.what(), "boom");
        }
    }
    // Start-up ends at the failure: c gets no Initialize, the listener is not told and no save
    // data is opened.
    EXPECT_THAT(Journal(), ElementsAre("save.Initialize", "init a (Initializing)", "init broken"));
    EXPECT_EQ(core->State(), InitializationState::Initializing);

    // Shutting the half-started Core down is still safe.
    Journal().clear();
    core->Shutdown();
    // Service c is disabled too, although its Initialize never ran. A service's Disable must not
    // depend on a completed Initialize.
    EXPECT_THAT(Journal(), ElementsAre("disable a (ShuttingDown)", "disable broken (ShuttingDown)",
                                       "disable c (ShuttingDown)", "save.OnShutdown (ShuttingDown)"));
    EXPECT_EQ(Core::Instance(), nullptr);
}

TEST_F(CoreLifecycleTest, RestartRestartsServicesAndReloadsWithSavingOffMeanwhile) {
    AddService<TickingService>("a");
    AddService<PlainService>("b");
    AddService<TickingService>("c");
    core->Initialize();
    Journal().clear();

    Core::Restart();

    // Saving goes off before the first service restarts and comes back on after the reload, so
    // nothing can be saved from half-restarted services. Service b cannot restart and leaves no
    // entry. Saving is switched off while the state is still Initialized, and on again before the
    // state returns to it.
    EXPECT_THAT(Journal(), ElementsAre("save.EnableSaveGame false (Initialized)", "restart a (Restarting)",
                                       "restart c (Restarting)", "save.Reload (Restarting)",
                                       "save.EnableSaveGame true (Restarting)"));
    EXPECT_EQ(core->State(), InitializationState::Initialized);
    EXPECT_TRUE(core->save->EnableSaveGame());
}

TEST_F(CoreLifecycleTest, RestartWithoutRestartableServicesLeavesSavingOnAndCoreRunning) {
    AddService<PlainService>("a");
    core->Initialize();

    // With no service to restart, the call must not leave saving disabled or the state stuck at
    // Restarting.
    Core::Restart();

    EXPECT_EQ(core->State(), InitializationState::Initialized);
    EXPECT_TRUE(core->save->EnableSaveGame());
}

TEST_F(CoreLifecycleTest, ShutdownDisablesServicesClosesTheStoreAndTellsListenersEveryTime) {
    AddService<PlainService>("a");
    AddService<TickingService>("b");
    int shutdowns = 0;
    Core::OnShutdown.Add(owner, [&] {
        Journal().push_back(WithCoreState("OnShutdown"));
        ++shutdowns;
    });
    core->Initialize();
    Journal().clear();

    core->Shutdown();

    // Services are disabled while the store is still open, and listeners hear of it last, when
    // both are done.
    EXPECT_THAT(Journal(), ElementsAre("disable a (ShuttingDown)", "disable b (ShuttingDown)",
                                       "save.OnShutdown (ShuttingDown)", "OnShutdown (ShuttingDown)"));
    EXPECT_EQ(core->State(), InitializationState::ShutDown);
    EXPECT_EQ(Core::Instance(), nullptr);
    // Asking for a service while no Core is running gives null and writes the error checked on the
    // next line.
    EXPECT_EQ(Core::GetService<PlainService>(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "[Core]: Core instance could not be found!"));

    // A shut-down Core starts again, and the shutdown listener stays registered.
    Journal().clear();
    core->Initialize();
    EXPECT_EQ(core->State(), InitializationState::Initialized);
    EXPECT_EQ(JournalOf("init "),
              (std::vector<std::string>{"init a (Initializing)", "init b (Initializing)"}));
    core->Shutdown();
    // One call for each shutdown. This differs from OnInitialized, whose listeners are called once
    // and then dropped.
    EXPECT_EQ(shutdowns, 2);
}

TEST_F(CoreLifecycleTest, CallsOnACoreThatIsNotRunningDoNothing) {
    AddService<TickingService>("a");

    Core::Restart();   // no Core at all
    core->Shutdown();  // never initialised
    core->OnUpdate();
    core->OnPause(true);  // nothing to save into yet
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(core->State(), InitializationState::NotInitialized);

    // The same calls are now made on a Core that has run and shut down. The state must stay
    // ShutDown, and OnQuit must not try to save.
    core->Initialize();
    core->Shutdown();
    Journal().clear();

    Core::Restart();
    core->Shutdown();
    core->OnUpdate();
    core->OnQuit();
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(core->State(), InitializationState::ShutDown);
}

TEST_F(CoreLifecycleTest, OnUpdateUpdatesServicesBeforeTheAutoSaveCheck) {
    AddService<TickingService>("a");
    AddService<PlainService>("b");
    AddService<TickingService>("c");
    core->Initialize();
    Journal().clear();

    core->OnUpdate();

    // Services update in list order and b, which has no update, is skipped. The auto-save check
    // comes last, so it can pick up what the updates changed in the same frame.
    EXPECT_THAT(Journal(), ElementsAre("update a", "update c", "save.HandleAutoSave"));
}

TEST_F(CoreLifecycleTest, PauseSavesOnlyWhenPausing) {
    core->Initialize();
    Journal().clear();

    core->OnPause(false);
    EXPECT_TRUE(Journal().empty());
    core->OnPause(true);
    EXPECT_THAT(Journal(), ElementsAre("save.SaveGame"));
}

TEST_F(CoreLifecycleTest, QuitSavesThenShutsDownEvenWhenTheSaveFails) {
    AddService<PlainService>("a");
    core->Initialize();
    // The save manager writes its journal entry and then throws, so the attempt is visible even
    // though it fails.
    Manager().throwOnSave = true;
    Journal().clear();

    core->OnQuit();

    // The exception is caught and logged inside OnQuit. If it escaped, the services would not be
    // disabled and the store would not be closed.
    EXPECT_THAT(Journal(),
                ElementsAre("save.SaveGame", "disable a (ShuttingDown)", "save.OnShutdown (ShuttingDown)"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "disk full"));
    EXPECT_EQ(core->State(), InitializationState::ShutDown);
}

TEST_F(CoreLifecycleTest, ClearSaveAndQuitChangesNothing) {
    core->Initialize();
    Journal().clear();

    core->ClearSaveAndQuit();

    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(core->State(), InitializationState::Initialized);
    EXPECT_TRUE(core->save->EnableSaveGame());
}

TEST_F(CoreLifecycleTest, TheTrustedTimeIsReadFromTheTimeServiceAndFallsBackToTheDeviceClock) {
    // Before Initialize there is no time service to ask, so confidence is low.
    EXPECT_FALSE(core->TimeConfidenceHigh());
    EXPECT_EQ(core->CurrentTimeUtc(), engine::DateTime::UtcNow()) << "no time service yet: the device clock";

    core->Initialize();
    UnbiasedTime* time = core->unbiasedTime.Get();
    ASSERT_NE(time, nullptr);
    // A fixed date set by hand, so that a match shows the value came from the service and not from
    // the device clock.
    const engine::DateTime trusted(2030, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Utc);
    time->SetUtcNow(trusted);
    time->SetConfidenceIsHigh(true);
    EXPECT_EQ(core->CurrentTime(), trusted);
    EXPECT_EQ(core->CurrentTimeUtc(), trusted);
    // Compared with the service's own Now() and not with a constant, so the result does not depend
    // on the machine's time zone.
    EXPECT_EQ(core->CurrentTimeLocal(), time->Now());
    EXPECT_TRUE(core->TimeConfidenceHigh());
}

// Outside the fixture: one engine at a time.
TEST(CoreAssetTest, TheAppsRootAssetLoadsWithItsSaveManagerValues) {
    // Runs on the app's real asset directory, so a change to the shipped core.json can break this
    // test.
    engine::testing::FrameHarness app(PS_ASSETS_DIR);
    Core* loaded = app.GetEngine().Assets().Load<Core>("core.json");
    ASSERT_NE(loaded, nullptr);
    // The consent service first: analytics and Facebook follow its answers from their start.
    ASSERT_EQ(loaded->serviceCreators.size(), 3u);
    EXPECT_NE(dynamic_cast<UserConsentServiceCreator*>(loaded->serviceCreators[0].Get()), nullptr);
    EXPECT_NE(dynamic_cast<AnalyticsServiceCreator*>(loaded->serviceCreators[1].Get()), nullptr);
    EXPECT_NE(dynamic_cast<FacebookService*>(loaded->serviceCreators[2].Get()), nullptr);
    ASSERT_EQ(loaded->onInitialize.size(), 1u);
    EXPECT_NE(dynamic_cast<CoreSaveUpgrade_4_0_0*>(loaded->onInitialize[0].Get()), nullptr);
    EXPECT_EQ(loaded->trustedTime.ntpServer, "pool.ntp.org");
    EXPECT_FLOAT_EQ(loaded->save->AutoSaveInterval(), 120.0f);
    // The cast gives null when the asset configures another kind of save manager, so it is checked
    // before the key and flag checks use it.
    auto* manager = dynamic_cast<SaveGameManager*>(loaded->save.get());
    ASSERT_NE(manager, nullptr);
    // The project's key material is set in the asset and opens a cipher.
    EXPECT_TRUE(manager->secure.AreKeysSet());
    AESEncryption keystore;
    EXPECT_TRUE(keystore.LoadData(manager->secure.key1, manager->secure.key2));
    EXPECT_TRUE(manager->secure.encrypted);
    EXPECT_TRUE(manager->secure.compressed);
}

TEST_F(CoreLifecycleTest, TheAssetsTrustedTimeSettingsReachTheServiceItCreates) {
    // All three values differ from what a service would plausibly start with and are set before
    // Initialize, because the time service receives them when it is created.
    core->trustedTime.ntpServer = "time.example.test";
    core->trustedTime.ntpPort = 1123;
    core->trustedTime.intervalTicks = 42 * TrustedClock::TICKS_PER_SECOND;
    core->Initialize();
    UnbiasedTime* time = core->unbiasedTime.Get();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetClock().settings.ntpServer, "time.example.test");
    EXPECT_EQ(time->GetClock().settings.port, 1123);
    // The asset counts in ticks and the service reports seconds: 42 * TICKS_PER_SECOND comes back
    // as 42.
    EXPECT_EQ(time->RefreshInterval(), 42);
    // Offline: the device clock at once, with low confidence.
    EXPECT_FALSE(core->TimeConfidenceHigh());
}

TEST(CoreAssetTest, AMisspeltSaveManagerValueIsAContentError) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("spine_core_asset_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the harness reads the file.
    std::ofstream(dir / "core.json") << R"({ "type": "Core", "save": { "autosaveInterval": 5 } })";
    {
        // The harness lives in an inner block so that it is gone before the directory is removed.
        engine::testing::FrameHarness app(dir.string());
        try {
            app.GetEngine().Assets().Load<Core>("core.json");
            ADD_FAILURE() << "expected a content error";
        } catch (const engine::ContentError& e) {
            // The message must give the full path of the key, owner and field, so that the mistake
            // can be found in the asset.
            EXPECT_NE(std::string(e.what()).find("save.autosaveInterval"), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
