/*
 * Sets up and tears down the world the game-frame tests run in, and builds a match whose parts
 * report to one shared journal. The constructor empties the journal and swaps shared settings for
 * test ones, and the destructor puts the saved values back or clears the replacements. MakeMatch
 * then creates the components, points the GameController's references at them and adds listeners
 * to its two init events. A test triggers the controller and compares the journal with
 * RestartOrder.
 */
#include "tests/game/frame/GameFrameTestSupport.h"

#include "engine/content/AssetDatabase.h"
#include "engine/platform/Application.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"

// The journal is one function-local static, so its entries outlive a test. The fixture's
// constructor has to clear it, or a test would also see the lines of the one before.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

GameFrameTest::GameFrameTest() {
    Journal().clear();
    UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
    engine::PlayerPreferences::SetShared(&preferences);
    savedFrameRate = engine::Application::TargetFrameRate();
    savedSleepTimeout = engine::Application::SleepTimeout();
    savedVersion = engine::Application::Version();
    // The in-memory manager counts the store's saves; the app's own wiring is checked in AppScenesTest.
    Core::SetSaveManagerFactory([] { return std::make_unique<MinimalSaveGameManager>(); });
    // Assets takes ownership through the unique_ptr, and core is a plain pointer to the stored
    // object.
    core = static_cast<Core*>(h.GetEngine().Assets().Add("core.json", std::make_unique<Core>()));
}

GameFrameTest::~GameFrameTest() {
    engine::Application::SetTargetFrameRate(savedFrameRate);
    engine::Application::SetSleepTimeout(savedSleepTimeout);
    engine::Application::SetIdentity(engine::Application::Identifier(), savedVersion);
    // preferences is a member and is destroyed after this body ends, so the shared pointer to it
    // has to be dropped here.
    engine::PlayerPreferences::SetShared(nullptr);
    UnbiasedTime::SetDefaultResolver(nullptr);
    Core::SetSaveManagerFactory({});
}

namespace {
// The label is written after Add returns, so a journal line made while the component is being
// added would carry an empty label.
template <class T>
T* AddNamed(engine::testing::FrameHarness& h, const std::string& label) {
    auto* component = h.Add<T>(label);
    component->label = label;
    return component;
}
}  // namespace

Match GameFrameTest::MakeMatch() {
    Match m;
    m.controller = h.Add<GameController>("GameController");
    m.ui = AddNamed<Recorded<UIController>>(h, "ui");
    m.pluginA = AddNamed<Recorded<GameBehaviour>>(h, "plugin a");
    m.pluginB = AddNamed<Recorded<GameBehaviour>>(h, "plugin b");
    m.camera = AddNamed<Recorded<CameraController>>(h, "camera");
    m.gameplay = AddNamed<Recorded<GameplayController>>(h, "gameplay");
    m.effects = AddNamed<Recorded<EffectController>>(h, "effects");
    m.enemyProjectiles = AddNamed<Recorded<ProjectilePool>>(h, "enemyProjectiles");
    m.persistedA = h.Add<JournalPersisted>("PersistedA");
    m.persistedA->key = "a";
    m.persistedB = h.Add<JournalPersisted>("PersistedB");
    m.persistedB->key = "b";
    m.input = h.Add<OrvaneInputModule>("EventSystem");
    if (!SplashScreenFade::HasInstance()) h.Add<SplashScreenFade>("Splash");
    m.splash = SplashScreenFade::Instance();
    // The counter is static, so a second match gets save_slots_2.json and no asset name repeats
    // within the run.
    static int matches = 0;
    m.saveSlots = static_cast<RecordedSaveSlots*>(h.GetEngine().Assets().Add(
        "save_slots_" + std::to_string(++matches) + ".json", std::make_unique<RecordedSaveSlots>()));

    GameController& c = *m.controller;
    c.uiController = engine::Ref<UIController>(m.ui);
    c.additionalInitializers = {engine::Ref<GameBehaviour>(m.pluginA), engine::Ref<GameBehaviour>(m.pluginB)};
    c.cameraController = engine::Ref<CameraController>(m.camera);
    c.gameplay = engine::Ref<GameplayController>(m.gameplay);
    c.effects = engine::Ref<EffectController>(m.effects);
    c.enemyProjectiles = engine::Ref<ProjectilePool>(m.enemyProjectiles);
    c.callSaveData = {engine::Ref<PersistedGameBehaviour>(m.persistedA),
                      engine::Ref<PersistedGameBehaviour>(m.persistedB)};
    c.orvaneInputModule = engine::Ref<OrvaneInputModule>(m.input);
    c.saveSlots = engine::Ref<SaveSlots>(m.saveSlots);
    c.onGameInit.Add(&c, [] { Journal().push_back("onGameInit"); });
    // The state is read when the event fires, not when the listener is added. A started controller
    // with no fade running gives "onGameInitEnd (started)".
    c.onGameInitEnd.Add(&c, [&c] {
        const SplashScreenFade* splash = SplashScreenFade::Instance();
        Journal().push_back(std::string("onGameInitEnd") + (c.IsStarted() ? " (started" : " (not started") +
                            (splash && splash->IsFading() ? ", splash fading)" : ")"));
    });
    return m;
}

const std::vector<std::string>& GameFrameTest::RestartOrder() {
    // Plain labels mean the components were initialised while their controller was not yet
    // started, and plain "saveSlots" means Initialize received a null list.
    static const std::vector<std::string> order{
        "onGameInit", "ui",       "plugin a", "plugin b",         "saveSlots",
        "camera",     "gameplay", "effects",  "enemyProjectiles", "onGameInitEnd (started, splash fading)"};
    return order;
}
