/*
 * Drives the end screen and the full game loop through a loaded app. The parameterised test opens
 * the screen directly with a chosen score and stored best, then follows its timed steps up to the
 * continue button. The loop test lets an autoplay tap through the menus, forces the win and starts
 * a second app to read the progress back. In both, the AppEnvironment is created before the app
 * and outlives it, since it holds the preferences and the save that the app works with.
 */
#include <gtest/gtest.h>

#include "src/game/frame/GameController.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/player/PlayerController.h"
#include "src/game/progression/LevelProgression.h"
#include "src/ui/MainMenuUI.h"
#include "src/ui/UI_EndScreen.h"
#include "src/ui/UI_LevelElement.h"
#include "src/ui/UI_LevelScreen.h"
#include "tests/ui/MenuTestSupport.h"

namespace {

using menutest::App;
using menutest::AppEnvironment;

// Takes the first end screen found and gives null when the scene has none, so callers check the
// result before using it.
UI_EndScreen* EndScreen(App& app) {
    auto screens = app.h.GetEngine().FindObjectsOfType<UI_EndScreen>();
    return screens.empty() ? nullptr : screens[0];
}

// Reads the Text on the setter's own object, which is what the player sees; both the setter and
// that Text must exist.
std::string TextOf(const engine::Ref<SetTextCore>& setter) {
    return setter->GetGameObject().GetComponent<engine::ui::Text>()->GetText();
}

// One result and the form it must take. A negative storedBest means that no best score has been
// saved at all, which differs from a saved 0.
struct EndCase {
    bool win;
    int score;
    int storedBest;
    float boxHeight;
    bool waveShown;
    std::string button;
};

class EndScreenTest : public ::testing::TestWithParam<EndCase> {};

// The test level's end screen opened over a running match with a given score.
TEST_P(EndScreenTest, ShowsTheResultTheBestScoreAndABoxSizedToItsLines) {
    const EndCase c = GetParam();
    AppEnvironment env;
    // Written before the app exists, so the best score is in place from its start.
    if (c.storedBest >= 0) env.preferences.SetInt("Score", c.storedBest);
    App app;
    app.Load("test_level");
    UI_EndScreen* end = EndScreen(app);
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(PlayerController::i);
    PlayerController::i->score = c.score;
    end->Open(c.win);
    EXPECT_TRUE(end->IsActive());
    EXPECT_EQ(TextOf(end->scoreText), std::to_string(c.score));
    // A stored -1 counts as 0 here: score 0 with nothing stored gives 0, while 300 against a
    // stored 400 gives 400.
    const int best = std::max(c.score, std::max(c.storedBest, 0));
    EXPECT_EQ(TextOf(end->highScoreText), std::to_string(best));
    // A score of 0 with nothing stored must not create the key, although the screen still shows 0
    // as the best.
    EXPECT_EQ(env.preferences.HasKey("Score"), c.storedBest >= 0 || c.score > 0);
    if (env.preferences.HasKey("Score")) {
        EXPECT_EQ(env.preferences.GetInt("Score"), best);
    }
    EXPECT_FLOAT_EQ(end->scoreBox->Size().y, c.boxHeight);
    EXPECT_EQ(end->waveReachedText->GetGameObject().ActiveSelf(), c.waveShown);
    EXPECT_EQ(end->buttonText->GetText(), c.button);

    EXPECT_FALSE(end->winObject->ActiveSelf() || end->loseObject->ActiveSelf()) << "the banner waits";
    // The result banner appears within these 15 frames, while the button stays locked until some
    // point in the next 60. A tap before that would not continue.
    app.h.Step(15);
    EXPECT_EQ(end->winObject->ActiveSelf(), c.win);
    EXPECT_EQ(end->loseObject->ActiveSelf(), !c.win);
    EXPECT_FALSE(end->CanContinue());
    app.h.Step(60);
    ASSERT_TRUE(end->CanContinue());
    app.Tap(end->continueButton.Get());
    EXPECT_FALSE(end->IsActive());
}

// In order: a win that beats the best, a loss below it, a win that ties it, and a loss with no
// score and nothing stored.
INSTANTIATE_TEST_SUITE_P(Forms, EndScreenTest,
                         ::testing::Values(EndCase{true, 900, 400, 140, false, "To Base"},
                                           EndCase{false, 300, 400, 240, true, "Back To Main Menu"},
                                           // A score equal to the best leaves it as it was.
                                           EndCase{true, 400, 400, 140, false, "To Base"},
                                           EndCase{false, 0, -1, 240, true, "Back To Main Menu"}));

// The whole loop the way a player goes through it: the boot scene hands over to the main menu, Play
// starts the level, the match is won, the end screen's button leads back to the menu, and the progress
// is kept: a new start finds the next level.
TEST(GameLoopTest, BootMenuLevelEndScreenAndBackWithTheLevelAdvancedInTheSave) {
    // Declared outside the block so that the save survives the first app and is there for the
    // second.
    AppEnvironment env;
    {
        App app;
        app.UseTestCatalogue();
        app.h.GetEngine().Scenes().LoadScene(0);
        ASSERT_TRUE(app.StepUntilScene("main_menu"));
        ASSERT_EQ(LevelProgression::Instance()->LevelId(), 0);
        MenuAutoplay menus;
        // Taps from the autoplay until the level runs.
        auto playUntil = [&](auto done) {
            // The frame limit turns a menu that gets stuck into a failed assertion instead of an
            // endless loop; done() is asked once more for the result.
            for (int i = 0; i < 20000 && !done(); ++i) {
                const MenuAutoplay::Touch t = menus.Next(app.h.GetEngine());
                if (t.kind == MenuAutoplay::Touch::Kind::Down) engine::ui::UiInput::PointerDown(1, t.at);
                if (t.kind == MenuAutoplay::Touch::Kind::Up) engine::ui::UiInput::PointerUp(1, t.at);
                app.h.Step();
                // Gives other threads a turn, as the loop itself never sleeps.
                std::this_thread::yield();
            }
            return done();
        };
        ASSERT_TRUE(playUntil([&] { return app.Scene() == "test_level"; }));
        app.h.Step(5);
        GameController* controller = BaseGameController::gameController.Get();
        ASSERT_TRUE(controller && controller->IsRunning());
        // Ends the match by its own win path without playing it.
        controller->gameplay->OnWin();
        UI_EndScreen* end = EndScreen(app);
        ASSERT_TRUE(end && end->IsActive() && end->WasWin());
        // The same autoplay now has to press the end screen's button to get back.
        ASSERT_TRUE(playUntil([&] { return app.Scene() == "main_menu"; }));
        app.h.Step(60);
        EXPECT_EQ(LevelProgression::Instance()->LevelId(), 1);
        const UI_LevelScreen& screen = *MainMenuUI::instance->levelScreen;
        EXPECT_TRUE(screen.elements[0]->IsComplete()) << "the level just won, after its delay";
        EXPECT_TRUE(screen.elements[1]->IsInProgress());
        // At least one tap to start the level and one to leave the end screen.
        EXPECT_GE(menus.Taps(), 2);
    }
    // The first app has ended by now, so the level and the count below come from what it saved.
    App again;
    again.UseTestCatalogue();
    again.Load("main_menu");
    ASSERT_NE(LevelProgression::Instance(), nullptr);
    EXPECT_EQ(LevelProgression::Instance()->LevelId(), 1) << "the win was saved";
    EXPECT_EQ(LevelProgression::Instance()->LevelsCompleted(), 1);
}

}  // namespace
