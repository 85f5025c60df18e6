/*
 * Tests three displays of wave progress: the row of marks, the caption and the sliding bubbles.
 * The marks and the caption listen to the spawner's onWaveChanged, which the tests raise with a
 * wave index counted from 0; the bubbles take their numbers from waveReached when the indicator is
 * told to progress. MakeSpawner comes after the display is built and runs one frame, in which the
 * marks and bubbles are first filled in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/ui/UI_PunchAnimation.h"
#include "src/ui/UI_WaveCounter.h"
#include "src/ui/UI_WaveText.h"
#include "src/ui/WaveIndicatorUI.h"
#include "tests/game/waves/WaveTestSupport.h"
#include "tests/ui/HudTestSupport.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using hudtest::MakeLabel;

// A level of five waves (turrets rise at waves 2 and 4) whose spawner never starts on its own: the tests
// raise its waves. The HUD's pieces are made before the spawner, as a scene may list them.
class WaveHudTest : public ::testing::Test {
protected:
    // The delay of 1000 s is far longer than any test runs, so wave events come only from the
    // tests. Call it after making the HUD pieces, and read them only after the frame it steps.
    void MakeSpawner(std::vector<int> turretWaves) {
        for (int w : turretWaves)
            s.AddTurret(w);
        spawner = s.AddSpawner([](Spawner& sp) { sp.delayBeforeSpawningStarts = 1000; });
        s.h.Step();
    }
    UI_WaveCounter* MakeCounter() {
        auto* counter = s.h.Add<UI_WaveCounter>("Marks");
        SceneObject* mark = s.h.Create("Mark");
        mark->SetActive(false);
        auto* wave = mark->AddComponent<UI_Wave>();
        wave->image = mark->AddComponent<Image>();
        wave->turretIcon = s.h.Create("TurretIcon", &mark->GetTransform());
        // Tests that read mark colours must step longer than this half second.
        wave->colorChangeDuration = 0.5f;
        counter->waveTemplate.SetOriginal(mark);
        return counter;
    }
    // Bubbles of the indicator (made by the wave scene) laid out 100 apart, each sliding one place left.
    std::vector<WaveIndicatorBubble*> MakeBubbles(int count) {
        std::vector<WaveIndicatorBubble*> bubbles;
        for (int k = 0; k < count; ++k) {
            SceneObject* o = s.h.Create("Bubble" + std::to_string(k), &s.indicator->GetTransform());
            RectTransform::Ensure(*o).SetAnchoredPosition({100.0f * float(k), 0});
            auto* b = o->AddComponent<WaveIndicatorBubble>();
            b->levelText = MakeLabel(*s.h.Create("Number", &o->GetTransform())).setter;
            b->normalToken = s.h.Create("Normal", &o->GetTransform());
            b->bossToken = s.h.Create("Boss", &o->GetTransform());
            b->xMovement = -100;
            b->endTweenSize = 0.5f;
            // The order of this list is the order of the row: the index decides both the place, k
            // * 100, and the wave number shown.
            s.indicator->waveIndicatorBubbles.emplace_back(b);
            bubbles.push_back(b);
        }
        return bubbles;
    }
    // Gives -100 for an inactive bubble, the same value as HIDDEN below; it lies outside the
    // numbers a bubble can work out, such as -1 or 0.
    std::vector<int> Shown(const std::vector<WaveIndicatorBubble*>& bubbles) {
        std::vector<int> numbers;
        for (WaveIndicatorBubble* b : bubbles)
            numbers.push_back(b->GetGameObject().ActiveSelf() ? b->Number() : -100);
        return numbers;
    }

    wavetest::WaveScene s;
    Spawner* spawner = nullptr;
};

constexpr int HIDDEN = -100;

TEST_F(WaveHudTest, OneMarkPerWaveTurretWavesLargerWithTheirIcon) {
    UI_WaveCounter* counter = MakeCounter();
    MakeSpawner({2, 4});
    ASSERT_EQ(counter->waves.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        UI_Wave* mark = counter->waves[size_t(k)].Get();
        // Wave indices count from 0, so the turret waves 2 and 4 are the third and fifth marks.
        const bool turret = k == 2 || k == 4;
        EXPECT_EQ(mark->currentWave, k);
        EXPECT_EQ(mark->turretIcon->ActiveSelf(), turret) << k;
        const float size = turret ? mark->turretSize : mark->regularSize;
        EXPECT_EQ(RectTransform::Of(mark->GetGameObject())->SizeDelta(), engine::Vector2(size, size)) << k;
        EXPECT_EQ(mark->GetTransform().Parent(), &counter->GetTransform());
    }
}

TEST_F(WaveHudTest, AWaveChangeColoursMarksCompletedCurrentAndToCome) {
    UI_WaveCounter* counter = MakeCounter();
    MakeSpawner({2, 4});
    spawner->onWaveChanged.Raise(2);
    // Slightly longer than the 0.5 s colour change, so the marks have reached their final colours:
    // 0 and 1 completed, 2 current, 3 and 4 still white.
    s.h.StepSeconds(0.55f);
    const UI_Wave& any = *counter->waves[0];
    const std::vector<Color> expected = {any.completedColor, any.completedColor, any.currentColor,
                                         Color::White(), Color::White()};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_LT(engine::Vec::Distance(counter->waves[k]->image->color.ToVector4(), expected[k].ToVector4()),
                  1e-4f)
            << k;
    EXPECT_FALSE(counter->isLastWave);
    // Index 4 is the last of five waves, and the flag is set by the event itself, without a frame
    // in between.
    spawner->onWaveChanged.Raise(4);
    EXPECT_TRUE(counter->isLastWave);
}

TEST_F(WaveHudTest, ALevelWithoutTurretsGetsNoMarks) {
    UI_WaveCounter* counter = MakeCounter();
    MakeSpawner({});
    EXPECT_TRUE(counter->waves.empty());
    spawner->onWaveChanged.Raise(0);  // and a wave change does not mind
}

TEST_F(WaveHudTest, TheCaptionNumbersWavesFromOneWithASecondLineForATurret) {
    SceneObject* o = s.h.Create("Caption");
    auto label = MakeLabel(*o);
    auto* punch = o->AddComponent<UI_PunchAnimation>();
    auto* caption = o->AddComponent<UI_WaveText>();
    caption->waveText = label.setter;
    caption->anim = punch;
    MakeSpawner({2});
    spawner->onWaveChanged.Raise(0);
    EXPECT_EQ(label.Shown(), "Wave 1!");
    EXPECT_EQ(punch->TimesPlayed(), 1);
    // Index 2 is shown as wave 3, and being a turret wave it adds the second line. The punch plays
    // once for each event, whether or not there is a turret.
    spawner->onWaveChanged.Raise(2);
    EXPECT_EQ(label.Shown(), "Wave 3!\n Turret Activated!");
    EXPECT_EQ(punch->TimesPlayed(), 2);
}

TEST_F(WaveHudTest, BubblesShowTheWavesAroundTheOneReachedAndSlideOnAtEachWaveEnd) {
    std::vector<WaveIndicatorBubble*> bubbles = MakeBubbles(4);
    MakeSpawner({2, 4});
    // Bubble k shows waveReached - 1 + k. With waveReached at 0 that gives -1, 0, 1 and 2, and
    // numbers below 1 are hidden.
    EXPECT_EQ(Shown(bubbles), (std::vector<int>{HIDDEN, HIDDEN, 1, 2})) << "-1 and 0 are no waves";
    EXPECT_TRUE(bubbles[2]->normalToken->ActiveSelf());

    spawner->waveReached = 1;  // the first wave ended
    s.indicator->ProgressToNextLevel();
    s.h.Step(3);
    // Caught in mid-slide: the fourth bubble moves from 300 towards 200. When the slide ends the
    // row jumps back to its places with the numbers moved on by one, so the bubbles can be reused
    // for the next wave.
    EXPECT_LT(RectTransform::Of(bubbles[3]->GetGameObject())->AnchoredPosition().x, 300) << "gliding left";
    s.h.StepSeconds(0.3f);
    EXPECT_EQ(Shown(bubbles), (std::vector<int>{HIDDEN, 1, 2, 3}));
    EXPECT_FLOAT_EQ(RectTransform::Of(bubbles[3]->GetGameObject())->AnchoredPosition().x, 300) << "and back";
    // The slide shrinks or grows bubbles towards endTweenSize, 0.5 here, so the scale has to be
    // restored along with the position.
    EXPECT_FLOAT_EQ(bubbles[3]->GetTransform().LocalScale().x, 1);
    // Wave 3 (1-based) is the turret wave of index 2.
    EXPECT_TRUE(bubbles[3]->bossToken->ActiveSelf());
    EXPECT_FALSE(bubbles[3]->normalToken->ActiveSelf());

    // Jumps from 1 to 4 in one go: the numbers follow waveReached, not the count of calls. They
    // come to 3, 4, 5 and 6, and 6 is hidden because the level has five waves.
    spawner->waveReached = 4;
    s.indicator->ProgressToNextLevel();
    s.h.StepSeconds(0.3f);
    EXPECT_EQ(Shown(bubbles), (std::vector<int>{3, 4, 5, HIDDEN})) << "6 is past the last wave";
}

}  // namespace
