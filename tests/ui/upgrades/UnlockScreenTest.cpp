// The unlock screen after a win: the bar fills towards the next item, a completed unlock shows the pop-up
// and waits for a touch, and a newly unlocked ship becomes the selected one.
#include "engine/ui/UiInput.h"
#include "src/ui/MenuAutoplay.h"
#include "src/ui/UI_Unlockables.h"
#include "src/ui/UI_UnlockedPopUp.h"
#include "src/uikit/SetTextUI.h"
#include "tests/ui/upgrades/ScreensTestSupport.h"

namespace {

using namespace screenstest;

// The component sits on its own object while all it shows lives under a separate panel that starts
// hidden. Tests can therefore tell the screen's own state (IsActive) from what the player sees
// (the panel's ActiveSelf).
class UnlockScreenTest : public ScreensTest {
protected:
    UnlockScreenTest() {
        MakeProgression();
        SceneObject* holder = h.Create("Unlocks", &ui.canvasObject->GetTransform());
        screen = holder->AddComponent<UI_Unlockables>();
        panel = h.Create("Panel", &holder->GetTransform());
        panel->SetActive(false);
        SceneObject* bar = ui.Element("Bar", Vector2(200, 200), Vector2(100, 100), panel);
        fill = bar->GetComponent<engine::ui::Image>();
        fill->type = engine::ImageType::Filled;
        name = TextIn("Name", panel);
        SceneObject* popUpObject = h.Create("PopUp", &panel->GetTransform());
        // Switched off before the component is attached, so the pop-up receives its text and image
        // while hidden.
        popUpObject->SetActive(false);
        popUp = popUpObject->AddComponent<UI_UnlockedPopUp>();
        popUpName = TextIn("PopUpName", popUpObject);
        popUp->nameText = Setter(popUpName);
        popUp->image = ui.Element("PopUpImage", Vector2(200, 200), Vector2(50, 50), popUpObject)
                           ->GetComponent<engine::ui::Image>();
        SceneObject* cont = ui.Element("Continue", Vector2(200, 50), Vector2(100, 40), panel);
        screen->continueButton = cont->AddComponent<engine::ui::Button>();
        screen->unlockedImage = fill;
        screen->unlockedImageBackground = ui.Element("Back", Vector2(200, 200), Vector2(100, 100), panel)
                                              ->GetComponent<engine::ui::Image>();
        screen->nameText = Setter(name);
        screen->unlockedPopUp = popUp;
        screen->panel = panel;
        // Keeps every reported name in order, so a test can check that an unlock was announced,
        // how often, and that none was.
        screen->onUnlockableUnlocked.AddListener([this](std::string n) { reported.push_back(n); });
        // The first frame runs only after all references are assigned, so no component meets a
        // half-wired screen.
        h.Step();
    }

    // The screen and the pop-up write through a SetTextUI, while the tests keep the underlying
    // Text and read the final string from it.
    SetTextUI* Setter(engine::ui::Text* text) {
        auto* s = text->GetGameObject().AddComponent<SetTextUI>();
        s->textUI = text;
        return s;
    }
    // Reads the button's own flag, not its state in the hierarchy, so a hidden panel does not make
    // the button look hidden.
    bool ContinueShown() const { return screen->continueButton->GetGameObject().ActiveSelf(); }

    UI_Unlockables* screen = nullptr;
    SceneObject* panel = nullptr;
    engine::ui::Image* fill = nullptr;
    engine::ui::Text* name = nullptr;
    UI_UnlockedPopUp* popUp = nullptr;
    engine::ui::Text* popUpName = nullptr;
    std::vector<std::string> reported;
};

// Autoplay after a win: it dismisses the pop-up with a touch and then presses continue.
TEST_F(UnlockScreenTest, AutoplayDismissesThePopUpAndContinues) {
    // Opening the screen adds a step of 0.5, so a save at 0.5 makes this opening reach 1.0 and
    // complete the first unlock. From an empty save there would be no pop-up to dismiss.
    unlockables->LoadSaveDataWrapper(SaveDataWrapper(R"({"unlockProgression":0.5})", 0));
    screen->Open();
    MenuAutoplay menus;
    bool popUpSeen = false;
    // The frame limit turns an autoplay that gets stuck into failed expectations instead of an
    // endless loop.
    for (int i = 0; i < 2000 && screen->IsActive(); ++i) {
        // Sampled on every frame and kept, because the autoplay closes the pop-up itself and it is
        // gone by the time the loop ends.
        popUpSeen = popUpSeen || popUp->GetGameObject().ActiveSelf();
        const MenuAutoplay::Touch t = menus.Next(h.GetEngine());
        // Press and release arrive as separate answers of Next, at most one per frame, and both
        // use pointer 1 so that the release ends the same press.
        if (t.kind == MenuAutoplay::Touch::Kind::Down) engine::ui::UiInput::PointerDown(1, t.at);
        if (t.kind == MenuAutoplay::Touch::Kind::Up) engine::ui::UiInput::PointerUp(1, t.at);
        h.Step();
    }
    EXPECT_TRUE(popUpSeen);
    EXPECT_FALSE(screen->IsActive()) << "autoplay left the unlock screen";
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(screen->Shown(), unlocks[1]) << "the pop-up was dismissed before continue";
    // One tap closes the pop-up and another presses continue.
    EXPECT_GE(menus.Taps(), 2);
}

TEST_F(UnlockScreenTest, APartialStepFillsTheBarAndThenOffersToContinue) {
    EXPECT_TRUE(screen->ShouldOpen());
    screen->Open();
    EXPECT_TRUE(screen->IsActive());
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(screen->Shown(), unlocks[0]);
    EXPECT_EQ(name->GetText(), "ship1 name");
    EXPECT_EQ(fill->sprite, "triangle");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    // Open advances the stored progress at once, while the bar still stands at 0 and catches up
    // over the following frames.
    EXPECT_FLOAT_EQ(unlockables->UnlockProgression(), 0.5f);
    EXPECT_FALSE(ContinueShown());

    // Halfway through the animation the bounds are loose on purpose: the bar must be moving and
    // short of 0.5, whatever its curve.
    h.StepSeconds(0.5f);
    EXPECT_GT(fill->FillAmount(), 0.1f);
    EXPECT_LT(fill->FillAmount(), 0.4f);
    EXPECT_FALSE(ContinueShown());
    // Brings the total to 1.05 seconds, by which time the fill has to be finished.
    h.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    EXPECT_TRUE(ContinueShown()) << "as soon as the fill ends";
    EXPECT_FALSE(popUp->GetGameObject().ActiveSelf());
    EXPECT_TRUE(reported.empty());

    ui.Tap(Vector2(200, 50));
    EXPECT_FALSE(screen->IsActive());
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(UnlockScreenTest, ACompletedUnlockShowsThePopUpAndWaitsForATouchBeforeContinue) {
    unlockables->LoadSaveDataWrapper(SaveDataWrapper(R"({"unlockProgression":0.5})", 0));
    screen->Open();
    // No frame has run since Open, so unlocking, reporting and selecting the ship do not depend on
    // the animation. Only the bar lags, still showing the 0.5 it starts from.
    EXPECT_TRUE(unlocks[0]->IsUnlocked());
    EXPECT_EQ(reported, std::vector<std::string>{"ship1"});
    EXPECT_EQ(skins->CurrentSkin(), 1) << "the new ship is selected";
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    EXPECT_EQ(popUpName->GetText(), "ship1 name");

    h.StepSeconds(1.05f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_TRUE(popUp->GetGameObject().ActiveSelf());
    // Far beyond the 1.05 seconds after which a partial step offers to continue, so a timer that
    // closes the pop-up would be noticed.
    h.StepSeconds(3);
    EXPECT_FALSE(ContinueShown()) << "the pop-up waits for the player";
    EXPECT_EQ(name->GetText(), "ship1 name");

    // A corner away from both the pop-up image and the continue button: a touch anywhere dismisses
    // the pop-up.
    ui.Tap(Vector2(10, 390));
    h.Step();
    EXPECT_FALSE(popUp->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ContinueShown());
    EXPECT_EQ(screen->Shown(), unlocks[1]) << "the next item takes its place";
    EXPECT_EQ(name->GetText(), "powerup name");
    EXPECT_EQ(fill->sprite, "star");
    // The old 0.5 and the step of 0.5 make exactly 1.0, so nothing is carried over to the next
    // item.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
}

TEST_F(UnlockScreenTest, WithEverythingUnlockedTheScreenHasNothingToOpenFor) {
    unlockables->LoadSaveDataWrapper(SaveDataWrapper(R"({"unlocks":["ship1","powerup","ship2"]})", 0));
    EXPECT_FALSE(screen->ShouldOpen());
    screen->Open();  // opened anyway: no step is taken and the player can go on
    // Longer than a whole fill. The button must appear even though no bar was animated, or the
    // player would be stuck here.
    h.StepSeconds(1.1f);
    EXPECT_TRUE(ContinueShown());
    EXPECT_TRUE(reported.empty());
}

}  // namespace
