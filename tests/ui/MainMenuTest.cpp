/*
 * Runs the real main_menu scene on a small test catalogue and drives it with synthetic taps and
 * counted frames. Each test calls Open with a wallet, which fills the preference store, loads the
 * scene and waits for the upgrade menu. The tests then press the play button, call the level
 * screen or the message panel directly, or let MenuAutoplay choose the touches. Progress is read
 * through the LevelProgression and PlayerSkinsController instances that the menu itself uses, so
 * changes made there must come before the press or the UpdateElements call that should show them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/progression/LevelProgression.h"
#include "src/game/progression/PlayerSkinsController.h"
#include "src/game/progression/Upgrade.h"
#include "src/ui/MainMenuUI.h"
#include "src/ui/UI_ErrorPanel.h"
#include "src/ui/UI_LevelElement.h"
#include "src/ui/UI_LevelScreen.h"
#include "src/ui/UI_PlayerSkins.h"
#include "src/ui/UpgradeMenu.h"
#include "src/ui/UpgradeUI.h"
#include "tests/ui/MenuTestSupport.h"

namespace {

using menutest::App;
using menutest::AppEnvironment;

class MainMenuTest : public ::testing::Test {
protected:
    // Declared before app, so it is built first and destroyed last: App's destructor quits the
    // engine while the shared preferences and the temporary data folder still exist.
    AppEnvironment env;
    std::unique_ptr<App> app;

    // The order matters: the wallet is stored before the App exists, and the catalogue is replaced
    // before Load because it is loaded once and kept. A fatal assertion in here ends only Open,
    // not the test that called it.
    void Open(int wallet) {
        env.preferences.SetInt("Currency", wallet);
        app = std::make_unique<App>();
        app->UseTestCatalogue();
        app->Load("main_menu");
        ASSERT_EQ(app->Scene(), "main_menu");
        ASSERT_TRUE(MainMenuUI::instance);
        ASSERT_NE(LevelProgression::Instance(), nullptr);
        ASSERT_NE(LevelProgression::Instance()->State(), nullptr) << "the progress is loaded in the menu";
        // The menu takes its taps once the upgrade menu has started (its raycaster is off until then).
        ASSERT_TRUE(UpgradeMenu::instance);
        // Steps at most 600 frames, so a menu that never finishes starting fails the assertion
        // below instead of hanging the run.
        for (int i = 0; i < 600 && UpgradeMenu::instance->IsStarting(); ++i)
            app->h.Step();
        ASSERT_FALSE(UpgradeMenu::instance->IsStarting());
    }
    MainMenuUI& Menu() { return *MainMenuUI::instance; }
    UI_ErrorPanel& Panel() { return *Menu().errorPanel; }
    // The player closes the message panel and waits for it to go.
    void ClosePanel() {
        app->TapAt({40, 40});  // the blocker, clear of the box
        // TapAt has already run two frames; these 30 more let the closing animation finish,
        // because the panel counts as open until it ends.
        app->h.Step(30);
        ASSERT_FALSE(Panel().IsOpen());
    }
};

// The same button gives two results in a row: with 500 coins the first press only opens the
// warning, and after the panel is closed the second one starts loading. The scene changes some
// frames later, hence StepUntilScene.
TEST_F(MainMenuTest, WithCoinsForAnUpgradeTheFirstPressRemindsAndTheSecondLoadsTheLevel) {
    Open(500);
    EXPECT_EQ(Menu().playText->GetText(), "Play");
    app->Tap(Menu().startButton.Get());
    app->h.Step(30);
    EXPECT_TRUE(Panel().IsOpen());
    EXPECT_EQ(Panel().Title(), "WARNING");
    EXPECT_FALSE(Menu().IsLoading());
    ClosePanel();

    app->Tap(Menu().startButton.Get());
    EXPECT_TRUE(Menu().IsLoading());
    EXPECT_FALSE(Menu().startButton->Interactable()) << "a second press while loading is impossible";
    EXPECT_TRUE(app->StepUntilScene("test_level"));
}

// Autoplay in the menu buys the cheapest affordable upgrade once, answers the reminder the wallet still
// earns, and plays without buying again.
TEST_F(MainMenuTest, AutoplayBuysTheCheapestUpgradeOnceAndThenPlays) {
    Open(500);
    ASSERT_TRUE(UpgradeMenu::instance);
    std::vector<int32_t> before;
    // Starts far above the wallet, so if no slot can be upgraded the value stays at 1 << 30 and
    // the ASSERT_LT below stops the test.
    int32_t cheapest = 1 << 30;
    for (const auto& slot : UpgradeMenu::instance->upgradeElements) {
        Upgrade* u = slot->GetUpgrade();
        ASSERT_NE(u, nullptr);
        before.push_back(u->Level());
        if (u->CanUpgrade()) cheapest = std::min(cheapest, u->Price());
    }
    ASSERT_LT(cheapest, 500) << "the fixture affords an upgrade";

    MenuAutoplay menus;
    // Each pass asks autoplay for one touch, feeds it to the UI input as finger 1 and runs a
    // frame, so a press and its release reach the menu as a player's would. Any other kind of
    // touch just lets a frame pass. The loop ends once loading starts, or after 5000 frames.
    for (int i = 0; i < 5000 && !Menu().IsLoading(); ++i) {
        const MenuAutoplay::Touch t = menus.Next(app->h.GetEngine());
        if (t.kind == MenuAutoplay::Touch::Kind::Down) engine::ui::UiInput::PointerDown(1, t.at);
        if (t.kind == MenuAutoplay::Touch::Kind::Up) engine::ui::UiInput::PointerUp(1, t.at);
        app->h.Step();
    }
    ASSERT_TRUE(Menu().IsLoading()) << "autoplay pressed Play";
    int levelsBought = 0;
    // Compares each slot with the level saved under the same index, so one purchase anywhere adds
    // exactly 1 to the sum.
    for (size_t k = 0; k < before.size(); ++k)
        levelsBought += UpgradeMenu::instance->upgradeElements[k]->GetUpgrade()->Level() - before[k];
    EXPECT_EQ(levelsBought, 1);
    // The sum above shows that one level was bought; the money spent shows that it was bought at
    // the lowest price.
    EXPECT_EQ(CurrencyController::Currency(), 500 - cheapest);
    EXPECT_TRUE(app->StepUntilScene("test_level"));
}

// The counterpart of the 500 coin case: with an empty wallet no upgrade is affordable, so the
// first press skips the reminder.
TEST_F(MainMenuTest, WithoutCoinsThePressLoadsAtOnce) {
    Open(0);
    app->Tap(Menu().startButton.Get());
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_TRUE(app->StepUntilScene("test_level"));
}

TEST_F(MainMenuTest, ALockedShipShowsTheLockedMessageEveryTimeAndNeverTheReminder) {
    Open(500);
    PlayerSkinsController* skins = PlayerSkinsController::Instance();
    ASSERT_NE(skins, nullptr);
    // Skins are counted from 0, so index 1 is the second ship. The test means nothing if it is
    // already unlocked.
    ASSERT_FALSE(skins->GetSkin(1)->IsUnlocked()) << "the second ship waits for its unlock";
    EXPECT_EQ(Menu().playText->GetText(), "Play");
    // The carousel's arrow brings the second ship into view; the play button follows it.
    ASSERT_TRUE(UI_PlayerSkins::instance);
    app->Tap(UI_PlayerSkins::instance->right.Get());
    app->h.Step(30);
    EXPECT_EQ(skins->CurrentSkin(), 1);
    EXPECT_EQ(Menu().playText->GetText(), "Error");
    EXPECT_EQ(Menu().glowImage->color, Menu().errorGlowColor);
    // Pressed twice because the reminder lets a second press through; a locked ship must answer
    // both presses with the same error.
    for (int press = 0; press < 2; ++press) {
        app->Tap(Menu().startButton.Get());
        app->h.Step(30);
        EXPECT_EQ(Panel().Title(), "ERROR") << press;
        EXPECT_EQ(Panel().Body(), "You need to destroy more planets to unlock this ship");
        ClosePanel();
    }
    // Although 500 coins would earn the reminder, neither press on the locked ship has set this
    // flag.
    EXPECT_FALSE(Menu().promptWarning);
    EXPECT_EQ(app->Scene(), "main_menu");
}

TEST_F(MainMenuTest, ALevelWithoutASceneOpensTheMessagePanelAndGivesTheButtonBack) {
    Open(0);
    LevelProgression& levels = *LevelProgression::Instance();
    // Emptied only after Open, which has just filled the catalogue. The wallet of 0 keeps the
    // upgrade reminder from answering the press first.
    levels.worlds.clear();
    levels.randomLevels.clear();
    engine::testing::LogCapture log;
    app->Tap(Menu().startButton.Get());
    app->h.Step(30);
    EXPECT_EQ(app->Scene(), "main_menu");
    EXPECT_FALSE(Menu().IsLoading());
    EXPECT_TRUE(Menu().startButton->Interactable());
    EXPECT_TRUE(Panel().IsOpen());
    EXPECT_EQ(Panel().Title(), "ERROR");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no scene to load"));
}

// The player's place in the authored first world (three levels) after `wins` wins.
TEST_F(MainMenuTest, TheLevelJustWonCompletesAfterTheDelayAndTheNextIsInProgress) {
    Open(0);
    LevelProgression& levels = *LevelProgression::Instance();
    levels.Progress();
    levels.Progress();  // level 2 won: the third and last level is next
    UI_LevelScreen& screen = *Menu().levelScreen;
    screen.UpdateElements();
    UI_LevelElement& first = *screen.elements[0];
    UI_LevelElement& second = *screen.elements[1];
    // The last level has its own bubble outside elements, so a world of three uses elements[0],
    // elements[1] and lastLevel, and elements[2] is switched off.
    UI_LevelElement& last = *screen.lastLevel;
    EXPECT_TRUE(first.IsComplete());
    EXPECT_FALSE(second.IsComplete());
    EXPECT_EQ(second.Number(), "2");
    EXPECT_TRUE(last.IsInProgress());
    EXPECT_EQ(last.Number(), "3");
    EXPECT_FALSE(screen.elements[2]->GetGameObject().ActiveSelf()) << "a world of three shows three bubbles";
    // 45 frames are 0.75 s, still short of the delay; the 6 after them make 51 frames, or 0.85 s,
    // by which time the bubble has completed and lost its number.
    app->h.Step(45);
    EXPECT_FALSE(second.IsComplete());
    app->h.Step(6);  // 0.85 s in
    EXPECT_TRUE(second.IsComplete());
    EXPECT_EQ(second.Number(), "");
}

TEST_F(MainMenuTest, AfterTheLastLevelOfAWorldTheNewWorldAnimatesNothingAndKeepsItsColour) {
    Open(0);
    LevelProgression& levels = *LevelProgression::Instance();
    for (int i = 0; i < 3; ++i)
        levels.Progress();
    // World ids count from 0: three wins finish the authored world and move on to id 1, which the
    // screen titles "WORLD 2".
    ASSERT_EQ(levels.WorldId(), 1);
    ASSERT_TRUE(levels.BeatWorld());
    UI_LevelScreen& screen = *Menu().levelScreen;
    screen.UpdateElements();
    // A full second, longer than the completion delay, so a late completion carried over from the
    // old world would show up here.
    app->h.Step(60);
    for (const auto& element : screen.elements)
        EXPECT_FALSE(element->IsComplete());
    EXPECT_TRUE(screen.elements[0]->IsInProgress());
    EXPECT_EQ(screen.elements[0]->Number(), "4") << "world 2 goes on after the three levels of world 1";
    EXPECT_EQ(screen.worldText->GetGameObject().GetComponent<engine::ui::Text>()->GetText(), "WORLD 2");
    const engine::Color colour = screen.solarBackground->color;
    EXPECT_NE(colour, levels.worlds[0].solarSystemColor);
    // Draws a number between the two updates, so a colour taken from the running random sequence
    // would differ the second time.
    engine::Random::Range(0, 1000);
    screen.UpdateElements();
    EXPECT_EQ(screen.solarBackground->color, colour) << "a generated world has one colour";
}

TEST_F(MainMenuTest, AWorldLargerThanTheScreenShowsTheBubblesItHasAndLogsTheShortfall) {
    Open(0);
    LevelProgression& levels = *LevelProgression::Instance();
    levels.worlds.clear();
    // With no authored worlds the current one is generated, here with nine levels. Four elements
    // show 1 to 4 and the last bubble shows 9; levels 5 to 8 get no bubble, and the whole
    // shortfall is logged as one error.
    levels.randomWorldsLenght = 9;
    engine::testing::LogCapture log;
    UI_LevelScreen& screen = *Menu().levelScreen;
    screen.UpdateElements();
    ASSERT_EQ(screen.elements.size(), 4u);
    for (size_t i = 0; i < screen.elements.size(); ++i)
        EXPECT_EQ(screen.elements[i]->Number(), std::to_string(i + 1));
    EXPECT_EQ(screen.lastLevel->Number(), "9");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("too few level elements"));
}

TEST_F(MainMenuTest, TheMessagePanelOpensItsBoxAfterTheBlockerAndANewMessageFinishesTheOldAnimations) {
    Open(0);
    UI_ErrorPanel& panel = Panel();
    EXPECT_FALSE(panel.IsOpen());
    panel.ShowMessage("T", "first");
    app->h.Step(3);
    auto boxScale = [&] { return panel.BoxScaleY(); };
    EXPECT_LT(boxScale(), 0.5f);
    app->h.Step(30);
    EXPECT_FLOAT_EQ(boxScale(), 1.0f);
    panel.Close();
    app->h.Step(2);
    EXPECT_TRUE(panel.IsOpen()) << "closing animates";
    // Sent two frames into the closing animation. The 40 frames that follow outlast the 30 that
    // ClosePanel allows for closing, so a close still running would have hidden the new message by
    // then.
    panel.ShowMessage("T2", "second");
    EXPECT_EQ(panel.Body(), "second");
    app->h.Step(40);
    EXPECT_TRUE(panel.IsOpen()) << "the old close animation did not hide the new message";
    EXPECT_FLOAT_EQ(boxScale(), 1.0f);
}

}  // namespace
