/*
 * Checks how anchors, pivot, anchored position and size delta become world corners, who hears
 * about a size change, and how screen points are tested against a rect. Most tests place children
 * on the 400 x 400 canvas, where the expected coordinates can be worked out by hand. A rect gives
 * its new geometry straight after a setter, while a new screen size or scale factor arrives with
 * the next frame. The scale factor's arithmetic is checked on a scaler outside any scene, and once
 * more through a whole scaled canvas.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::ui::test {
namespace {

class RectTransformTest : public UiTest {
protected:
    // Without a parent given, the child goes straight under the canvas. The scene owns the object;
    // the reference is only borrowed.
    RectTransform& Child(SceneObject* parent = nullptr) {
        SceneObject* obj = h.Create("Child", &(parent ? parent : canvasObject)->GetTransform());
        return RectTransform::Ensure(*obj);
    }
    // World corners start at the bottom left, so 0 and 2 are opposite ones. For a rotated rect
    // they would no longer be its lowest-left and highest-right points.
    static Vector2 BottomLeft(const RectTransform& rt) { return Vector2(rt.GetWorldCorners()[0]); }
    static Vector2 TopRight(const RectTransform& rt) { return Vector2(rt.GetWorldCorners()[2]); }
};

// Counts the size changes it hears.
class ResizeCounter : public UIBehaviour {
    ENGINE_TYPE(ResizeCounter, UIBehaviour)
public:
    int count = 0;
    void OnRectTransformDimensionsChange() override { ++count; }
};
ENGINE_REGISTER_TYPE(ResizeCounter)

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizePlaceTheRectInItsParent) {
    // The size is the span between the anchors plus the size delta, and the position moves the
    // pivot away from the anchors. With a margin: 400 - 20 = 380 wide, centred, gives x from 10 to
    // 390. In the top-right corner the pivot lands at 400 - 10 = 390, and the 50 wide rect reaches
    // back to 340.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vector2 bottomLeft, topRight;
    };
    // The parent is the 400 x 400 canvas.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 175}, {250, 225}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {"top-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 50},
         {340, 340},
         {390, 390}},
        {"top-left, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {20, 20}, {5, 375}, {25, 395}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {390, 380}},
        {"stretched across, pivot at its bottom",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 10},
         {0, 30},
         {0, 210},
         {400, 240}},
        {"stretched up the right third",
         {2 / 3.0f, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {266.6667f, 0},
         {400, 400}},
    };
    for (const Case& c : cases) {
        RectTransform& rt = Child();
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.position);
        // Two thirds has no exact float value, so the corners are compared with a small tolerance.
        EXPECT_NEAR(BottomLeft(rt).x, c.bottomLeft.x, 1e-3f) << c.name;
        EXPECT_NEAR(BottomLeft(rt).y, c.bottomLeft.y, 1e-3f) << c.name;
        EXPECT_NEAR(TopRight(rt).x, c.topRight.x, 1e-3f) << c.name;
        EXPECT_NEAR(TopRight(rt).y, c.topRight.y, 1e-3f) << c.name;
        EXPECT_NEAR(rt.Size().x, c.topRight.x - c.bottomLeft.x, 1e-3f) << c.name;
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    RectTransform& rt = Child();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_EQ(BottomLeft(rt), Vector2(10, 20));
    // The upper offset is measured from the upper anchor: 400 - 30 = 370 and 400 - 40 = 360. The
    // corner set before it has not moved, although the size and the pivot's place both changed.
    EXPECT_EQ(TopRight(rt), Vector2(370, 360));
    EXPECT_EQ(rt.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.OffsetMax(), Vector2(-30, -40));

    // The anchors stay stretched across 400, so a width of 100 is reached with a size delta of
    // -300.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt.Size().x, 100);
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    // The inset counts down from the parent's top edge: 400 - 15 = 385, and 50 lower is 335.
    EXPECT_EQ(TopRight(rt).y, 385);
    EXPECT_EQ(BottomLeft(rt).y, 335);
}

TEST_F(RectTransformTest, SizeChangesAreReportedToTheRectAndItsStretchedChildrenOnly) {
    RectTransform& panel = Child();
    panel.SetSizeDelta({200, 200});
    auto* panelCounter = panel.GetGameObject().AddComponent<ResizeCounter>();
    int raised = 0;
    panel.onDimensionsChanged.Add([&] { ++raised; });
    RectTransform& stretched = Child(&panel.GetGameObject());
    stretched.SetAnchors({0, 0}, {1, 1});
    auto* stretchedCounter = stretched.GetGameObject().AddComponent<ResizeCounter>();
    // This child keeps the default anchors, which do not stretch, so a wider panel leaves its size
    // alone.
    RectTransform& fixed = Child(&panel.GetGameObject());
    auto* fixedCounter = fixed.GetGameObject().AddComponent<ResizeCounter>();
    h.Step();

    panel.SetSizeDelta({300, 200});
    // The report comes within the setter call, with no frame in between. A count of exactly 1 also
    // shows that adding the counters and running the first frame raised nothing.
    EXPECT_EQ(panelCounter->count, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(stretchedCounter->count, 1);
    EXPECT_EQ(fixedCounter->count, 0);
    // The same size again, a move, and quiet frames change nothing.
    panel.SetSizeDelta({300, 200});
    panel.SetAnchoredPosition({40, 0});
    h.Step(3);
    EXPECT_EQ(panelCounter->count, 1);
    EXPECT_EQ(stretchedCounter->count, 1);

    // A new screen size reaches the elements stretched to the canvas at the next frame.
    RectTransform& full = Child();
    full.SetAnchors({0, 0}, {1, 1});
    full.SetSizeDelta({0, 0});
    auto* fullCounter = full.GetGameObject().AddComponent<ResizeCounter>();
    h.Step();
    Screen::SetSize(500, 300);
    h.Step();
    EXPECT_EQ(fullCounter->count, 1);
    EXPECT_EQ(full.Size(), Vector2(500, 300));
    // The panel is not stretched to the canvas, so the new screen size leaves its size, and its
    // count, as they were.
    EXPECT_EQ(panelCounter->count, 1);
}

TEST_F(RectTransformTest, AMoveOfTheTransformIsReadBackAsTheAnchoredPosition) {
    RectTransform& rt = Child();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetAnchoredPosition({50, 50});
    // A tween or a script moving the local position.
    Vector3 local = rt.GetTransform().LocalPosition();
    rt.GetTransform().SetLocalPosition(local + Vector3(10, -5, 0));
    // Read once before a frame and once after it: the frame must keep the moved position and not
    // put the old one back from the stored anchored position.
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(60, 45));
    h.Step();
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(60, 45));
    EXPECT_EQ(Vector2(rt.GetTransform().Position()), Vector2(60, 45));
}

TEST_F(RectTransformTest, ScreenPointsHitTheRectInclusiveOfItsEdges) {
    RectTransform& rt = Child();
    rt.SetSizeDelta({100, 100});
    rt.GetTransform().SetLocalRotation(Quat::Euler(0, 0, 45));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {200 + 60, 200}, local));
    // The rect is turned, so a point 60 to the right on the screen lies at 60 * cos 45° = 42.4
    // along the rect's own x axis.
    EXPECT_NEAR(local.x, 60 * std::cos(glm::radians(45.0f)), 1e-3f);
    // Turned by 45 degrees the corner reaches 70.7 pixels out along the axes.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {200 + 69, 200}));
    // This point would be inside the unturned square. Turned, a side faces the diagonal at a
    // distance of 50, and the point is 63.6 out.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {200 + 45, 200 + 45}));
    rt.GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    // The constructor takes w first, so the rotation is now the identity and the rect spans 150 to
    // 250. This point is its corner exactly, and the next one is half a pixel outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {250, 250}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {250.5f, 200}));
}

TEST(CanvasScalerTest, TheScaleFactorMatchesWidthHeightOrABlendOfBoth) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    struct Case {
        Mode mode;
        Match match;
        float weight;
        Vector2 screen;
        float dpi;
        float expected;
    };
    // With a reference of 1080 x 1920, a 2160 x 1920 screen has the ratios 2 for width and 1 for
    // height. Weight 0 takes the width's, weight 1 the height's, Expand the smaller and Shrink the
    // larger. At 2160 x 960 the ratios are 2 and 0.5, whose logarithms cancel at half weight, so
    // the result is 1. The physical size case is 192 / 96 = 2.
    const Case cases[] = {
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {1080, 1920}, 0, 1},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.3f, {540, 960}, 0, 0.5f},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {2160, 1920}, 0, 2},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, {2160, 1920}, 0, 1},
        // Blended in log space: twice as wide at half the weight is the square root of two.
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {2160, 1920}, 0, 1.41421356f},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {2160, 960}, 0, 1},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, {1080, 3840}, 0, 2},
        {Mode::ScaleWithScreenSize, Match::Expand, 0, {2160, 1920}, 0, 1},
        {Mode::ScaleWithScreenSize, Match::Shrink, 0, {2160, 1920}, 0, 2},
        {Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, {2160, 1920}, 0, 1.5f},
        {Mode::ConstantPhysicalSize, Match::MatchWidthOrHeight, 0, {1080, 1920}, 192, 2},
        {Mode::ConstantPhysicalSize, Match::MatchWidthOrHeight, 0, {1080, 1920}, 0, 1},  // fallback 96 dpi
    };
    for (const Case& c : cases) {
        CanvasScaler s;
        s.uiScaleMode = c.mode;
        s.screenMatchMode = c.match;
        s.matchWidthOrHeight = c.weight;
        s.referenceResolution = {1080, 1920};
        // Set in each case, but only the constant pixel size returns it; the other modes must work
        // out their own factor.
        s.scaleFactor = 1.5f;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen, c.dpi), c.expected, 1e-4f)
            << int(c.mode) << "/" << int(c.match) << " w" << c.weight << " " << c.screen.x << "x"
            << c.screen.y;
    }
}

TEST_F(RectTransformTest, AScaledCanvasLaysOutInReferenceUnitsAndCoversTheScreen) {
    Screen::SetSize(540, 960);
    SceneObject* obj = h.Create("Scaled");
    obj->AddComponent<Canvas>();
    auto* scaler = obj->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    RectTransform& corner = Child(obj);
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({200, 100});
    h.Step();
    // 540 / 1080 and 960 / 1920 are both 0.5, so the result does not depend on how width and
    // height are weighted.
    EXPECT_FLOAT_EQ(obj->GetComponent<Canvas>()->scaleFactor, 0.5f);
    // The canvas rect is the screen divided by the factor, 540 / 0.5 by 960 / 0.5, so children are
    // laid out in reference units while world corners stay in pixels.
    EXPECT_EQ(RectTransform::Of(*obj)->Size(), Vector2(1080, 1920));
    // 200 x 100 reference units are 100 x 50 pixels in the top-right corner of the screen.
    EXPECT_EQ(TopRight(corner), Vector2(540, 960));
    EXPECT_EQ(BottomLeft(corner), Vector2(440, 910));
}

}  // namespace
}  // namespace engine::ui::test
