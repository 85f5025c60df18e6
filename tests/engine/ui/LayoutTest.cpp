/*
 * Checks the sizes and positions that rows, columns, grids and a content fitter give to their
 * rects. Each test builds groups on the canvas, fills them with children that state preferred,
 * minimum or flexible sizes, steps a frame so that the layout runs, and measures the result.
 * Positions are taken from the group's own top-left corner, so the expected numbers follow from
 * padding, spacing and sizes alone. After a later change to a group or a text, another frame has
 * to pass before measuring again.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiResources.h"

namespace engine::ui::test {
namespace {

// A 300 x 100 group centred on the 400 x 400 canvas: its left edge at x 50, its top at y 250.
class LayoutTest : public UiTest {
protected:
    // A test may build several groups, which then lie on top of each other in the middle of the
    // canvas. That does no harm, since Box measures a child against its own parent.
    template <class G>
    G* Group(Vector2 size = {300, 100}) {
        SceneObject* obj = h.Create("Group", &canvasObject->GetTransform());
        RectTransform::Ensure(*obj).SetSizeDelta(size);
        return obj->AddComponent<G>();
    }
    // A preferred size of -1 states no wish for that axis. The 10 x 10 rect matches none of the
    // sizes expected below, so a child that the layout failed to reach does not pass a size check
    // by accident.
    LayoutElement* Child(UIBehaviour& group, float preferredWidth, float preferredHeight = -1) {
        SceneObject* obj = h.Create("Item", &group.GetTransform());
        RectTransform::Ensure(*obj).SetSizeDelta({10, 10});
        auto* e = obj->AddComponent<LayoutElement>();
        e->preferredWidth = preferredWidth;
        e->preferredHeight = preferredHeight;
        return e;
    }
    // Left and top of a child, from the group's left and top edges; its width and height.
    static Vector4 Box(const UIBehaviour& c) {
        // Corner 0 is the bottom left, 1 the top left and 2 the top right. World y grows upwards,
        // so the top is the group's y minus the child's, which makes it grow downwards. These are
        // world units, equal to layout units only while the canvas is not scaled.
        auto corners = RectTransform::Of(c.GetGameObject())->GetWorldCorners();
        auto group = RectTransform::Of(c.GetTransform().Parent()->GetGameObject())->GetWorldCorners();
        return Vector4(corners[0].x - group[0].x, group[1].y - corners[1].y, corners[2].x - corners[0].x,
                       corners[2].y - corners[0].y);
    }
};

TEST_F(LayoutTest, ARowPlacesChildrenByPaddingSpacingAndAlignment) {
    struct Case {
        const char* name;
        TextAnchor alignment;
        bool forceExpand;
        std::vector<float> lefts;
        float width;
    };
    // Packed children are 50 wide with 5 between them, so their lefts rise by 55. Centred, the
    // first starts at 10 + 60 = 70; packed right, the whole surplus comes first: 10 + 120 = 130.
    // Expanded, each child gets 270 / 3 = 90, so the lefts rise by 95.
    const Case cases[] = {
        {"packed left", TextAnchor::UpperLeft, false, {10, 65, 120}, 50},
        // 150 of content, 10 of spacing and 20 of padding leave 120: half of it before the first child.
        {"centred", TextAnchor::MiddleCenter, false, {70, 125, 180}, 50},
        {"packed right", TextAnchor::UpperRight, false, {130, 185, 240}, 50},
        // Expanded, the 270 pixels left by padding and spacing are shared out evenly.
        {"expanded", TextAnchor::UpperLeft, true, {10, 105, 200}, 90},
    };
    for (const Case& c : cases) {
        auto* g = Group<HorizontalLayoutGroup>();
        // The horizontal pair comes first, then the vertical one: 10 at the left and right, 5 at
        // the top and bottom.
        g->padding = {10, 10, 5, 5};
        g->spacing = 5;
        g->childAlignment = c.alignment;
        g->childForceExpandWidth = c.forceExpand;
        g->childForceExpandHeight = false;
        std::vector<LayoutElement*> kids{Child(*g, 50, 30), Child(*g, 50, 30), Child(*g, 50, 30)};
        h.Step();
        for (size_t i = 0; i < kids.size(); ++i) {
            Vector4 box = Box(*kids[i]);
            EXPECT_FLOAT_EQ(box.x, c.lefts[i]) << c.name << " child " << i;
            EXPECT_FLOAT_EQ(box.z, c.width) << c.name << " child " << i;
            EXPECT_FLOAT_EQ(box.w, 30) << c.name << " child " << i;
        }
        float top = Box(*kids[0]).y;
        // The padding leaves 90 of the height and a child takes 30, so centring puts half of the
        // remaining 60 above it: 5 + 30 = 35. The other cases align to the top, right under the
        // padding.
        EXPECT_FLOAT_EQ(top, c.alignment == TextAnchor::MiddleCenter ? 35 : 5) << c.name;
        g->GetGameObject().SetActive(false);
    }
}

TEST_F(LayoutTest, FlexibleChildrenShareTheSurplusByWeightAndTightRowsShrinkTowardTheirMinimum) {
    auto* g = Group<HorizontalLayoutGroup>();
    g->childForceExpandWidth = false;
    LayoutElement* fixed = Child(*g, 60);
    LayoutElement* one = Child(*g, 0);
    LayoutElement* two = Child(*g, 0);
    one->flexibleWidth = 1;
    two->flexibleWidth = 2;
    h.Step();
    // The fixed child leaves 300 - 60 = 240. Weights 1 and 2 split that into 80 and 160, and the
    // last child starts at 60 + 80 = 140.
    EXPECT_FLOAT_EQ(Box(*fixed).z, 60);
    EXPECT_FLOAT_EQ(Box(*one).z, 80);
    EXPECT_FLOAT_EQ(Box(*two).z, 160);
    EXPECT_FLOAT_EQ(Box(*two).x, 140);

    // Too narrow for the preferred sizes: each child lies as far between its minimum and its preferred
    // size as the room allows.
    auto* tight = Group<HorizontalLayoutGroup>({150, 50});
    tight->childForceExpandWidth = false;
    LayoutElement* a = Child(*tight, 100);
    LayoutElement* b = Child(*tight, 100);
    a->minWidth = 50;
    b->minWidth = 50;
    h.Step();
    // The minimums add up to 100 and the preferred widths to 200. A room of 150 is halfway
    // between, so each child gets 50 + 0.5 * 50 = 75.
    EXPECT_FLOAT_EQ(Box(*a).z, 75);
    EXPECT_FLOAT_EQ(Box(*b).x, 75);
}

TEST_F(LayoutTest, AColumnStacksFromTheTopAndSkipsIgnoredAndInactiveChildren) {
    auto* g = Group<VerticalLayoutGroup>({100, 300});
    g->spacing = 10;
    g->childForceExpandHeight = false;
    LayoutElement* first = Child(*g, -1, 40);
    LayoutElement* ignored = Child(*g, -1, 40);
    ignored->ignoreLayout = true;
    // A position the column would not choose itself: finding 123 again after the frame shows that
    // the layout left this child alone.
    RectTransform::Of(ignored->GetGameObject())->SetAnchoredPosition({123, 0});
    LayoutElement* hidden = Child(*g, -1, 40);
    hidden->GetGameObject().SetActive(false);
    LayoutElement* second = Child(*g, -1, 60);
    h.Step();
    EXPECT_EQ(Box(*first), Vector4(0, 0, 100, 40));
    // The second child starts at 40 + 10 = 50. The two skipped children between them add neither
    // height nor spacing, which is also why the preferred height is 40 + 10 + 60 = 110.
    EXPECT_EQ(Box(*second), Vector4(0, 50, 100, 60));
    EXPECT_EQ(RectTransform::Of(ignored->GetGameObject())->AnchoredPosition().x, 123);
    EXPECT_FLOAT_EQ(g->PreferredHeight(), 110);

    g->reverseArrangement = true;
    h.Step();
    // Reversed, the 60 high child comes first, so the other starts at 60 + 10 = 70.
    EXPECT_EQ(Box(*second).y, 0);
    EXPECT_EQ(Box(*first).y, 70);
}

// Cells repeat every 60 units, and three columns take 3 * 50 + 2 * 10 = 170, exactly the group's
// width. Filling by rows, the fourth child opens the second row. From the lower left that row lies
// above the first, so its top is 0. Filling by columns of two, the fourth child is the lower one
// in the second column and the fifth opens the third.
TEST_F(LayoutTest, AGridFillsCellsFromItsStartCorner) {
    struct Case {
        const char* name;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        Vector2 fourth;  // left and top of the fourth child
        Vector2 fifth;
    };
    // Three columns of 50 x 50 cells, 10 apart, five children.
    const Case cases[] = {
        {"rows from the upper left",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {0, 60},
         {60, 60}},
        {"rows from the upper right",
         GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Horizontal,
         {120, 60},
         {60, 60}},
        {"rows from the lower left",
         GridLayoutGroup::Corner::LowerLeft,
         GridLayoutGroup::Axis::Horizontal,
         {0, 0},
         {60, 0}},
        {"columns from the upper left",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         {60, 60},
         {120, 0}},
    };
    for (const Case& c : cases) {
        auto* g = Group<GridLayoutGroup>({170, 300});
        g->cellSize = {50, 50};
        g->spacing = {10, 10};
        g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        g->constraintCount = 3;
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        // Filling by columns needs the number of rows fixed instead. Two rows hold five children
        // in three columns, so the content keeps its size of 170 x 110 and the height check below
        // fits each case.
        if (c.axis == GridLayoutGroup::Axis::Vertical) {
            g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
            g->constraintCount = 2;
        }
        std::vector<LayoutElement*> kids;
        for (int i = 0; i < 5; ++i)
            kids.push_back(Child(*g, -1));
        h.Step();
        // Converting the box to a Vector2 keeps its first two parts, the left and the top.
        EXPECT_EQ(Vector2(Box(*kids[3])), c.fourth) << c.name;
        EXPECT_EQ(Vector2(Box(*kids[4])), c.fifth) << c.name;
        EXPECT_EQ(Box(*kids[0]).z, 50) << c.name;
        EXPECT_FLOAT_EQ(g->PreferredHeight(), 110) << c.name;
        g->GetGameObject().SetActive(false);
    }
}

TEST_F(LayoutTest, AFitterSizesItsRectToItsContent) {
    // The expected widths are measured with this font, so without it the test stops here rather
    // than use a null pointer.
    ASSERT_NE(UiResources::Font(), nullptr);
    SceneObject* label = h.Create("Label", &canvasObject->GetTransform());
    Text* text = label->AddComponent<Text>();
    text->fontSize = 20;
    text->SetText("Hello");
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    h.Step();
    EXPECT_FLOAT_EQ(RectTransform::Of(*label)->Size().x, UiResources::Font()->Measure("Hello", 20));
    // Changing the text is enough to have the width fitted again at the next frame; the test asks
    // for no rebuild.
    text->SetText("Hello there");
    h.Step();
    EXPECT_FLOAT_EQ(RectTransform::Of(*label)->Size().x, UiResources::Font()->Measure("Hello there", 20));

    // A column that grows with its children.
    auto* g = Group<VerticalLayoutGroup>({100, 10});
    g->padding = {0, 0, 4, 6};
    g->GetGameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Child(*g, -1, 30);
    Child(*g, -1, 30);
    h.Step();
    // The fitter sits on the group's own object and takes the height the group prefers, 4 + 30 +
    // 30 + 6 = 70, in place of the 10 it was created with.
    EXPECT_FLOAT_EQ(RectTransform::Of(g->GetGameObject())->Size().y, 70);
}

}  // namespace
}  // namespace engine::ui::test
