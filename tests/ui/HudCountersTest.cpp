/*
 * Checks the HUD's counters one at a time on small objects built in code, except for the level
 * counter, which loads a scene from a content folder of its own. Most tests wire a component by
 * hand, give it a value and step frames, because the shown text and scale follow over time. The
 * expected numbers rest on the harness's frame of 1/60 s, so changing that step or a component's
 * easing changes them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/PlayerController.h"
#include "src/game/progression/LevelProgression.h"
#include "src/ui/UI_Banner.h"
#include "src/ui/UI_Countdown.h"
#include "src/ui/UI_Currency.h"
#include "src/ui/UI_ExtraLifeText.h"
#include "src/ui/UI_Health.h"
#include "src/ui/UI_LevelCounter.h"
#include "src/ui/UI_PunchAnimation.h"
#include "src/ui/UI_Score.h"
#include "src/ui/WaveIndicatorUI.h"
#include "tests/ui/HudTestSupport.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using engine::ui::RectTransform;
using hudtest::Label;
using hudtest::MakeLabel;

class HudCountersTest : public ::testing::Test, protected hudtest::HudScene {};

TEST_F(HudCountersTest, HeartsFollowTheLivesAndASecondSetUpReplacesThem) {
    auto* health = h.Add<UI_Health>("Hearts");
    health->enableColor = Color(1, 0, 0, 1);
    health->disableColor = Color(0.2f, 0.2f, 0.2f, 1);
    SceneObject* heart = TemplateObject("Heart", {80, 80});
    heart->AddComponent<engine::ui::Image>();
    // The template has to be set before SetUpHealth, which makes one heart from it for each life.
    health->heartTemplate.SetOriginal(heart);

    health->SetUpHealth(3);
    ASSERT_EQ(health->hearts.size(), 3u);
    // Two of three lives left: hearts 0 and 1 keep the enabled colour and heart 2 takes the
    // disabled one.
    health->ShowLivesRemaining(2);
    EXPECT_EQ(health->hearts[0]->color, health->enableColor);
    EXPECT_EQ(health->hearts[1]->color, health->enableColor);
    EXPECT_EQ(health->hearts[2]->color, health->disableColor);
    // The loop variable h is a heart and hides the harness of the same name inside the loop.
    for (auto& h : health->hearts) {
        EXPECT_TRUE(h->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(h->GetTransform().Parent(), &health->GetTransform());
    }

    health->SetUpHealth(4);  // a restarted match
    // The step lets the replaced hearts go before the children are counted: 4 are expected, not 3
    // + 4 = 7.
    h.Step();
    EXPECT_EQ(health->GetTransform().ChildCount(), 4);
    EXPECT_EQ(health->hearts.back()->color, health->enableColor);
}

// The shown score counts up to its target, half the remaining distance per frame, and lands on it exactly.
TEST_F(HudCountersTest, TheScoreCountsUpToItsTargetDuringTheMatch) {
    SceneObject* o = h.Create("Score");
    // Kept inactive until the text and the punch animation are assigned, so the score component
    // starts with both in place.
    o->SetActive(false);
    Label label = MakeLabel(*o);
    auto* punch = o->AddComponent<UI_PunchAnimation>();
    auto* score = o->AddComponent<UI_Score>();
    score->scoreText = label.setter;
    score->anim = punch;
    o->SetActive(true);
    h.Step();
    EXPECT_EQ(label.Shown(), "0");

    score->SetScore(1200, false);
    EXPECT_EQ(punch->TimesPlayed(), 1);
    EXPECT_EQ(label.Shown(), "0") << "not before the next frame";
    h.Step();
    // Half of the gap from 0 to 1200 is 600; the next frame covers half of the remaining 600 and
    // shows 900.
    EXPECT_FLOAT_EQ(score->currentScore, 600);
    EXPECT_EQ(label.Shown(), "600");
    h.Step();
    EXPECT_EQ(label.Shown(), "900");
    h.Step(60);
    // Compared exactly on purpose: the count has to end on the target and not just come close to
    // it.
    EXPECT_EQ(score->currentScore, 1200.0f);
    EXPECT_EQ(label.Shown(), "1,200");

    score->SetScore(50, true);
    EXPECT_EQ(label.Shown(), "50") << "a set score shows at once";
    // Still 1 from the first call, since a score that is set at once plays no punch.
    EXPECT_EQ(punch->TimesPlayed(), 1);
}

TEST_F(HudCountersTest, TheCoinCounterStartsOnTheWalletAndCountsToEveryNewValue) {
    h.Add<CurrencyController>("Currency");
    // The wallet is filled before the counter exists. The first frame then shows 2,500 directly;
    // counting up from 0 would have shown 1,250.
    CurrencyController::SetCurrency(2500);
    Label label = MakeLabel(*h.Create("Coins"));
    auto* coins = label.text->GetGameObject().AddComponent<UI_Currency>();
    coins->scoreText = label.setter;
    h.Step();
    EXPECT_EQ(coins->targetCurrency, 2500);
    EXPECT_EQ(label.Shown(), "2,500");

    coins->SetCurrency(2000, false);  // spending counts down too
    h.Step();
    // The gap is -500, and half of it brings 2,500 down to 2,250 in one frame.
    EXPECT_EQ(label.Shown(), "2,250");
    h.Step(60);
    EXPECT_EQ(label.Shown(), "2,000");
}

TEST_F(HudCountersTest, TheCountdownShowsTheTimeLeftThenHidesItselfAndTheWaveIndicatorGoes) {
    auto* indicator = h.Add<WaveIndicatorUI>("WaveIndicator");
    SceneObject* o = h.Create("Countdown");
    // Starts hidden, because Open itself has to activate the object.
    o->SetActive(false);
    Label label = MakeLabel(*o);
    auto* countdown = o->AddComponent<UI_Countdown>();
    countdown->text = label.setter;
    h.Step();

    countdown->Open(10);
    EXPECT_TRUE(o->ActiveSelf());
    // Opening the countdown hides the wave indicator at once, without waiting for a frame.
    EXPECT_FALSE(indicator->GetGameObject().ActiveSelf());
    h.Step();
    EXPECT_EQ(label.Shown(), "10.00") << "the value before the frame's decrement";
    h.Step();
    // 10 - 1/60 = 9.983, shown with two decimals.
    EXPECT_EQ(label.Shown(), "9.98");
    // Two frames have passed and 594 follow, 596 of the 600 that make up ten seconds, so it is
    // still shown. The next 0.1 s adds 6 frames and goes past the end.
    h.StepSeconds(9.9f);
    EXPECT_TRUE(countdown->IsShown());
    h.StepSeconds(0.1f);
    EXPECT_FALSE(countdown->IsShown());
    EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(HudCountersTest, TheBannerOpensWithAnOvershootClosesAfterItsDelayAndRestartsOnANewWarning) {
    auto* banner = h.Add<UI_Banner>("Banner");
    banner->closeDelay = 1;
    engine::Transform& t = banner->GetTransform();
    EXPECT_FLOAT_EQ(t.LocalScale().y, 0);

    banner->ShowWarningBanner();
    float peak = 0;
    for (int f = 0; f < 15; ++f) {  // the 0.25 s opening
        // The peak is gathered on every frame because the overshoot is over by the last one, when
        // the height is back at 1.
        h.Step();
        peak = std::max(peak, t.LocalScale().y);
    }
    EXPECT_GT(peak, 1.0f) << "OutBack overshoots";
    EXPECT_FLOAT_EQ(t.LocalScale().y, 1);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1) << "only the height grows";
    // This makes 0.25 + 0.9 = 1.15 s, just short of the 0.25 + 1 = 1.25 s at which closing begins.
    // The following 0.35 s reaches 1.5 s, when the banner is shut.
    h.StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(t.LocalScale().y, 1) << "it holds for its delay";
    h.StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(t.LocalScale().y, 0);

    banner->ShowWarningBanner();
    h.StepSeconds(0.5f);
    banner->ShowWarningBanner();  // while open: back to closed, opening again
    EXPECT_FLOAT_EQ(t.LocalScale().y, 0);
    h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(t.LocalScale().y, 1);
    // Now 1.2 s after the second warning but 1.7 s after the first. Had the first closing still
    // been pending, the banner would be shut by now.
    h.StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(t.LocalScale().y, 1) << "the first warning's closing went with it";
}

TEST(LevelCounterTest, TheLevelCounterShowsTheLevelsNumberCountedOverTheWorldsNotItsBuildIndex) {
    // Its own content folder: a build list whose second scene is the level.
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "hud_level_counter";
    std::filesystem::create_directories(root / "scenes");
    // Each temporary stream is closed at the end of its statement, so the files are complete
    // before the harness reads them.
    std::ofstream(root / "scenes" / "build.json") << R"({ "scenes": ["boot", "level"] })";
    std::ofstream(root / "scenes" / "boot.json") << R"({ "objects": [] })";
    std::ofstream(root / "scenes" / "level.json") << R"({ "objects": [
        { "name": "Level", "components": [ { "type": "Text" }, { "type": "SetTextUI", "textUI": "Level", "stringFormat": "LEVEL {0}" },
                                           { "type": "UI_LevelCounter", "text": "Level" } ] } ] })";
    // The expected number is the sum of the levels in earlier worlds, plus the level index, plus
    // 1. World 1, level 1 gives 4 + 1 + 1 = 6; world 3, level 2 gives 4 + 2 + 5 + 2 + 1 = 14,
    // where the 5 is the generated world 2.
    struct Case {
        int32_t world, level;
        const char* shown;
    };
    // Two authored worlds of 4 and 2 levels, then generated worlds of 5.
    for (const Case& c : {Case{0, 0, "LEVEL 1"}, Case{1, 1, "LEVEL 6"}, Case{3, 2, "LEVEL 14"}}) {
        // A new engine for each case, so no progress is carried over from the one before.
        engine::testing::FrameHarness h(root.string());
        auto progression = std::make_unique<LevelProgression>();
        progression->worlds.resize(2);
        progression->worlds[0].levels.resize(4);
        progression->worlds[1].levels.resize(2);
        progression->randomWorldsLenght = 5;
        // The asset database takes over ownership, so levels is a plain pointer that is valid only
        // as long as this harness.
        auto* levels =
            static_cast<LevelProgression*>(h.GetEngine().Assets().Add("levels.json", std::move(progression)));
        levels->OnEnable();
        auto& scenes = h.GetEngine().Scenes();
        scenes.LoadBuildList();
        scenes.LoadScene("level");
        // Assigned right after the load and before the first step, so the counter has its
        // progression from its first frame on.
        h.GetEngine().Find("Level")->GetComponent<UI_LevelCounter>()->progression = levels;
        auto* shown = h.GetEngine().Find("Level")->GetComponent<engine::ui::Text>();
        // A level started on its own loads the progress during its first frames.
        h.Step(3);
        EXPECT_EQ(shown->GetText(), "") << "nothing to count before the progress is loaded";
        // Supplies the progress by hand; the counter must notice it during later frames, without
        // the scene being loaded again.
        levels->SetState(std::make_unique<LevelSaveData>(LevelSaveData{c.world, c.level, 0}));
        h.Step(2);
        EXPECT_EQ(shown->GetText(), c.shown) << c.world << "/" << c.level;
    }
    // Each harness ended with its pass through the loop, so none is using the folder any more.
    std::filesystem::remove_all(root);
}

TEST_F(HudCountersTest, TheExtraLifeTextRisesOverTheShipAndGoesAfterItsTime) {
    // The ship to the right of the middle of the view, and a little above; a bare ship logs what it lacks.
    engine::testing::LogCapture log;
    SceneObject* cam = h.Create("Camera");
    // Placed ten units back from the origin, where the ship at (2, 1, 0) appears right of and
    // above the middle of the view.
    cam->GetTransform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    SceneObject* ship = h.Create("Ship");
    ship->SetActive(false);
    ship->GetTransform().SetPosition({2, 1, 0});
    ship->AddComponent<PlayerController>();
    ship->SetActive(true);
    SceneObject* o = h.Create("ExtraLife");
    o->SetActive(false);
    auto* root = &engine::ui::RectTransform::Ensure(*o);
    root->SetSizeDelta({1000, 2000});
    SceneObject* anchor = h.Create("Anchor", &o->GetTransform());
    // The anchor has no size of its own; it is a bare point that the component moves to the ship,
    // while the text inside it rises and scales.
    engine::ui::RectTransform::Ensure(*anchor).SetSizeDelta({0, 0});
    SceneObject* text = h.Create("Text", &anchor->GetTransform());
    auto* textRect = &engine::ui::RectTransform::Ensure(*text);
    auto* extra = o->AddComponent<UI_ExtraLifeText>();
    extra->textTransform = textRect;
    extra->height = 100;
    extra->duration = 0.5f;
    extra->punchDuration = 0.25f;
    // Activated after its fields are set, so the animation begins with this height and these
    // durations.
    o->SetActive(true);
    h.Step();
    const engine::Vector2 at = RectTransform::Of(*anchor)->AnchorMin();
    EXPECT_GT(at.x, 0.55f);
    EXPECT_GT(at.y, 0.5f);
    // Equal minimum and maximum anchors pin the object to a single point of the canvas instead of
    // stretching it.
    EXPECT_EQ(RectTransform::Of(*anchor)->AnchorMax(), at);
    EXPECT_LT(text->GetTransform().LocalScale().x, 0.5f) << "it pops from nothing";
    // Past both the 0.25 s pop and the 0.5 s rise, so scale and height have reached their final
    // values.
    h.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(text->GetTransform().LocalScale().x, 1);
    EXPECT_NEAR(text->GetTransform().LocalPosition().y, 100, 1e-3f);
    // The Ref is what may be tested after the last step; the plain pointer o must not be used once
    // the object is gone.
    engine::Ref<SceneObject> alive = o;
    EXPECT_FALSE(o->IsDestroying());
    h.StepSeconds(1.0f);
    EXPECT_FALSE(alive);
}

}  // namespace
