/*
 * Exercises the in-game power-up panel and the skins screen's badge on objects built by hand,
 * without loading a scene. The panel tests register timers that start at the current engine time,
 * step the harness, then read the panel's timer and caption records and the UI objects behind
 * them. Icons are kept once per power-up kind, while captions are added at each pick-up and capped
 * in number. The badge tests set or hide a kind and read the resulting picture, name and size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "src/ui/UI_PowerUpTimers.h"
#include "src/ui/UI_UniquePowerUp.h"
#include "tests/ui/HudTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;

// A panel with an icon template 100 wide (a fill and a picture) and a caption template, 20 apart, three
// captions at most, each shown for 2 s and stacked 50 apart.
class PowerUpPanelTest : public ::testing::Test, protected hudtest::HudScene {
protected:
    // Settings and templates are all in place before the single Step at the end, so the panel's
    // first frame already finds them. The templates are inactive, and the tests look only at the
    // copies the panel makes.
    PowerUpPanelTest() {
        panel = h.Add<UI_PowerUpTimers>("Panel");
        panel->padding = 20;
        panel->maxText = 3;
        panel->textDisplayDuration = 2;
        panel->textPadding = 50;
        panel->displayDuration = 0.2f;

        SceneObject* icon = TemplateObject("Icon", {100, 100});
        auto* timeIcon = icon->AddComponent<UI_PowerUpTimeIcon>();
        SceneObject* fill = h.Create("Fill", &icon->GetTransform());
        timeIcon->fill = fill->AddComponent<Image>();
        timeIcon->icon = h.Create("Picture", &icon->GetTransform())->AddComponent<Image>();
        // Red at 0 and green at 1, so the red part of the fill colour equals 1 minus the progress
        // along the gradient and can be checked as a number.
        timeIcon->color.colorKeys = {{engine::Color(1, 0, 0, 1), 0}, {engine::Color(0, 1, 0, 1), 1}};
        panel->iconTemplate.SetOriginal(icon);

        SceneObject* caption = TemplateObject("Caption", {400, 50});
        auto* feedback = caption->AddComponent<UI_PowerUpTextFeedback>();
        feedback->powerUpText = caption->AddComponent<engine::ui::Text>();
        feedback->duration = 0.5f;
        panel->powerUpNameTextTemplate.SetOriginal(caption);
        h.Step();
    }

    // Starts at the current engine time and ends the given number of seconds later. Without a name
    // it becomes "Kind " plus the enum value, so Rocket, whose value is 6, is captioned "Kind 6".
    PowerUpTimerData Timer(PowerUpType type, float seconds, std::string name = "") {
        PowerUpTimerData d;
        d.powerUpId = type;
        d.startTime = float(engine::Time::Elapsed());
        d.endTime = d.startTime + seconds;
        d.displayName = name.empty() ? "Kind " + std::to_string(int(type)) : name;
        return d;
    }
    // Lists the x positions in the order of the timer records, which is the order of the row from
    // left to right.
    std::vector<float> IconXs() {
        std::vector<float> xs;
        for (const PowerUpTimerData& t : panel->Timers())
            xs.push_back(t.timerIcon->Rect()->AnchoredPosition().x);
        return xs;
    }
    // Index 0 is the oldest caption still kept. The pointer must not be used once the caption has
    // run out and been destroyed.
    UI_PowerUpTextFeedback* Caption(size_t k) { return panel->TextRecords()[k].textFeedback.Get(); }

    UI_PowerUpTimers* panel = nullptr;
};

// Neighbours are 100 + 20 = 120 apart, so n icons start at -(n - 1) * 60: one sits at 0, two at
// -60 and 60, three at -120, 0 and 120. No frame is stepped in between, so registering a timer has
// to lay out the row itself.
TEST_F(PowerUpPanelTest, IconsSitInARowCentredOnTheHolder) {
    panel->RegisterNewTimer(Timer(PowerUpType::MultiShot, 10));
    EXPECT_EQ(IconXs(), (std::vector<float>{0}));
    panel->RegisterNewTimer(Timer(PowerUpType::Piercing, 10));
    EXPECT_EQ(IconXs(), (std::vector<float>{-60, 60}));
    panel->RegisterNewTimer(Timer(PowerUpType::Rocket, 10));
    EXPECT_EQ(IconXs(), (std::vector<float>{-120, 0, 120}));
    for (const PowerUpTimerData& t : panel->Timers()) {
        EXPECT_TRUE(t.timerIcon->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(t.timerIcon->GetTransform().Parent(), &panel->GetTransform());
    }
}

TEST_F(PowerUpPanelTest, AnIconShrinksAsItsPowerUpRunsOutAndTheRowClosesUpWhenItEnds) {
    panel->RegisterNewTimer(Timer(PowerUpType::MultiShot, 1));
    panel->RegisterNewTimer(Timer(PowerUpType::Piercing, 4));
    Image* fill = panel->Timers()[0].timerIcon->fill.Get();
    // A Ref turns false when its object is destroyed, so it can be tested after the icon has
    // ended; the raw pointer beside it cannot.
    engine::Ref<Image> fillRef = fill;
    h.StepSeconds(0.5f);
    // Halfway through a 1 s timer the fill is 0.5. The tolerance of 0.03 allows for nearly two
    // frames of 1/60 s.
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.03f);
    EXPECT_NEAR(fill->color.r, 0.5f, 0.03f) << "coloured along the gradient at its progress";
    // 1.05 s in total: the 1 s timer has ended while the 4 s one still runs, and its icon moves
    // from the right-hand place to the centre.
    h.StepSeconds(0.55f);
    ASSERT_EQ(panel->Timers().size(), 1u);
    EXPECT_EQ(panel->Timers()[0].powerUpId, PowerUpType::Piercing);
    EXPECT_EQ(IconXs(), (std::vector<float>{0}));
    EXPECT_FALSE(fillRef) << "the ended icon is gone";
}

TEST_F(PowerUpPanelTest, TheSameKindAgainKeepsOneIconRestartsItAndBouncesItWithASecondCaption) {
    panel->RegisterNewTimer(Timer(PowerUpType::Flamethrower, 2, "Flamethrower"));
    UI_PowerUpTimeIcon* icon = panel->Timers()[0].timerIcon.Get();
    h.StepSeconds(1);
    EXPECT_NEAR(icon->fill->FillAmount(), 0.5f, 0.03f);
    h.StepSeconds(0.2f);  // the first bounce is back to 1
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 1);

    // Registered 1.2 s into the first timer. The existing record is restarted and its icon kept,
    // but a second caption is added, so the two lists differ in length.
    panel->RegisterNewTimer(Timer(PowerUpType::Flamethrower, 2, "Flamethrower"));
    h.Step();
    ASSERT_EQ(panel->Timers().size(), 1u);
    EXPECT_EQ(panel->Timers()[0].timerIcon.Get(), icon);
    // One frame of a 2 s timer uses up about 0.008, which leaves a fill near 0.992; without the
    // restart it would be about 0.4.
    EXPECT_GT(icon->fill->FillAmount(), 0.98f);
    EXPECT_GT(icon->GetTransform().LocalScale().x, 1) << "it bounces";
    EXPECT_EQ(panel->Captions(), (std::vector<std::string>{"Flamethrower", "Flamethrower"}));
    // By now about 2.7 s have passed since the first pick-up, so its own 2 s would be over;
    // counted from the second, about half a second is left.
    h.StepSeconds(1.5f);
    ASSERT_EQ(panel->Timers().size(), 1u) << "it runs from the second pick-up";
}

TEST_F(PowerUpPanelTest, AFourthCaptionRemovesTheOldestAtOnceAndOlderOnesStepDown) {
    for (PowerUpType t : {PowerUpType::MultiShot, PowerUpType::Piercing, PowerUpType::Rocket})
        panel->RegisterNewTimer(Timer(t, 10));
    UI_PowerUpTextFeedback* oldest = Caption(0);
    // The limit is three captions. Piercing, Rocket and BackFire have the values 5, 6 and 4, so
    // the list reads from oldest to newest with MultiShot gone.
    panel->RegisterNewTimer(Timer(PowerUpType::BackFire, 10));
    EXPECT_EQ(panel->Captions(), (std::vector<std::string>{"Kind 5", "Kind 6", "Kind 4"}));
    // Checked without a step: the removed caption is already marked for destruction and out of the
    // list, not left to fade.
    EXPECT_TRUE(oldest->GetGameObject().IsDestroying());
    EXPECT_FLOAT_EQ(Caption(2)->Rect()->AnchoredPosition().y, 0) << "the newest keeps its place";
    EXPECT_FLOAT_EQ(Caption(1)->Rect()->AnchoredPosition().y, -50);
    // Each newer caption pushes the older ones down by textPadding, 50, so the oldest of three
    // stands at -100.
    EXPECT_FLOAT_EQ(Caption(0)->Rect()->AnchoredPosition().y, -100);
}

TEST_F(PowerUpPanelTest, ACaptionTypesItsNameThenGoesAfterItsTime) {
    panel->RegisterNewTimer(Timer(PowerUpType::Rocket, 10, "Rockets"));
    UI_PowerUpTextFeedback* caption = Caption(0);
    engine::ui::Text* text = caption->powerUpText.Get();
    EXPECT_EQ(text->GetText(), "Rockets");
    // "Rockets" has 7 characters. The whole text is set at once and typing only raises the number
    // that may be seen, from 0 up to this value.
    EXPECT_EQ(caption->maxVisible, 7);
    EXPECT_EQ(text->maxVisibleCharacters, 0);
    // 6 frames are 0.1 s of the 0.5 s typing time, so some of the letters are visible but not all.
    h.Step(6);
    EXPECT_GT(text->maxVisibleCharacters, 0);
    EXPECT_LT(text->maxVisibleCharacters, 7);
    h.StepSeconds(0.5f);
    EXPECT_EQ(text->maxVisibleCharacters, 7);
    // Brings the total to 2.2 s, just past the 2 s a caption is shown.
    h.StepSeconds(1.6f);
    EXPECT_TRUE(panel->Captions().empty());
}

TEST_F(PowerUpPanelTest, HidingThePanelHidesItsIconsAndCaptions) {
    panel->RegisterNewTimer(Timer(PowerUpType::Rocket, 10));
    panel->Hide();
    EXPECT_FALSE(panel->IsShown());
    // The icon's record is kept; the icon is hidden because the panel above it in the hierarchy
    // is.
    EXPECT_FALSE(panel->Timers()[0].timerIcon->GetGameObject().ActiveInHierarchy());
}

// Nothing can be made without templates, so the records hold no icons or captions to display, yet
// their count and order must still be right. The second caption replaces the first, while both
// timers stay until a frame ends the one of zero length.
TEST_F(PowerUpPanelTest, WithoutTemplatesThePanelStillKeepsItsRecords) {
    auto* bare = h.Add<UI_PowerUpTimers>("Bare");
    bare->maxText = 0;  // at least one caption is kept
    h.Step();
    bare->RegisterNewTimer(Timer(PowerUpType::Nuke, 0, "Nuke"));
    bare->RegisterNewTimer(Timer(PowerUpType::Rocket, 5, "Rockets"));
    EXPECT_EQ(bare->Timers().size(), 2u);
    EXPECT_EQ(bare->Captions(), (std::vector<std::string>{"Rockets"}));
    h.Step();
    EXPECT_EQ(bare->Timers().size(), 1u) << "a zero-length timer ends at the next frame";
}

// The skins screen's badge.
class UniquePowerUpTest : public ::testing::Test, protected hudtest::HudScene {
protected:
    // Only ExtraMagnet and Rocket have entries, which leaves Piercing as a kind the badge does not
    // know. The badge starts 300 wide, so a changed width shows that it was fitted.
    UniquePowerUpTest() {
        badge = h.Add<UI_UniquePowerUp>("Badge");
        RectTransform::Ensure(badge->GetGameObject()).SetSizeDelta({300, 90});
        badge->padding = 15;
        SceneObject* icon = h.Create("Icon", &badge->GetTransform());
        RectTransform::Ensure(*icon).SetSizeDelta({70, 70});
        badge->icon = icon->AddComponent<Image>();
        name = h.Create("Name", &badge->GetTransform())->AddComponent<engine::ui::Text>();
        name->fontSize = 40;
        badge->powerUpName = name;
        badge->iconAndNameDatas = {{PowerUpType::ExtraMagnet, "powerup_magnet", "Magnet"},
                                   {PowerUpType::Rocket, "powerup_rocket", "Rockets"}};
        h.Step();
    }
    UI_UniquePowerUp* badge = nullptr;
    engine::ui::Text* name = nullptr;
};

TEST_F(UniquePowerUpTest, TheBadgeFitsTheIconAndNameOfTheKind) {
    badge->SetUniquePowerUp(PowerUpType::Rocket);
    EXPECT_EQ(badge->icon->sprite, "powerup_rocket");
    EXPECT_EQ(name->GetText(), "Rockets");
    const Vector2 size = RectTransform::Of(badge->GetGameObject())->Size();
    // Padding on both sides, the 70 wide icon and the text: 100 plus the name's preferred width.
    // The height stays at 90.
    EXPECT_NEAR(size.x, 2 * 15 + 70 + name->PreferredWidth(), 1e-3f);
    // Without this the width check could pass with a name that measures nothing.
    EXPECT_GT(name->PreferredWidth(), 0);
    EXPECT_FLOAT_EQ(size.y, 90);

    badge->SetUniquePowerUp(PowerUpType::Piercing);  // no entry: nothing changes
    EXPECT_EQ(name->GetText(), "Rockets");
}

TEST_F(UniquePowerUpTest, TheBadgeShowsAgainForASkinWithAPowerUpAfterOneWithout) {
    badge->HideUniquePowerUp();
    EXPECT_FALSE(badge->GetGameObject().ActiveSelf());
    // Setting a kind has to switch the object back on, since hiding it made it inactive.
    badge->SetUniquePowerUp(PowerUpType::ExtraMagnet);
    EXPECT_TRUE(badge->GetGameObject().ActiveSelf());
    EXPECT_EQ(name->GetText(), "Magnet");
}

}  // namespace
