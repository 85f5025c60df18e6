/*
 * Exercises the helpers that fit the interface to a device: aspect-ratio classes, safe area, font
 * size, drag threshold, size copying, anchors and visibility. The tests put made-up sizes,
 * densities and safe areas into Screen, let a frame run or ask the component to update, and read
 * the resulting rectangles and numbers. Screen is global state shared by the components and the
 * tests, so its values must be set before a component reads them.
 */
#include <gtest/gtest.h>

#include "engine/ui/StandaloneInputModule.h"
#include "src/uikit/AspectRatioTrigger.h"
#include "src/uikit/CanvasExtensions.h"
#include "src/uikit/Counter.h"
#include "src/uikit/DPIDragThreshold.h"
#include "src/uikit/MathUGUI.h"
#include "src/uikit/RectTransformExtensions.h"
#include "src/uikit/SafeArea.h"
#include "src/uikit/ScaleToResolution.h"
#include "src/uikit/ScreenInfo.h"
#include "src/uikit/SizeCopyOnChange.h"
#include "tests/support/UiScene.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using engine::ui::Screen;
using A = AspectRatioType;

class ScreenAdaptationTest : public ::testing::Test {
protected:
    // Must stay declared before `ui`, which is constructed from it and has to be destroyed first.
    engine::testing::FrameHarness h;
    engine::testing::UiScene ui{h};
};

TEST(ScreenInfoTest, ScreensFallIntoTheNearestPortraitClass) {
    struct Case {
        int width, height;
        A expected;
    };
    // The class follows from width divided by height. Neighbours are close: 1440 / 2960 = 0.486 is
    // 9:18.5, while 1080 / 2280 = 0.474 is already 9:19. Landscape screens such as 1920 / 1080 =
    // 1.78 end up in the widest class of the table, 4:5 (0.8).
    const Case cases[] = {
        {1080, 1920, A::Port_9x16},  {1080, 2340, A::Port_9x19_5}, {1440, 2960, A::Port_9x18_5},
        {1536, 2048, A::Port_3x4},   {1080, 2280, A::Port_9x19},   {1200, 1800, A::Port_2x3},
        {1200, 1500, A::Port_4x5},   {1920, 1080, A::Port_4x5},    {2000, 1000, A::Port_4x5},
        {720, 1600, A::Port_9x19_5},  // 0.45, narrower than every class
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenInfo::Classify(c.width, c.height), c.expected) << c.width << " x " << c.height;

    Screen::SetSize(1080, 2340);
    EXPECT_EQ(ScreenInfo::AspectRatio(), A::Port_9x19_5);
    // A tall screen alone does not count as one with a notch.
    EXPECT_FALSE(ScreenInfo::HasNotch());
    // Keeps the made-up size from reaching later tests.
    Screen::Reset();
}

// The tweaks of the detected class apply in order when the trigger is created; a tweak rewrites the other
// values with their current ones, so only what it names changes.
TEST_F(ScreenAdaptationTest, AspectRatioTriggerAppliesTheTweaksOfTheDetectedClassOnly) {
    // Set before the spawn, because the trigger detects the class and applies its tweaks while it
    // is being created.
    Screen::SetSize(1080, 1920);
    // Both entries with aspectRatio 7 match a 9:16 screen and are applied one after the other. The
    // entry with 3 belongs to another class, and its width of 999 would stand out if it were
    // applied by mistake.
    engine::SceneObject* obj = h.Spawn(R"({
        "name": "Screen",
        "components": [ { "type": "Counter" }, { "type": "AspectRatioTrigger", "target": "Panel",
            "adjustments": [
                { "aspectRatio": 3, "tweaks": [ { "type": 0, "width": 999 } ] },
                { "aspectRatio": 7, "tweaks": [
                    { "type": 0, "width": 320 },
                    { "type": 5, "tweakEvent": [ { "target": ".", "component": "Counter", "call": "Add", "arg": 1 } ] } ] },
                { "aspectRatio": 7, "tweaks": [ { "type": 4, "scale": [2, 2, 1] } ] } ] } ],
        "children": [ { "name": "Panel", "components": [ { "type": "RectTransform" } ] } ] })");
    auto* trigger = obj->GetComponent<AspectRatioTrigger>();
    RectTransform* panel = trigger->target.Get();
    ASSERT_NE(panel, nullptr);

    EXPECT_EQ(trigger->aspectRatio, A::Port_9x16);
    EXPECT_EQ(panel->SizeDelta(), Vector2(320, 100)) << "the height keeps its value";
    EXPECT_EQ(panel->GetTransform().LocalScale(), Vector3(2, 2, 1));
    EXPECT_EQ(static_cast<int>(*obj->GetComponent<Counter>()), 1) << "the event tweak ran once";

    // A position that no tweak names, so it has to survive the next Apply.
    panel->SetAnchoredPosition({5, 6});
    // Drops the event tweak, so that the second Apply deals with the size and scale only.
    trigger->adjustments[1].tweaks.erase(trigger->adjustments[1].tweaks.begin() + 1);
    trigger->adjustments[1].tweaks[0].width = 200;
    trigger->Apply();
    EXPECT_EQ(panel->SizeDelta(), Vector2(200, 100));
    EXPECT_EQ(panel->AnchoredPosition(), Vector2(5, 6));
    Screen::Reset();
}

TEST_F(ScreenAdaptationTest, SafeAreaFitsTheAnchorsAndReturnsToFullScreenWhenDisabled) {
    struct Case {
        Rect safe;
        Vector2 min, max;
    };
    // The anchors are the edges of the safe area as fractions of the 400 x 400 screen. In the
    // second case the bottom is 40 / 400 = 0.1 and the top (40 + 320) / 400 = 0.9; in the third
    // the sides are 20 / 400 = 0.05 and 380 / 400 = 0.95.
    const Case cases[] = {
        {Rect(0, 0, 400, 400), {0, 0}, {1, 1}},
        {Rect(0, 40, 400, 320), {0, 0.1f}, {1, 0.9f}},
        {Rect(20, 0, 360, 380), {0.05f, 0}, {0.95f, 0.95f}},
    };
    for (const Case& c : cases) {
        Screen::SetSafeArea(c.safe);
        engine::SceneObject* panel = ui.Element("Panel", {200, 200}, {10, 10});
        RectTransform& rect = *RectTransform::Of(*panel);
        auto* area = panel->AddComponent<SafeArea>();
        area->target = &rect;
        h.Step();
        EXPECT_EQ(rect.AnchorMin(), c.min);
        EXPECT_EQ(rect.AnchorMax(), c.max);
        EXPECT_EQ(area->lastSafeArea, c.safe);

        // Disabling and enabling take effect without a frame. Enabling must fit the anchors again
        // even though the area equals the last one applied.
        area->SetEnabled(false);
        EXPECT_EQ(rect.AnchorMin(), Vector2(0, 0));
        EXPECT_EQ(rect.AnchorMax(), Vector2(1, 1));
        area->SetEnabled(true);
        EXPECT_EQ(rect.AnchorMin(), c.min);
        EXPECT_EQ(rect.AnchorMax(), c.max);
        // Removed at once, so this panel does not react to the next case's safe area.
        engine::DestroyImmediate(panel);
    }
}

TEST_F(ScreenAdaptationTest, SafeAreaLeavesTheAnchorsAloneUntilTheAreaChanges) {
    Screen::SetSafeArea(Rect(0, 40, 400, 320));
    engine::SceneObject* panel = ui.Element("Panel", {200, 200}, {10, 10});
    RectTransform& rect = *RectTransform::Of(*panel);
    auto* area = panel->AddComponent<SafeArea>();
    area->target = &rect;
    h.Step();
    // Anchors set by hand serve as a marker: applying the unchanged area again would put 0.1 and
    // 0.9 back.
    rect.SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    area->Refresh();
    EXPECT_EQ(rect.AnchorMin(), Vector2(0.2f, 0.2f)) << "the same area is not applied twice";

    // The top is now 360 / 400 = 0.9 and the bottom 0, so the new area replaces the marker.
    Screen::SetSafeArea(Rect(0, 0, 400, 360));  // the phone turned
    area->Refresh();
    EXPECT_EQ(rect.AnchorMax(), Vector2(1, 0.9f));
}

TEST_F(ScreenAdaptationTest, ScaleToResolutionBlendsTheScreensPlaceInItsRanges) {
    struct Case {
        int width, height;
        float useWidth;
        int expected;
    };
    // Each dimension is placed in its range from 0 to 1 and clamped, useWidth weighs the two, and
    // the result picks a size between 20 and 40. For 1080 the place is (1080 - 720) / 720 = 0.5,
    // giving 30. For 720 x 2560 at 0.5, width 0 and height 1 average to 0.5, again 30.
    const Case cases[] = {
        {1080, 1920, 1, 30},                        // width halfway
        {720, 2560, 1, 20},                         // width at its minimum, the height ignored
        {720, 2560, 0, 40},                         // the height alone
        {720, 2560, 0.5f, 30}, {2000, 800, 1, 40},  // clamped on both ends
        {2000, 800, 0, 20},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        engine::SceneObject* obj = h.Create("Label", &ui.canvasObject->GetTransform());
        auto* text = obj->AddComponent<engine::ui::Text>();
        auto* scale = obj->AddComponent<ScaleToResolution>();
        scale->fontSizes = {20, 40};
        scale->screenWidth = {720, 1440};
        scale->screenHeight = {1280, 2560};
        scale->useWidth = c.useWidth;
        scale->text = text;
        h.Step();
        EXPECT_EQ(scale->inUse, c.expected) << c.width << " x " << c.height << " useWidth " << c.useWidth;
        EXPECT_EQ(text->fontSize, static_cast<float>(c.expected));
        engine::DestroyImmediate(obj);
    }
    // Needs no object or text, since FontSizeFor works from the ranges and the size passed in.
    ScaleToResolution same;
    same.fontSizes = {20, 40};
    // Start and end coincide, so the usual division by the length of the range would be a division
    // by zero.
    same.screenWidth = {1080, 1080};
    EXPECT_EQ(same.FontSizeFor(1080, 1920), 20) << "an empty range places every screen at its start";
}

// The source passes on its width plus 4 and leaves the height alone, so the target's own height of
// 10 must never change.
class SizeCopyTest : public ScreenAdaptationTest {
protected:
    SizeCopyTest() {
        source = ui.Element("Source", {100, 100}, {50, 30});
        target = ui.Element("Target", {300, 300}, {10, 10});
        copy = source->AddComponent<SizeCopyOnChange>();
        copy->copyTo = RectTransform::Of(*target);
        copy->copyWidth = true;
        copy->add = {4, 0};
        // Lets the updates caused by the set-up run out, so that each test starts with an idle
        // component.
        h.Step(3);
    }
    RectTransform& Source() { return *RectTransform::Of(*source); }
    Vector2 TargetSize() { return RectTransform::Of(*target)->SizeDelta(); }

    engine::SceneObject* source = nullptr;
    engine::SceneObject* target = nullptr;
    SizeCopyOnChange* copy = nullptr;
};

TEST_F(SizeCopyTest, AChangeIsCopiedOnTheNextFrameAndTheUpdatesStopAfterTwoFrames) {
    ASSERT_FALSE(copy->IsUpdating());
    Source().SetSizeDelta({80, 30});
    // `run` counts the frames still to be updated: a change sets it to 2 and each frame takes one
    // away.
    EXPECT_EQ(copy->run, 2);
    EXPECT_EQ(TargetSize(), Vector2(10, 10)) << "not before the next frame";

    h.Step();
    EXPECT_EQ(TargetSize(), Vector2(84, 10)) << "the width plus `add`, the height its own";
    // During an update the component briefly alters the source's size itself. If that counted as a
    // change, `run` would return to 2 each time and the updates would never stop.
    EXPECT_EQ(copy->run, 1) << "the nudge of its own update is not a new change";
    h.Step();
    EXPECT_EQ(copy->run, 0);
    // Extra frames, to catch updates that start up again later.
    h.Step(5);
    EXPECT_FALSE(copy->IsUpdating());
    EXPECT_EQ(Source().SizeDelta(), Vector2(80, 30)) << "the nudge is undone";
}

TEST_F(SizeCopyTest, ChangesWithinAFrameQueueAtMostTwoUpdatesAndDisablingDropsThem) {
    Source().SetSizeDelta({60, 30});
    Source().SetSizeDelta({70, 30});
    Source().SetSizeDelta({90, 30});
    // Three changes within one frame still leave 2, not 6.
    EXPECT_EQ(copy->run, 2);
    h.Step();
    Source().SetSizeDelta({100, 30});
    // One update had been used up, and the new change refills the count to 2 instead of adding to
    // the remaining 1.
    EXPECT_EQ(copy->run, 2);
    h.Step(2);
    // Only the latest width counts: 100 + 4 = 104.
    EXPECT_EQ(TargetSize(), Vector2(104, 10));
    h.Step();
    EXPECT_FALSE(copy->IsUpdating());

    Source().SetSizeDelta({20, 30});
    // An update is pending at this moment; if it were kept, the target would become 20 + 4 = 24
    // wide.
    copy->SetEnabled(false);
    EXPECT_EQ(copy->run, 0);
    EXPECT_FALSE(copy->IsUpdating());
    Source().SetSizeDelta({30, 30});
    h.Step(2);
    EXPECT_EQ(TargetSize(), Vector2(104, 10)) << "nothing is copied while disabled";
}

TEST_F(ScreenAdaptationTest, TheDragThresholdScalesWithTheScreenDensityAndGatesDrags) {
    auto* module = ui.AddEventSystem<engine::ui::StandaloneInputModule>();
    (void)module;
    auto* dpi = ui.eventSystem->GetGameObject().AddComponent<DPIDragThreshold>();
    dpi->eventSystem = ui.eventSystem;
    struct Case {
        float dpi;
        int base, expected;
    };
    // The expected values fit base * dpi / 160, but never less than the base. 480 dpi gives 5 * 3
    // = 15, and 200 dpi gives 6.25, which becomes 6. At 120 dpi the result would be 3.75, so the
    // base of 5 stays, as it does for a density of 0.
    for (const Case& c :
         {Case{480, 5, 15}, Case{120, 5, 5}, Case{0, 5, 5}, Case{400, 4, 10}, Case{200, 5, 6}}) {
        Screen::SetDpi(c.dpi);
        dpi->baseDragThreshold = c.base;
        dpi->UpdateNow();
        EXPECT_EQ(ui.eventSystem->pixelDragThreshold, c.expected) << c.dpi << " dpi";
    }

    // The table ended at 200 dpi, so the threshold of 15 has to be set up again.
    Screen::SetDpi(480);
    dpi->baseDragThreshold = 5;
    dpi->UpdateNow();
    ui.Recorded("Handle", {100, 100}, {100, 100});
    ui.TouchDown({100, 100});
    ui.TouchMove({112, 100});
    // Discards the events recorded so far, so that the next check sees only what the following
    // move causes.
    ui.Take();
    ui.TouchMove({114, 100});
    EXPECT_TRUE(ui.Take().empty()) << "14 pixels are below the threshold of 15";
    // The distance counts from the press at 100, not from the previous move: 16 pixels pass the
    // threshold although this step is only 2.
    ui.TouchMove({116, 100});
    EXPECT_EQ(ui.Take(), (std::vector<std::string>{"begindrag:Handle", "drag:Handle"}));
}

TEST_F(ScreenAdaptationTest, AnchorsSetAlongOneAxisKeepTheOther) {
    RectTransform& rect = *RectTransform::Of(*ui.Element("Panel", {200, 200}, {10, 10}));
    // All values differ between the axes, so mixing up x and y or minimum and maximum would show.
    rect.SetAnchors({0.1f, 0.2f}, {0.3f, 0.4f});
    rect.SetPivot({0.5f, 0.6f});
    RectTransformExtensions::SetAnchorX(rect, 0, 1, 0);
    EXPECT_EQ(rect.AnchorMin(), Vector2(0, 0.2f));
    EXPECT_EQ(rect.AnchorMax(), Vector2(1, 0.4f));
    EXPECT_EQ(rect.Pivot(), Vector2(0, 0.6f));
    // Continues from the result of the horizontal call, whose x values must survive the vertical
    // one.
    RectTransformExtensions::SetAnchorY(rect, 0.5f, 0.5f, 1);
    EXPECT_EQ(rect.AnchorMin(), Vector2(0, 0.5f));
    EXPECT_EQ(rect.AnchorMax(), Vector2(1, 0.5f));
    EXPECT_EQ(rect.Pivot(), Vector2(0, 1));
}

TEST_F(ScreenAdaptationTest, VisibilityInsideAViewport) {
    RectTransform& view = *RectTransform::Of(*ui.Element("View", {200, 200}, {200, 200}));  // 100..300
    struct Case {
        Vector2 centre, size;
        bool fully, partially;
    };
    // The edges count as inside. The second item spans 100 to 200 and is still fully visible; the
    // fourth spans 300 to 350 and is partially visible by merely touching the edge; the last
    // begins at 315 and is out.
    const Case cases[] = {
        {{200, 200}, {50, 50}, true, true},    // inside
        {{150, 150}, {100, 100}, true, true},  // sharing the corner
        {{300, 200}, {50, 50}, false, true},   // across the right edge
        {{325, 200}, {50, 50}, false, true},   // touching the right edge
        {{340, 200}, {50, 50}, false, false},  // outside
    };
    for (const Case& c : cases) {
        engine::SceneObject* obj = ui.Element("Item", c.centre, c.size);
        RectTransform& item = *RectTransform::Of(*obj);
        EXPECT_EQ(MathUGUI::IsFullyVisibleIN(item, view), c.fully) << c.centre.x << "," << c.centre.y;
        EXPECT_EQ(MathUGUI::IsPartiallyVisibleIN(item, view), c.partially) << c.centre.x << "," << c.centre.y;
        engine::DestroyImmediate(obj);
    }
    // The centre 200 plus and minus half of 200 gives the corners 100 and 300, in a plane at z =
    // 0.
    const engine::Bounds box = MathUGUI::GetBounds(view);
    EXPECT_EQ(box.Min(), Vector3(100, 100, 0));
    EXPECT_EQ(box.Max(), Vector3(300, 300, 0));
}

TEST_F(ScreenAdaptationTest, AScreenPointConvertsToTheCanvasWorldPosition) {
    h.Step();
    // On this test canvas one world unit is one pixel, so the point comes back unchanged.
    EXPECT_EQ(CanvasExtensions::ConvertScreenPoint(*ui.canvas, {120, 250}), Vector2(120, 250));
}

}  // namespace
