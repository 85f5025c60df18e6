/*
 * Checks how a text element measures, draws and hit-tests its string, with the UI font itself as
 * the yardstick: expected widths come from measuring plain fragments instead of stored numbers.
 * Each test builds an element through MakeText, changes its fields, and then asks for a preferred
 * size, a populated draw item or the link under a point. Populate is called directly, so drawing
 * is checked without a renderer.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiResources.h"

namespace engine::ui::test {
namespace {

class TextTest : public UiTest {
protected:
    // A fatal failure here keeps the test body from running, so Width can use the font without a
    // null check of its own.
    void SetUp() override { ASSERT_NE(UiResources::Font(), nullptr) << "the UI font did not load"; }
    // The font size of 20 matches the default in Width. Change both together, or the width
    // comparisons stop lining up.
    Text* MakeText(const std::string& value, Vector2 size = {300, 100}) {
        SceneObject* obj = h.Create("Text", &canvasObject->GetTransform());
        RectTransform::Ensure(*obj).SetSizeDelta(size);
        Text* t = obj->AddComponent<Text>();
        t->fontSize = 20;
        t->SetText(value);
        return t;
    }
    static float Width(const std::string& s, float size = 20, bool bold = false) {
        return UiResources::Font()->Measure(s, size, bold);
    }
    static UiText Drawn(const Text& t, UiDrawState state = {}) {
        std::vector<UiItem> out;
        t.Populate(out, state);
        // This check does not end the test, so the next line still has to guard against an empty
        // list before it reads the front item.
        EXPECT_EQ(out.size(), 1u);
        return out.empty() ? UiText{} : std::get<UiText>(out.front());
    }
};

TEST_F(TextTest, PreferredWidthIsTheWidestLineWithItsStyles) {
    Text* t = MakeText("ab\nabcd");
    EXPECT_FLOAT_EQ(t->PreferredWidth(), Width("abcd"));
    t->SetText("<b>abcd</b>");
    EXPECT_FLOAT_EQ(t->PreferredWidth(), Width("abcd", 20, true));
    EXPECT_GT(t->PreferredWidth(), Width("abcd"));
    t->SetText("ab<size=40>cd</size>");
    EXPECT_NEAR(t->PreferredWidth(), Width("ab") + Width("cd", 40), 1.0f);
    // Tags are not measured, unless rich text is off.
    t->SetText("<color=red>abcd</color>");
    EXPECT_FLOAT_EQ(t->PreferredWidth(), Width("abcd"));
    t->richText = false;
    EXPECT_FLOAT_EQ(t->PreferredWidth(), Width("<color=red>abcd</color>"));
}

TEST_F(TextTest, PreferredHeightGrowsWithWrappedAndBrokenLines) {
    Text* t = MakeText("one two three four five six seven", {1000, 100});
    float oneLine = t->PreferredHeight();
    t->SetText("one two three four\nfive six seven");
    float twoLines = t->PreferredHeight();
    // A second line has to add more than half of the first line's height.
    EXPECT_GT(twoLines, oneLine * 1.5f);
    // Narrow enough to wrap each word onto its own line.
    t->SetText("one two three four five six seven");
    RectTransform::Ensure(t->GetGameObject()).SetSizeDelta({Width("three") + 2, 100});
    // Seven words on seven lines against the two lines above gives a ratio of about 3.5, which
    // leaves room over the factor of 3.
    EXPECT_GT(t->PreferredHeight(), twoLines * 3);
    t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    // With overflow the narrow rect no longer breaks the line, so the height falls back to that of
    // one line.
    EXPECT_FLOAT_EQ(t->PreferredHeight(), oneLine);
}

TEST_F(TextTest, TheDrawnTextCarriesItsStylesFadedByItsGroup) {
    Text* t = MakeText("a<color=#ff0000>b</color><b>c</b>d");
    t->color = Color(1, 1, 1, 0.8f);
    t->maxVisibleCharacters = 2;
    t->alignment = TextAnchor::MiddleCenter;
    UiDrawState state;
    state.groupAlpha = 0.5f;
    UiText item = Drawn(*t, state);
    EXPECT_EQ(item.text, "abcd");
    // The limit travels beside the text: the string stays whole at four characters and only the
    // count says that two are shown.
    EXPECT_EQ(item.visibleCharacters, 2);
    EXPECT_EQ(item.alignment, TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(item.fontSize, 20);
    // The element's own alpha times the group's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(item.color.a, 0.4f);
    ASSERT_EQ(item.spans.size(), 2u);
    // Offsets count in the text without tags, so "b" in "abcd" is at 1.
    EXPECT_EQ(item.spans[0].start, 1);
    // The tag's colour replaces the element's, so the 0.8 plays no part: 1 * 0.5 = 0.5.
    EXPECT_EQ(item.spans[0].color, glm::vec4(1, 0, 0, 0.5f));  // its own colour at the group's fade
    EXPECT_TRUE(item.spans[1].bold);
    EXPECT_EQ(item.spans[1].color, item.color);
    EXPECT_EQ(t->CharacterCount(), 4);
    t->SetText("ab\ncd");
    // The string holds five characters, but the line break is not counted.
    EXPECT_EQ(t->CharacterCount(), 4);
}

TEST_F(TextTest, ScaledCanvasesDrawTextAndSizeTagsInScreenPixels) {
    // The transform scale and scaleFactor are set to the same 2, so the expected values double: 20
    // to 40, the size tag's 30 to 60, and the width of 300 to 600.
    canvas->GetTransform().SetLocalScale(Vector3(2));
    Text* t = MakeText("a<size=30>b</size>");
    canvas->scaleFactor = 2;
    h.Step();
    UiText item = Drawn(*t);
    EXPECT_FLOAT_EQ(item.fontSize, 40);
    ASSERT_EQ(item.spans.size(), 1u);
    EXPECT_FLOAT_EQ(item.spans[0].size, 60);
    EXPECT_FLOAT_EQ(item.placement.rect.width, 600);
}

TEST_F(TextTest, ALinkIsFoundUnderThePointThatShowsIt) {
    // Upper-left aligned in a rect whose top-left corner is at (50, 350).
    Text* t = MakeText("Read <link=\"tos\">terms</link> now", {300, 40});
    Place(t->GetGameObject(), {200, 330});
    // Half the font size below the top edge, which gives y = 340.
    const float lineMiddle = 350 - 20 * 0.5f;
    // Measured widths leave out trailing spaces.
    const float linkStart = 50 + Width("Read t") - Width("t");
    const float linkEnd = 50 + Width("Read terms");
    struct Case {
        float x, y;
        int link;
    };
    // The rect covers y from 310 to 350, so 315 is inside it but under the only line, while 360 is
    // above it.
    const Case cases[] = {
        {(linkStart + linkEnd) / 2, lineMiddle, 0},
        {linkStart + 2, lineMiddle, 0},
        {50 + 5, lineMiddle, -1},                               // "Read"
        {linkEnd + Width("n n") - Width("n"), lineMiddle, -1},  // "now"
        {(linkStart + linkEnd) / 2, 315, -1},                   // below the line
        {(linkStart + linkEnd) / 2, 360, -1},                   // outside the rect
    };
    for (const Case& c : cases)
        EXPECT_EQ(t->FindIntersectingLink({c.x, c.y}), c.link) << c.x << "," << c.y;
    EXPECT_EQ(t->Parsed().links[0].id, "tos");

    // Hidden characters are not hit.
    t->maxVisibleCharacters = 5;
    // Five visible characters cover "Read " with its space, so the whole link is hidden.
    EXPECT_EQ(t->FindIntersectingLink({(linkStart + linkEnd) / 2, lineMiddle}), -1);
}

}  // namespace
}  // namespace engine::ui::test
