#pragma once
// The app's own scenes in a frame harness: an in-memory preference store, trusted time offline, the
// portrait reference screen, and helpers to tap UI elements with synthetic touches.
#include <memory>
#include <string>
#include <thread>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPreferences.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiInput.h"
#include "src/game/analytics/CheckForGDPR.h"
#include "src/game/progression/LevelProgression.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "src/ui/MenuAutoplay.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempDataFolder.h"

namespace menutest {

// Everything a run of the app touches outside its scenes, set up and taken down with the test.
struct AppEnvironment {
    engine::testing::TempDataFolder data;  // the analytics outbox and the outside clients' log
    engine::PlayerPreferences preferences;
    AppEnvironment() {
        // The boot scene's consent question is answered as a headless run answers it.
        CheckForGDPR::SetScriptedAnswer(CheckForGDPR::ScriptedAnswer::Decline);
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        engine::PlayerPreferences::SetShared(&preferences);
        engine::ui::Screen::SetSize(1080, 1920);
        engine::ui::UiInput::Reset();
    }
    ~AppEnvironment() {
        engine::ui::UiInput::Reset();
        engine::ui::Screen::Reset();
        engine::PlayerPreferences::SetShared(nullptr);
        UnbiasedTime::SetDefaultResolver(nullptr);
    }
};

// A harness on the real assets with the build list read.
struct App {
    engine::testing::FrameHarness h{PS_ASSETS_DIR};
    App() { h.GetEngine().Scenes().LoadBuildList(); }
    ~App() { h.GetEngine().Quit(); }
    void Load(const std::string& scene) {
        h.GetEngine().Scenes().LoadScene(scene);
        h.Step(2);
    }
    std::string Scene() { return h.GetEngine().ActiveScene().Name(); }
    // The menus under test see a catalogue of their own, whatever the shipped worlds hold: one authored
    // world of three test levels, and the test level as every generated one. Call before a scene loads
    // the catalogue (it is loaded once and kept).
    void UseTestCatalogue() {
        auto* levels = h.GetEngine().Assets().Load<LevelProgression>("data/levels.json");
        const LevelProgression::Level test{"test_level", h.GetEngine().Scenes().BuildIndexOf("test_level")};
        LevelProgression::World world;
        world.levels = {test, test, test};
        levels->worlds = {world};
        levels->randomLevels = {test};
        levels->finalLevels = {test};
    }
    // A finger down on the element's centre in one frame and up in the next.
    void Tap(const engine::Component* element) {
        const auto at = MenuAutoplay::CentreOf(element);
        ASSERT_TRUE(at.has_value()) << "nothing to tap";
        TapAt(*at);
    }
    void TapAt(engine::Vector2 at) {
        engine::ui::UiInput::PointerDown(1, at);
        h.Step();
        engine::ui::UiInput::PointerUp(1, at);
        h.Step();
    }
    // Steps until `scene` is the active one: a background load reads its file on a worker thread, so the
    // number of frames it takes is not fixed. False when it never comes.
    bool StepUntilScene(const std::string& scene, int maxFrames = 100000) {
        for (int i = 0; i < maxFrames && Scene() != scene; ++i) {
            h.Step();
            std::this_thread::yield();
        }
        return Scene() == scene;
    }
};

}  // namespace menutest
