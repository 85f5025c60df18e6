/*
 * Tests three controls that hold a number: a counter that reports changes, a timer that reports a
 * ratio, and a bar that fills at once or over several frames. Listeners record the reported values
 * in order, so the counter's comparisons also fix which event comes first. The animated bar tests
 * set the animate flag themselves, then step frames and look at the bar's internal position, which
 * can lie below empty, and at the amount the image shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/uikit/Counter.h"
#include "src/uikit/Fillbar.h"
#include "src/uikit/SetTextEvent.h"
#include "src/uikit/UITimer.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::testing::FRAME;

class CounterTest : public ::testing::Test {
protected:
    CounterTest() {
        counter = h.Add<Counter>("Counter");
        counter->onValueChanged.AddListener(
            [this](int v) { events.push_back("changed " + std::to_string(v)); });
        counter->onValueUp.AddListener([this](int v) { events.push_back("up " + std::to_string(v)); });
        counter->onValueDown.AddListener([this](int v) { events.push_back("down " + std::to_string(v)); });
    }
    engine::testing::FrameHarness h;
    Counter* counter = nullptr;
    std::vector<std::string> events;
};

// The value goes 5, 2, 5, 7, 3. The general event precedes the up or down event, and a call that
// leaves the value as it was raises neither.
TEST_F(CounterTest, ChangesReportTheirDirectionAndRepeatsStaySilent) {
    EXPECT_TRUE(counter->SetValue(5));
    EXPECT_FALSE(counter->SetValue(5));
    EXPECT_TRUE(counter->HandleValue(2));
    counter->Add(3);
    counter->Add(0);
    counter->Subtract(0);
    counter->Subtract(-2);  // a negative amount raises the value
    counter->Add(-4);
    EXPECT_EQ(static_cast<int>(*counter), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"changed 5", "up 5", "changed 2", "down 2", "changed 5",
                                                "up 5", "changed 7", "up 7", "changed 3", "down 3"}));
}

TEST_F(CounterTest, AdditionWrapsInsteadOfOverflowing) {
    counter->SetValue(INT32_MAX);
    events.clear();
    // The result is reported as up although INT32_MIN is below INT32_MAX, so the direction cannot
    // come from comparing the old value with the new.
    counter->Add(1);
    EXPECT_EQ(static_cast<int>(*counter), INT32_MIN);
    EXPECT_EQ(events, (std::vector<std::string>{"changed " + std::to_string(INT32_MIN),
                                                "up " + std::to_string(INT32_MIN)}));
}

TEST(UITimerTest, EveryWriteReportsTheRatioChangedOrNot) {
    engine::testing::FrameHarness h;
    auto* timer = h.Add<UITimer>("Timer");
    std::vector<float> reported;
    timer->onLerpChange.AddListener([&](float v) { reported.push_back(v); });
    timer->SetCurrent(3);  // no maximum yet: 0
    // 3 / 12 = 0.25; the repeated call reports it again, unlike the counter, which stays silent on
    // an unchanged value.
    timer->SetMax(12);
    timer->SetMax(12);
    timer->SetCurrent(15);  // clamped
    timer->SetCurrent(-1);
    EXPECT_EQ(reported, (std::vector<float>{0, 0.25f, 0.25f, 1, 0}));
    EXPECT_FLOAT_EQ(timer->LerpValue(), 0);
}

class FillbarTest : public ::testing::Test {
protected:
    FillbarTest() {
        engine::SceneObject* obj = h.Create("Bar");
        image = obj->AddComponent<engine::ui::Image>();
        label = obj->AddComponent<SetTextEvent>();
        label->onTextChange.AddListener([this](std::string t) { texts.push_back(t); });
        bar = obj->AddComponent<Fillbar>();
        bar->fill = image;
        bar->txtElement = label;
        h.Step();
    }
    engine::testing::FrameHarness h;
    engine::ui::Image* image = nullptr;
    SetTextEvent* label = nullptr;
    Fillbar* bar = nullptr;
    std::vector<std::string> texts;
};

TEST_F(FillbarTest, AnImmediateFillShowsAtOnceWithItsText) {
    bar->SetFillAndText(3, 12, false);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(bar->CurrentGoal(), 0.25f);
    bar->SetFormat("{0} of {1}");
    // The range starts at 10: (15 - 10) / (20 - 10) = 0.5. The text shows the value and the
    // maximum, not the minimum.
    bar->SetFillAndText(15, 10, 20, false);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    bar->SetFillAndText(3, 0, 0, false);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0) << "an empty range fills nothing";
    EXPECT_EQ(texts, (std::vector<std::string>{"3 / 12", "15 of 20", "3 of 0"}));
}

TEST_F(FillbarTest, AnAnimatedRequestForTheSameGoalChangesNeitherFillNorText) {
    EXPECT_TRUE(bar->SetFill(0.5f, true));
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f) << "without `animate` the bar jumps";
    // 6 / 12 is the goal already set, so the request is dropped as a whole and the text event
    // stays silent.
    bar->SetFillAndText(6, 12, true);
    EXPECT_TRUE(texts.empty());
    EXPECT_FALSE(bar->IsAnimating());
}

TEST_F(FillbarTest, AnAnimatedBarApproachesItsGoalAtItsSpeed) {
    bar->animate = true;
    // Puts the bar at 0 first; a new bar starts at -1 and would need longer.
    bar->SetFill(0.0f, false);
    EXPECT_TRUE(bar->SetFill(1.0f, true));
    EXPECT_TRUE(bar->IsAnimating());
    h.Step(9);  // about 0.15 s more at 3 per second
    // Ten steps of 1/60 s at 3 per second come to 0.5.
    EXPECT_NEAR(bar->CurrentLerp(), 10 * FRAME * 3, 1e-4) << "the first step ran when the approach started";
    EXPECT_NEAR(image->FillAmount(), bar->CurrentLerp(), 1e-6);
    h.Step(20);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
    EXPECT_FALSE(bar->IsAnimating());
}

TEST_F(FillbarTest, ANewBarClimbsFromBelowEmptyAndAnImmediateFillEndsTheApproach) {
    bar->animate = true;
    bar->SetFill(0.5f, true);
    h.Step(9);
    // Ten steps of 0.05 bring the bar from -1 to -0.5, which the image shows as 0.
    EXPECT_FLOAT_EQ(image->FillAmount(), 0) << "the first third of a second climbs from -1";
    EXPECT_TRUE(bar->IsAnimating());

    bar->SetFill(0.8f, false);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);
    // One frame is stepped before checking that the approach has ended; that frame must not move
    // the fill off 0.8 either.
    h.Step();
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);
}

TEST_F(FillbarTest, DisablingStopsTheApproachWhereItIsAndTheNextRequestResumes) {
    bar->animate = true;
    bar->SetFill(0.0f, false);
    bar->SetFill(1.0f, true);
    h.Step(5);
    bar->SetEnabled(false);
    EXPECT_FALSE(bar->IsAnimating());
    const float stopped = bar->CurrentLerp();
    h.Step(10);
    EXPECT_FLOAT_EQ(bar->CurrentLerp(), stopped);

    bar->SetEnabled(true);
    // The last goal was 1, so the halted position counts as a new goal and the call returns true.
    EXPECT_TRUE(bar->SetFill(stopped, true)) << "a goal where the bar stands";
    EXPECT_FALSE(bar->IsAnimating()) << "nothing left to approach";
    EXPECT_TRUE(bar->SetFill(1.0f, true));
    EXPECT_TRUE(bar->IsAnimating());
    h.Step(30);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
}

TEST_F(FillbarTest, AnAnimatedBarOnAnInactiveObjectShowsItsGoalAtOnce) {
    bar->animate = true;
    // An inactive object gets no approach over frames, so the goal is applied inside the call.
    bar->GetGameObject().SetActive(false);
    EXPECT_TRUE(bar->SetFill(0.7f, true));
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.7f);
    bar->GetGameObject().SetActive(true);
    EXPECT_FALSE(bar->SetFill(0.7f, true));
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.7f);
}

}  // namespace
