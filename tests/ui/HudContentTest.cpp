/*
 * Spawns the shipped HUD template and calls its parts through their static instances, then looks
 * at the named child objects to see that the calls reached them. A break in the template's wiring
 * or a renamed child shows up here, not only a fault in the code.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "src/ui/UI_Countdown.h"
#include "src/ui/UI_Health.h"
#include "src/ui/UI_PowerUpTimers.h"
#include "src/ui/UI_Score.h"
#include "src/ui/UI_ScreenPointerController.h"
#include "src/uikit/SetTextCore.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::SceneObject;

// The game's own HUD template, wired as a match scene places it.
TEST(HudContentTest, TheSharedHudWiresItsPiecesToTheirHoldersAndTexts) {
    // Set before the harness and undone at the end, because the screen size is static and would
    // carry over into other tests.
    engine::ui::Screen::SetSize(1080, 1920);
    engine::testing::FrameHarness h(PS_ASSETS_DIR);
    SceneObject* hud = h.Spawn(R"({ "template": "templates/ui/hud.json" })");
    h.Step();

    UI_Health* health = UI_Health::instance.Get();
    ASSERT_NE(health, nullptr);
    health->SetUpHealth(3);
    EXPECT_EQ(hud->GetTransform().Find("Safe/Hearts")->ChildCount(), 3u);

    UI_Score::i->SetScore(4321, true);
    const SceneObject& score = hud->GetTransform().Find("Safe/Score")->GetGameObject();
    // Read without a step in between: passing true shows the score at once, with its thousands
    // separator.
    EXPECT_EQ(score.GetComponent<engine::ui::Text>()->GetText(), "4,321");

    PowerUpTimerData timer;
    timer.powerUpId = PowerUpType::Rocket;
    timer.endTime = 10;
    timer.displayName = "Rockets";
    UI_PowerUpTimers::instance->RegisterNewTimer(timer);
    EXPECT_EQ(hud->GetTransform().Find("Safe/PowerUps/Icons")->ChildCount(), 1u);
    EXPECT_EQ(hud->GetTransform().Find("Safe/PowerUps/Captions")->ChildCount(), 1u);

    auto* countdown =
        hud->GetTransform().Find("Safe/Countdown")->GetGameObject().GetComponent<UI_Countdown>();
    countdown->Open(3);
    h.Step();
    // The frame shows the time left before taking its own length off, hence 3.00.
    EXPECT_EQ(countdown->text->GetGameObject().GetComponent<engine::ui::Text>()->GetText(), "3.00");
    EXPECT_NE(UI_ScreenPointerController::instance.Get(), nullptr);

    // The ship's extra-life text: a canvas of its own that goes after its time.
    engine::Ref<SceneObject> extra = h.Spawn(R"({ "template": "templates/ui/extra_life_text.json" })");
    h.StepSeconds(1.0f);
    EXPECT_TRUE(extra);
    h.StepSeconds(0.6f);
    EXPECT_FALSE(extra);
    engine::ui::Screen::Reset();
}

}  // namespace
