/*
 * Checks the components that write text and colour to a label: formatted setters, a colour
 * gradient played for a new text, an object's name used as its label, and a frame rate display.
 * Listeners on the setters and animations put what would reach the screen into the texts and
 * colors vectors in order. Steps of the frame harness drive whatever happens over time, and a log
 * capture counts reported errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "src/uikit/NameAsLabel.h"
#include "src/uikit/SetTextEvent.h"
#include "src/uikit/SetTextRich.h"
#include "src/uikit/SetTextUI.h"
#include "src/uikit/TextColorAnimation.h"
#include "src/uikit/UI_FPSCounter.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Color;
using engine::testing::FRAME;
using Log = std::vector<std::string>;

class TextControlsTest : public ::testing::Test {
protected:
    SetTextEvent* EventSetter(const std::string& name = "Label") {
        auto* setter = h.Add<SetTextEvent>(name);
        setter->onTextChange.AddListener([this](std::string t) { texts.push_back(t); });
        setter->onColorChange.AddListener([this](Color c) { colors.push_back(c); });
        return setter;
    }
    engine::testing::FrameHarness h;
    engine::testing::LogCapture log;
    Log texts;
    std::vector<Color> colors;
};

TEST_F(TextControlsTest, ValuesAndStringsPassThroughTheFormat) {
    SetTextEvent* setter = EventSetter();
    setter->stringFormat = "Wave {0}!";
    setter->SetText(3);
    setter->SetText(2.5f);
    setter->SetText(0.125);
    setter->SetText(std::string("Boss"));
    setter->SetTextNoFormat("as is {0}");
    setter->stringFormat = "{0:F1} s";
    // 2.25 is exact in binary, so this is a true tie and pins rounding away from zero:
    // half-to-even would give 2.2.
    setter->SetText(2.25f);
    EXPECT_EQ(texts, (Log{"Wave 3!", "Wave 2.5!", "Wave 0.125!", "Wave Boss!", "as is {0}", "2.3 s"}));
}

TEST_F(TextControlsTest, ABadFormatIsLoggedAndTheValueShownAsItIs) {
    SetTextEvent* setter = EventSetter();
    // The placeholder asks for a second argument and one is passed, so formatting fails; the bare
    // value is shown and one error logged.
    setter->stringFormat = "{1} points";
    setter->SetText(12);
    EXPECT_EQ(texts, (Log{"12"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(TextControlsTest, ShowOnSetActivatesAHiddenLabel) {
    SetTextEvent* setter = EventSetter();
    setter->GetGameObject().SetActive(false);
    // The event fires for an inactive label too; showOnSet decides just whether the object is
    // switched on.
    setter->SetText(1);
    EXPECT_FALSE(setter->GetGameObject().ActiveSelf());
    setter->showOnSet = true;
    setter->SetText(2);
    EXPECT_TRUE(setter->GetGameObject().ActiveSelf());
    EXPECT_EQ(texts, (Log{"1", "2"}));
}

TEST_F(TextControlsTest, TheTextKindsWriteTheirTextAndColour) {
    engine::SceneObject* obj = h.Create("Label");
    auto* text = obj->AddComponent<engine::ui::Text>();
    auto* plain = obj->AddComponent<SetTextUI>();
    plain->textUI = text;
    plain->stringFormat = "x{0}";
    plain->SetText(4);
    plain->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(text->GetText(), "x4");
    EXPECT_EQ(text->color, Color(1, 0, 0, 1));

    auto* rich = obj->AddComponent<SetTextRich>();
    rich->textMesh = text;
    // Switched off first, so the check below proves that the rich setter turns it on.
    text->richText = false;
    rich->SetText(std::string("<b>7</b>"));
    EXPECT_TRUE(text->richText);
    EXPECT_EQ(text->PlainText(), "7");

    auto* none = h.Add<SetTextUI>("Unwired");
    none->SetText(1);  // nothing to write to, nothing breaks
    none->SetColor(Color(0, 0, 0, 1));
}

class ColorAnimationTest : public TextControlsTest {
protected:
    TextColorAnimation* Animation(float fadeTime = 0.1f) {
        auto* anim = h.Add<TextColorAnimation>("Popup");
        anim->fadeTime = fadeTime;
        // Red and alpha fall from 1 to 0 while blue rises, so a reported colour reveals the
        // progress; the end is {0, 0, 1, 0}.
        anim->colorOverTime.SetKeys({{Color(1, 0, 0, 1), 0}, {Color(0, 0, 1, 1), 1}}, {{1, 0}, {0, 1}});
        anim->onColorChange.AddListener([this](Color c) { colors.push_back(c); });
        anim->whenDone.AddListener([this] { ++done; });
        return anim;
    }
    int done = 0;
};

TEST_F(ColorAnimationTest, EveryTextPlaysTheGradientFromOneFramesProgressToItsEnd) {
    TextColorAnimation* anim = Animation(0.1f);
    h.Step();
    anim->SetText(5);
    EXPECT_TRUE(anim->IsAnimating());
    ASSERT_EQ(colors.size(), 1u);
    // FRAME / 0.1 is one sixth, so red is about 0.83.
    EXPECT_NEAR(colors[0].r, 1 - FRAME / 0.1f, 1e-4) << "one frame in, not at 0";
    h.Step(10);
    EXPECT_FALSE(anim->IsAnimating());
    EXPECT_EQ(colors.back(), Color(0, 0, 1, 0));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(anim->GetGameObject().ActiveSelf());

    anim->hideWhenDone = true;
    anim->SetText(6);
    h.Step(3);
    anim->SetText(7);  // restarts
    // A fade of 0.1 s takes six frames, the first within SetText. Four more after the restart make
    // five, so it is not done; without the restart the three earlier frames would have finished
    // it.
    h.Step(4);
    EXPECT_EQ(done, 1);
    h.Step(4);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(anim->GetGameObject().ActiveSelf());
}

TEST_F(ColorAnimationTest, HidingShowsTransparentBlackAndStopsTheGradient) {
    TextColorAnimation* anim = Animation(1);
    anim->SetText(1);
    anim->HideNow();
    EXPECT_FALSE(anim->IsAnimating());
    EXPECT_EQ(colors.back(), Color(0, 0, 0, 0));
    // 70 frames exceed the one-second fade, so a gradient still running would have raised whenDone
    // by now.
    h.Step(70);
    EXPECT_EQ(done, 0);

    anim->GetGameObject().SetActive(false);
    anim->Restart();
    EXPECT_TRUE(anim->GetGameObject().ActiveSelf());
    // With hideOnAwake set, Restart reports transparent black and plays no gradient.
    anim->hideOnAwake = true;
    colors.clear();
    anim->Restart();
    EXPECT_EQ(colors, (std::vector<Color>{Color(0, 0, 0, 0)}));
    EXPECT_TRUE(anim->GetGameObject().ActiveSelf()) << "hide on awake only hides";
}

TEST_F(ColorAnimationTest, ALabelSwitchedOffWithItsParentStaysOffWhenHideWhenDone) {
    engine::SceneObject* parent = h.Create("Panel");
    TextColorAnimation* anim = Animation(1);
    anim->GetTransform().SetParent(&parent->GetTransform(), false);
    anim->hideWhenDone = true;
    anim->SetText(1);
    parent->SetActive(false);
    // The label's own active flag was cleared when the parent went off in mid-fade, so bringing
    // the parent back does not show it.
    parent->SetActive(true);
    EXPECT_FALSE(anim->GetGameObject().ActiveSelf());
    EXPECT_FALSE(anim->IsAnimating());
}

TEST_F(TextControlsTest, NameAsLabelRenamesItsObjectInItsCaseAndShowsIt) {
    engine::SceneObject* obj = h.Create("play button");
    engine::SceneObject* child = h.Create("Text", &obj->GetTransform());
    auto* setter = child->AddComponent<SetTextEvent>();
    setter->onTextChange.AddListener([this](std::string t) { texts.push_back(t); });
    auto* label = obj->AddComponent<NameAsLabel>();
    // Three frames, yet two texts: after the write in the first frame the component disables
    // itself.
    h.Step(3);
    EXPECT_EQ(obj->GetName(), "Play Button");
    EXPECT_EQ(label->label.Get(), setter) << "found among the children";
    EXPECT_EQ(texts, (Log{"Play Button", "Play Button"})) << "once before the first frame, once in it";
    EXPECT_FALSE(label->Enabled()) << "Once";

    label->SetCase(StringCaseUtility::StringCases::UPPER);
    EXPECT_EQ(label->text(), "PLAY BUTTON");
    label->update = NameAsLabel::UpdateType::Always;
    // The Once update disabled the component, so changing the mode is not enough to make it run
    // again.
    label->SetEnabled(true);
    obj->SetName("Quit");
    h.Step();
    EXPECT_EQ(texts.back(), "Quit");
    EXPECT_TRUE(label->Enabled());

    auto* orphan = h.Add<NameAsLabel>("no label");
    h.Step();
    orphan->UpdateText();  // nothing to show it with
    EXPECT_EQ(orphan->GetGameObject().GetName(), "No Label");
}

// Adds nothing to the base but a suite name of its own.
class FpsCounterTest : public TextControlsTest {};

TEST_F(FpsCounterTest, TheRateShowsEveryThirdFrameColouredByItsThresholds) {
    SetTextEvent* setter = EventSetter();
    auto* fps = setter->GetGameObject().AddComponent<UI_FPSCounter>();
    fps->text = setter;
    fps->okayBelow = 5;  // overwritten by the defaults before the first frame
    // Nine frames at one text per three give the three texts expected.
    h.Step(9);
    EXPECT_EQ(fps->okayBelow, 60);
    EXPECT_EQ(texts.size(), 3u);
    ASSERT_FALSE(colors.empty());
    EXPECT_EQ(colors.back(), fps->colorBad) << "the sampler's average still starts low";

    h.Step(60);
    EXPECT_EQ(texts.back(), "60");
    EXPECT_EQ(colors.back(), fps->colorGood);
    // Thirty frames are enough to pull the average into the next band: 45 is below the limit of 60
    // and shows okay, while 60 itself still counted as good.
    h.Step(30, 1.0f / 45);
    EXPECT_EQ(colors.back(), fps->colorOkay);
    h.Step(30, 1.0f / 20);
    EXPECT_EQ(colors.back(), fps->colorBad);
}

TEST_F(FpsCounterTest, WithoutATextItSwitchesItselfOff) {
    auto* fps = h.Add<UI_FPSCounter>("Fps");
    h.Step();
    EXPECT_FALSE(fps->Enabled());
}

}  // namespace
