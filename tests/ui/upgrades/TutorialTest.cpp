// The tutorials: the focus overlay's fades, events, blocking and shapes; the upgrade menu's guided first
// purchase with its retarget during the first fade-in; the first level's hand that releases the ghost wave.
#include "engine/core/Engine.h"
#include "src/game/enemies/Spawner.h"
#include "src/ui/TutorialFocusArea.h"
#include "src/ui/TutorialFocusCircle.h"
#include "src/ui/TutorialFocusRoundedRect.h"
#include "src/ui/UI_FTUEHand.h"
#include "src/ui/UI_PlayerSkins.h"
#include "src/ui/UI_Tutorials.h"
#include "tests/game/waves/WaveTestSupport.h"
#include "tests/ui/upgrades/ScreensTestSupport.h"

namespace {

using namespace screenstest;
using engine::Vector3;

// A focus overlay over a button: a dimming block over the left part and a ring-shaped window in the middle.
class FocusTest : public ScreensTest {
protected:
    // The geometry matters for the touch test. The button spans 140 to 260 on both axes, the dim
    // block covers x from 0 to 180, and the window covers 150 to 250. A strip from 140 to 150 is
    // therefore button under dim block only.
    FocusTest() {
        SceneObject* below = ui.Element("Below", Vector2(200, 200), Vector2(120, 120));
        below->AddComponent<engine::ui::Button>()->onClick.AddListener([this] { ++clicks; });
        SceneObject* overlay = h.Create("Focus", &ui.canvasObject->GetTransform());
        engine::ui::RectTransform::Ensure(*overlay).SetSizeDelta(Vector2(100, 100));
        focus = overlay->AddComponent<TutorialFocusRoundedRect>();
        SceneObject* dim = ui.Element("Dim", Vector2(90, 200), Vector2(180, 400), overlay);
        SceneObject* window = ui.Element("Window", Vector2(200, 200), Vector2(100, 100), overlay);
        window->GetComponent<engine::ui::Image>()->sprite = "ring";
        window->AddComponent<TutorialFocusArea>();
        // Both images stand in both lists, so the dim image alone can show the fade through its
        // alpha and the blocking through its raycastTarget.
        focus->listImages = {dim->GetComponent<engine::ui::Image>(),
                             window->GetComponent<engine::ui::Image>()};
        focus->listBlocks = {dim->GetComponent<engine::ui::Image>(),
                             window->GetComponent<engine::ui::Image>()};
        // Half opacity rather than 1, so that a fade which ignores the maximum would fail the
        // alpha checks.
        focus->maxOpacity = 0.5f;
        focus->onShow.AddListener([this] { ++shows; });
        focus->onShown.AddListener([this] { ++showns; });
        focus->onHide.AddListener([this] { ++hides; });
        focus->onHidden.AddListener([this] { ++hiddens; });
        dimImage = dim->GetComponent<engine::ui::Image>();
        // The overlay runs for one frame before it is switched off. Each test then begins with an
        // inactive object that a show has to wake.
        h.Step();
        overlay->SetActive(false);
    }

    Vector3 Pos() const { return focus->GetTransform().Position(); }

    TutorialFocusRoundedRect* focus = nullptr;
    engine::ui::Image* dimImage = nullptr;
    int clicks = 0, shows = 0, showns = 0, hides = 0, hiddens = 0;
};

TEST_F(FocusTest, AShowFadesInOnceAndASecondShowOnlyCountsAfterTheFadeIn) {
    focus->Show(Vector3(100, 100, 0));
    EXPECT_EQ(focus->CurrentState(), FocusState::FadeIn);
    EXPECT_TRUE(focus->GetGameObject().ActiveSelf());
    EXPECT_EQ(shows, 1);
    // Six frames end inside the fade-in, which is why the alpha below lies strictly between 0 and
    // the maximum.
    h.Step(6);
    // A show during the fade-in is dropped whole: no event and no new position.
    focus->Show(Vector3(300, 300, 0));
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(Pos(), Vector3(100, 100, 0)) << "the first show keeps its place";
    EXPECT_GT(dimImage->color.a, 0.0f);
    EXPECT_LT(dimImage->color.a, 0.5f);

    h.StepSeconds(0.2f);
    EXPECT_EQ(focus->CurrentState(), FocusState::Visible);
    EXPECT_EQ(showns, 1);
    EXPECT_FLOAT_EQ(dimImage->color.a, 0.5f);
    // Once visible, the same call is accepted: it moves the overlay, raises onShow again and
    // restarts the fade.
    focus->Show(Vector3(300, 300, 0));
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(Pos(), Vector3(300, 300, 0));
    EXPECT_EQ(focus->CurrentState(), FocusState::FadeIn);
}

TEST_F(FocusTest, AHideFadesOutOnceAndEndsHiddenAndUnblocked) {
    // Skips the fade, so the overlay blocks touches at once and no onShown is raised.
    focus->ShowImmediately(FocusEvents::DontFire);
    EXPECT_EQ(showns, 0);
    EXPECT_TRUE(dimImage->raycastTarget);
    focus->Hide();
    // The second call arrives during the fade-out and must not raise onHide again.
    focus->Hide();
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(focus->CurrentState(), FocusState::FadeOut);
    h.StepSeconds(0.3f);
    EXPECT_EQ(focus->CurrentState(), FocusState::Hidden);
    EXPECT_EQ(hiddens, 1);
    EXPECT_FALSE(focus->IsVisible());
    EXPECT_FALSE(focus->GetGameObject().ActiveSelf());
    EXPECT_FALSE(dimImage->raycastTarget);
    EXPECT_FLOAT_EQ(dimImage->color.a, 0.0f);
}

// The argument decides only about the event: the state, the opacity and the active flag change
// either way. Each counter is checked both with and without it.
TEST_F(FocusTest, ImmediateShowAndHideRaiseTheirEventsOnlyWhenAsked) {
    focus->ShowImmediately(FocusEvents::Fire);
    EXPECT_EQ(showns, 1);
    EXPECT_FLOAT_EQ(dimImage->color.a, 0.5f);
    focus->HideImmediately(FocusEvents::DontFire);
    EXPECT_EQ(hiddens, 0);
    EXPECT_FALSE(focus->IsVisible());
    EXPECT_FALSE(focus->GetGameObject().ActiveSelf());
    focus->ShowImmediately(FocusEvents::DontFire);
    focus->HideImmediately(FocusEvents::Fire);
    EXPECT_EQ(hiddens, 1);
}

TEST_F(FocusTest, WhileShownTheOverlayBlocksTouchesExceptThroughItsWindow) {
    focus->ShowImmediately(FocusEvents::DontFire);
    h.Step();
    // x = 145 lies on the button and the dim block but left of the window, which begins at 150.
    ui.Tap(Vector2(145, 200));  // on the dimmed block over the control
    EXPECT_EQ(clicks, 0);
    // 41 units from the window's centre, inside its half width of 50 but on the ring's drawn edge,
    // so the touch is stopped.
    ui.Tap(Vector2(241, 200));  // on the window's frame
    EXPECT_EQ(clicks, 0);
    ui.Tap(Vector2(200, 200));  // through the window
    EXPECT_EQ(clicks, 1);
    focus->HideImmediately(FocusEvents::DontFire);
    // The point that was blocked before now reaches the button, which takes the count from 1 to 2.
    ui.Tap(Vector2(145, 200));
    EXPECT_EQ(clicks, 2);
}

TEST_F(FocusTest, TheShapesSizeTheWindowAndTheRoundedRectFollowsItsTarget) {
    SceneObject* target = h.Create("Target");
    target->GetTransform().SetPosition(Vector3(50, 60, 0));
    focus->Show(&target->GetTransform(), Vector2(120, 40));
    EXPECT_EQ(focus->Rect()->SizeDelta(), Vector2(120, 40));
    EXPECT_EQ(Pos(), Vector3(50, 60, 0));
    // The target moves without another call on the overlay; after one frame the overlay has caught
    // up.
    target->GetTransform().SetPosition(Vector3(70, 80, 0));
    h.Step();
    EXPECT_EQ(Pos(), Vector3(70, 80, 0));
    // Only the width changes; the height of 40 from the earlier show stays.
    focus->SetWidth(30);
    EXPECT_EQ(focus->Rect()->SizeDelta(), Vector2(30, 40));
    // The extra frame after this gives the overlay a chance to jump back to its target, which it
    // must not do.
    focus->SetPosition(Vector3(1, 2, 0));
    h.Step();
    EXPECT_EQ(Pos(), Vector3(1, 2, 0)) << "a position stops the following";

    SceneObject* round = ui.Element("Round", Vector2(200, 200), Vector2(10, 10));
    auto* circle = round->AddComponent<TutorialFocusCircle>();
    circle->SetSize(64);
    EXPECT_EQ(round->GetComponent<engine::ui::RectTransform>()->SizeDelta(), Vector2(64, 64));
}

// The guided first purchase: skin 0's damage (60) is taught after the first won level.
class TutorialStepsTest : public ScreensTest {
protected:
    // Only wires the objects and runs no frames. A test can therefore still change levels and
    // coins before the menu starts, as the table test below does.
    void Build(int32_t levelsCompleted) {
        MakeProgression(levelsCompleted);
        // 200 coins cover the 60 for the taught upgrade.
        wallet->currency = 200;
        m = BuildMenu(3, "damage0");
        rail = h.Create("Rail");
        SceneObject* skinsObject = h.Create("Skins");
        skinsObject->SetActive(false);
        auto* carousel = skinsObject->AddComponent<UI_PlayerSkins>();
        carousel->moveHandle = rail;
        carousel->shipsParent = rail;
        skinsObject->SetActive(true);
        SceneObject* start = ui.Element("Start", Vector2(200, 30), Vector2(200, 50));
        startButton = start->GetComponent<engine::ui::RectTransform>();
        SceneObject* overlay = ui.Element("Focus", Vector2(200, 200), Vector2(10, 10));
        // The focus image lies over the slots' area; with raycasts on it could swallow the taps
        // that the tests make.
        overlay->GetComponent<engine::ui::Image>()->raycastTarget = false;
        focus = overlay->AddComponent<TutorialFocusRoundedRect>();
        focus->onShow.AddListener([this] { ++shows; });
        SceneObject* tutorialObject = h.Create("Tutorials");
        tutorialObject->SetActive(false);
        tutorials = tutorialObject->AddComponent<UI_Tutorials>();
        tutorials->tutorialFocus = focus;
        tutorials->startButton = startButton;
        caption = TextIn("Caption", tutorialObject);
        tutorials->tutorialText = caption;
        // One caption per step, in order: pick the slot, press the upgrade button, press start.
        tutorials->tutorialDescriptions = {"Pick the damage", "Buy it", "Play"};
        tutorialObject->SetActive(true);
    }
    bool RaycasterOn() const {
        return ui.canvasObject->GetComponent<engine::ui::GraphicRaycaster>()->Enabled();
    }
    // The cap of 600 frames keeps a tutorial that never begins from hanging the test. ASSERT_TRUE
    // leaves only this helper, so after a failure the calling test still runs on.
    void StepUntilTutorial() {
        for (int k = 0; k < 600 && !m.menu->inTutorial; ++k)
            h.Step();
        ASSERT_TRUE(m.menu->inTutorial);
    }

    MenuUi m;
    SceneObject* rail = nullptr;
    engine::ui::RectTransform* startButton = nullptr;
    TutorialFocusRoundedRect* focus = nullptr;
    UI_Tutorials* tutorials = nullptr;
    engine::ui::Text* caption = nullptr;
    int shows = 0;
};

// Follows the guided visit from end to end. While the showcase runs, the canvas raycaster is off
// and taps reach nothing; then the focus moves from the taught slot to the upgrade button and on
// to the start button, with a caption for each step.
TEST_F(TutorialStepsTest, TheFirstVisitAfterTheFirstWinShowsTheShipsThenLeadsToThePurchaseAndTheStartButton) {
    Build(1);
    h.Step(3);
    EXPECT_TRUE(m.menu->IsStarting()) << "the showcase runs";
    EXPECT_FALSE(RaycasterOn());
    EXPECT_FALSE(m.menu->inTutorial);
    EXPECT_EQ(caption->GetText(), "");
    StepUntilTutorial();
    EXPECT_FLOAT_EQ(rail->GetTransform().LocalPosition().x, 0.0f) << "the showcase ended on the first ship";
    EXPECT_TRUE(RaycasterOn());
    EXPECT_EQ(caption->GetText(), "Pick the damage");
    EXPECT_EQ(focus->Target(), &m.slots[0]->GetGameObject());
    // The focus takes the size of the control it points at: the slot's 100 x 80 here, then the
    // button's 160 x 60 and the start button's 200 x 50.
    EXPECT_EQ(focus->size, Vector2(100, 80));
    EXPECT_FALSE(m.menu->HaveUpgradesToPurchase()) << "no reminder during the tutorial, whatever the coins";

    // Lets the fade-in finish, so the taps here meet a fully shown focus. The next test covers a
    // tap during the fade.
    h.StepSeconds(0.5f);
    ui.Tap(SlotCentre(1));
    EXPECT_EQ(caption->GetText(), "Pick the damage") << "another slot is not the step";
    ui.Tap(SlotCentre(0));
    EXPECT_EQ(caption->GetText(), "Buy it");
    // Leaving the taught slot and returning to it neither repeats the first step nor skips the
    // second. It also leaves the taught upgrade selected for the purchase.
    ui.Tap(SlotCentre(1));
    ui.Tap(SlotCentre(0));
    EXPECT_EQ(caption->GetText(), "Buy it");
    EXPECT_EQ(focus->Target(), &m.upgradeButton->GetGameObject());
    EXPECT_EQ(focus->size, Vector2(160, 60));

    h.StepSeconds(0.5f);
    ui.Tap(UPGRADE_BUTTON);
    // Levels count from -1 for nothing bought, so 0 is the first purchase.
    EXPECT_EQ(m.slots[0]->GetUpgrade()->Level(), 0);
    EXPECT_EQ(caption->GetText(), "Play");
    EXPECT_EQ(focus->Target(), &startButton->GetGameObject());
    EXPECT_EQ(focus->size, Vector2(200, 50));
}

// A plain Show would be ignored during the fade-in and leave the focus on the slot. The tutorial
// therefore has to retarget the running fade, and the single onShow at the end tells this from a
// restart.
TEST_F(TutorialStepsTest, ASelectionDuringTheFirstFadeInMovesTheFocusToTheUpgradeButton) {
    Build(1);
    StepUntilTutorial();
    ASSERT_EQ(focus->CurrentState(), FocusState::FadeIn);
    ui.Tap(SlotCentre(0));
    EXPECT_EQ(caption->GetText(), "Buy it");
    EXPECT_EQ(focus->Target(), &m.upgradeButton->GetGameObject());
    EXPECT_EQ(focus->size, Vector2(160, 60));
    h.StepSeconds(0.3f);
    EXPECT_EQ(focus->CurrentState(), FocusState::Visible);
    // The fade has ended on the button's position, not on that of the slot where it began.
    EXPECT_EQ(focus->GetTransform().Position(), m.upgradeButton->GetTransform().Position());
    EXPECT_EQ(shows, 1) << "one fade-in, moved rather than restarted";
}

// Each row breaks one condition of the tutorial: exactly one level won, the taught upgrade not
// bought yet (-1), and enough coins for it.
struct NoTutorialCase {
    const char* name;
    int32_t levelsCompleted;
    int32_t taughtLevel;
    int coins;
};

class NoTutorialTable : public TutorialStepsTest, public ::testing::WithParamInterface<NoTutorialCase> {};

TEST_P(NoTutorialTable, OtherVisitsStartTheMenuWithoutTheTutorial) {
    const NoTutorialCase& c = GetParam();
    Build(c.levelsCompleted);
    // Set after Build and before the first frame, so the menu's start already sees these values.
    upgrades->Find("damage0")->Initialize(c.taughtLevel);
    wallet->currency = c.coins;
    // Long enough for the menu to finish starting, so the absence of the tutorial is a result and
    // not merely a delay.
    h.StepSeconds(3);
    EXPECT_FALSE(m.menu->inTutorial) << c.name;
    EXPECT_FALSE(m.menu->IsStarting());
    EXPECT_TRUE(RaycasterOn());
    EXPECT_FALSE(focus->GetGameObject().ActiveSelf());
    EXPECT_EQ(caption->GetText(), "");
}

// The last row is one coin short of the price of 60, which pins the limit.
INSTANTIATE_TEST_SUITE_P(Visits, NoTutorialTable,
                         ::testing::Values(NoTutorialCase{"before any win", 0, -1, 200},
                                           NoTutorialCase{"after the second win", 2, -1, 200},
                                           NoTutorialCase{"already bought", 1, 0, 200},
                                           NoTutorialCase{"not affordable", 1, -1, 59}));

// Stands apart from the menu fixtures and uses a wave scene of its own. A ghost wave holds the
// spawner until it is told to end, and the hand does that a short while after the player's first
// touch.
TEST(FTUEHandTest, TheGhostWaveEndsAWhileAfterTheFirstTouchNotAtIt) {
    wavetest::WaveScene s;
    s.AddTurret(1);
    Spawner::Wave ghost;
    ghost.mines = MinMaxInt(1, 2);
    ghost.ghostWave = true;
    Spawner* spawner = s.AddSpawner([&](Spawner& sp) { sp.waves = {ghost}; });
    SceneObject* handObject = s.h.Create("Hand");
    handObject->SetActive(false);
    auto* hand = handObject->AddComponent<UI_FTUEHand>();
    // The hand destroys its object when it is done. The reference turns false then, while the raw
    // pointers dangle and must not be used after that point.
    engine::Ref<SceneObject> handRef(handObject);
    handObject->SetActive(true);
    // Two seconds without a touch show that time alone does not end the wave.
    s.h.StepSeconds(2);
    EXPECT_TRUE(handObject->ActiveSelf()) << "no initial delay: shown at once";
    EXPECT_TRUE(spawner->WaitingForGhostWaveEnd());

    engine::ui::UiInput::PointerDown(1, Vector2(10, 10));
    s.h.Step();
    EXPECT_TRUE(hand->GotInput());
    engine::ui::UiInput::PointerUp(1, Vector2(10, 10));
    // The two waits enclose the 0.5 s delay: at 0.3 s the wave still holds, and at 0.6 s it has
    // been released and the hand is gone.
    s.h.StepSeconds(0.3f);
    EXPECT_TRUE(spawner->WaitingForGhostWaveEnd()) << "0.5 s after the touch";
    EXPECT_TRUE(handRef);
    s.h.StepSeconds(0.3f);
    EXPECT_FALSE(handRef);
    EXPECT_FALSE(spawner->WaitingForGhostWaveEnd());
    EXPECT_EQ(s.raised.back(), 1);
    // Pointer state is static and there is no fixture here to clear it, so the test does so itself
    // for whichever runs next.
    engine::ui::UiInput::Reset();
}

}  // namespace
