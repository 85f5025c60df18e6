/*
 * Loads a canvas from JSON, renders it through the real GL path and compares pixels with the
 * places where layout says the elements are. SetUp fixes the screen size and shares the sprites
 * and font before the scene loads; each test then draws one frame and reads rects back from the
 * live objects. Pixel coordinates start at the bottom-left with y going up. Most colour checks
 * count the share of matching pixels in a region, because glyph and shape edges are blended.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GlTestSupport.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRenderItems.h"
#include "engine/ui/UiResources.h"
#include "tests/support/FrameHarness.h"

namespace engine::test {
namespace {

// A canvas as content builds it, on a 360 x 640 screen scaled from a 720 x 1280 reference: every canvas
// unit is half a pixel. Each element is placed by its anchors and pivot from a different corner or edge.
constexpr const char* CANVAS = R"({ "objects": [
  { "name": "Ui", "components": [
      { "type": "Canvas" },
      { "type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [720, 1280] } ],
    "children": [
      // A bar along the bottom, filled to 30% from the left.
      { "name": "Bar", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [40, 40], "sizeDelta": [640, 80] },
          { "type": "Image", "color": "#00ff00", "imageType": 2, "fillMethod": 0, "fillAmount": 0.3 } ] },
      // A red disc in the top-right corner.
      { "name": "Badge", "components": [
          { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
            "anchoredPosition": [-40, -40], "sizeDelta": [200, 200] },
          { "type": "Image", "sprite": "circle", "color": "#ff0000" } ] },
      // A yellow title hanging from the top edge, centred in its rect.
      { "name": "Title", "components": [
          { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
            "anchoredPosition": [0, -300], "sizeDelta": [700, 120] },
          { "type": "Text", "text": "SIEGE", "fontSize": 96, "alignment": 1, "color": "#ffff00" } ] },
      // White text on the left edge whose first half is tagged cyan.
      { "name": "Label", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
            "anchoredPosition": [40, 0], "sizeDelta": [600, 100] },
          { "type": "Text", "text": "<color=#00ffff>MMM</color>MMM", "fontSize": 60, "alignment": 3 } ] },
      // A typewriter reveal showing three of six characters.
      { "name": "Typed", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [40, 500], "sizeDelta": [600, 100] },
          { "type": "Text", "text": "MMMMMM", "fontSize": 60, "alignment": 3, "maxVisibleCharacters": 3 } ] },
      // A white square faded to half by its group.
      { "name": "Panel", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [40, 200], "sizeDelta": [200, 200] },
          { "type": "CanvasGroup", "alpha": 0.5 } ],
        "children": [ { "name": "Square", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "Image" } ] } ] },
      // A blue strip three times wider than the mask it sits in.
      { "name": "Viewport", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [400, 200], "sizeDelta": [200, 200] },
          { "type": "RectMask2D" } ],
        "children": [ { "name": "Strip", "components": [
          { "type": "RectTransform", "sizeDelta": [600, 100] },
          { "type": "Image", "color": "#0000ff" } ] } ] }
    ] }
] })";

// Holds the loaded canvas for one test. The screen size, input state and UI resources are static,
// so they are set up before loading, and the screen and input are put back afterwards.
class CanvasRenderTest : public GlTest {
protected:
    static constexpr glm::ivec2 SIZE{360, 640};

    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only returns from that function. Without this check the code
        // below would go on to use an environment that isn't available.
        if (IsSkipped()) return;
        ui::Screen::SetSize(SIZE.x, SIZE.y);
        ui::UiInput::Reset();
        // Measured with what is drawn.
        ui::UiResources::SetSprites(Env().sprites);
        ui::UiResources::SetFont(Env().font);
        h.LoadSceneText(CANVAS);
        // One step lets the loaded objects run a frame before anything is measured or drawn.
        h.Step();
    }
    void TearDown() override {
        ui::UiInput::Reset();
        ui::Screen::Reset();
    }
    // Draws the canvas as it stands now. The list starts with no meshes and an opaque black
    // background, so any other colour in the image comes from the UI. Setting the environment
    // variable to a path also writes the image there, and a later frame overwrites an earlier one.
    Image Frame() {
        RenderList list;
        list.camera.clearColor = glm::vec4(0, 0, 0, 1);
        ui::BuildUiRenderItems(h.GetEngine(), list, SIZE.x, SIZE.y);
        Image image = RenderImage(list, SIZE);
        if (const char* path = std::getenv("PS_GL_CANVAS_PNG")) WritePng(path, image);
        return image;
    }
    // The element's rect in pixels, from its world corners.
    static PixelRect RectOf(const char* path) {
        // Corner 0 is the bottom-left and corner 2 the top-right, so their difference gives width
        // and height. The path must name an existing object, since the result of Find is
        // dereferenced.
        const auto c = ui::RectTransform::Of(*Engine::Current().Find(path))->GetWorldCorners();
        return PixelRect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // Trims the border on each side to keep blended edge pixels out of a check. A 96 x 40 rect
    // inset by 2 becomes 92 x 36, which is why both sizes lose twice the amount.
    static PixelRect Inset(PixelRect r, float by) {
        return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
    }
    // Takes the size in screen pixels, not canvas units: a fontSize of 96 is measured as 48 here.
    static float TextWidth(const char* text, float pixels) { return Env().font->Measure(text, pixels); }
    static GlEnvironment& Env() { return GlEnvironment::Get(); }

    testing::FrameHarness h;
};

constexpr glm::vec3 BLACK(0), WHITE(1), RED(1, 0, 0), GREEN(0, 1, 0), BLUE(0, 0, 1), YELLOW(1, 1, 0),
    CYAN(0, 1, 1);

TEST_F(CanvasRenderTest, ImagesShowTheirColourSpriteAndFillWhereTheirRectsAre) {
    ASSERT_NE(Env().font, nullptr);
    const Image image = Frame();

    // The bar: 320 x 40 pixels at (20, 20), its left 30% green.
    const PixelRect bar = RectOf("Ui/Bar");
    // Canvas units are halved: position 40 becomes 20, and the size 640 x 80 becomes 320 x 40.
    EXPECT_EQ(bar.x, 20);
    EXPECT_EQ(bar.y, 20);
    EXPECT_EQ(bar.width, 320);
    EXPECT_EQ(bar.height, 40);
    // 30% of 320 is 96 pixels. The inset on both sides of that boundary leaves a gap of four
    // pixels where the fill may blend.
    const float filled = bar.width * 0.3f;
    EXPECT_GT(ShareNear(image, Inset({bar.x, bar.y, filled, bar.height}, 2), GREEN, 0.05f), 0.99f);
    EXPECT_GT(
        ShareNear(image, Inset({bar.x + filled, bar.y, bar.width - filled, bar.height}, 2), BLACK, 0.05f),
        0.99f);
    EXPECT_GT(ShareNear(image, {0, 0, 360, 18}, BLACK, 0.01f), 0.999f);  // nothing below it

    // The disc: a red 100-pixel circle in the top-right corner, 20 pixels from both edges, with clear
    // corners.
    const PixelRect badge = RectOf("Ui/Badge");
    // The pivot is the top-right corner, so the offset of -40 units leaves 20 pixels: 360 - 20 =
    // 340 across and 640 - 20 = 620 up.
    EXPECT_EQ(badge.x + badge.width, 340);
    EXPECT_EQ(badge.y + badge.height, 620);
    EXPECT_EQ(badge.width, 100);
    // The middle 40 x 40 square lies wholly inside the disc, its corners about 28 pixels from the
    // centre against a radius of 50.
    EXPECT_GT(ShareNear(image, {badge.x + 30, badge.y + 30, 40, 40}, RED, 0.05f), 0.99f);
    // Three pixels in from a corner is about 66 pixels from the centre, outside the disc. A sprite
    // drawn as a plain quad would be red here.
    EXPECT_EQ(PixelAt(image, int(badge.x + 3), int(badge.y + 3)), BLACK);
    EXPECT_EQ(PixelAt(image, int(badge.x + badge.width - 3), int(badge.y + badge.height - 3)), BLACK);

    // The group's half alpha over black.
    const PixelRect panel = RectOf("Ui/Panel");
    EXPECT_EQ(panel.x, 20);
    EXPECT_EQ(panel.y, 100);
    // White at alpha 0.5 over black gives 0.5 in each channel. The square has no alpha of its own,
    // so this shows that the group's value reaches its child.
    EXPECT_GT(ShareNear(image, Inset(panel, 2), glm::vec3(0.5f), 0.03f), 0.99f);

    // The strip only inside its mask.
    const PixelRect viewport = RectOf("Ui/Viewport");
    EXPECT_EQ(viewport.x, 200);
    // The strip is 300 x 50 pixels around the mask's centre, so it covers y from 125 to 175. Rows
    // 130 to 170 stay clear of its edges.
    EXPECT_GT(ShareNear(image, {viewport.x + 2, 130, viewport.width - 4, 40}, BLUE, 0.05f), 0.99f);
    // The mask spans x from 200 to 300 while the strip would reach from 100 to 400. These two
    // points would be blue if clipping failed on either side.
    EXPECT_EQ(PixelAt(image, 190, 150), BLACK);
    EXPECT_EQ(PixelAt(image, 310, 150), BLACK);
    EXPECT_EQ(PixelAt(image, 250, 110), BLACK);  // inside the mask, off the strip
}

TEST_F(CanvasRenderTest, TextShowsInsideItsRectAlignedStyledAndRevealed) {
    // TextWidth dereferences the font, so a missing one has to end the test here.
    ASSERT_NE(Env().font, nullptr);
    const Image image = Frame();

    // The title: 48-pixel glyphs centred at the top of a rect 350 pixels wide whose top is 150 below the
    // screen's.
    const PixelRect title = RectOf("Ui/Title");
    // The top edge hangs 300 units, or 150 pixels, below the screen's top: 640 - 150 = 490.
    EXPECT_EQ(title.y + title.height, 490);
    EXPECT_EQ(title.width, 350);
    const float width = TextWidth("SIEGE", 48);
    // The rect is centred on x = 180, half the screen width, so centred text starts half its own
    // width to the left of that.
    const PixelRect glyphs{180 - width / 2, title.y, width, title.height};
    // Strokes fill just part of their box, so a modest share is enough to prove that the text is
    // there.
    EXPECT_GT(ShareNear(image, glyphs, YELLOW, 0.2f), 0.15f);
    EXPECT_GT(ShareNear(image, {title.x, title.y, glyphs.x - title.x - 2, title.height}, BLACK, 0.01f),
              0.999f);
    EXPECT_GT(
        ShareNear(image,
                  {glyphs.x + width + 2, title.y, title.x + title.width - glyphs.x - width - 2, title.height},
                  BLACK, 0.01f),
        0.999f);
    // Upper aligned: the lower part of its rect is empty.
    EXPECT_GT(ShareNear(image, {title.x, title.y, title.width, 6}, BLACK, 0.01f), 0.999f);

    // The label: cyan where the tag covers it, white after.
    const PixelRect label = RectOf("Ui/Label");
    EXPECT_EQ(label.x, 20);
    EXPECT_FLOAT_EQ(label.y + label.height / 2, 320);
    // Measured without the colour tag, because markup must take up no width on screen. The 60-unit
    // font is 30 pixels high.
    const float half = TextWidth("MMM", 30);
    const PixelRect tagged{label.x, label.y, half - 2, label.height};
    // Starts two pixels after the tagged half and ends two pixels before the end of the text, so
    // neither region picks up the other's edge.
    const PixelRect plain{label.x + half + 2, label.y, half - 4, label.height};
    EXPECT_GT(ShareNear(image, tagged, CYAN, 0.2f), 0.1f);
    // The wider tolerance makes this check stricter: even a pixel merely close to white would
    // count, and none may.
    EXPECT_EQ(ShareNear(image, tagged, WHITE, 0.3f), 0.0f);
    EXPECT_GT(ShareNear(image, plain, WHITE, 0.2f), 0.1f);
    EXPECT_EQ(ShareNear(image, plain, CYAN, 0.3f), 0.0f);

    // The reveal: the first three characters drawn, the rest of the line empty.
    const PixelRect typed = RectOf("Ui/Typed");
    const PixelRect shown{typed.x, typed.y, half - 2, typed.height};
    // Runs from just after the third character to the end of the rect. The other three characters
    // would fall here if the limit were ignored.
    const PixelRect hidden{typed.x + half + 2, typed.y, typed.width - half - 2, typed.height};
    EXPECT_GT(ShareNear(image, shown, WHITE, 0.2f), 0.1f);
    EXPECT_GT(ShareNear(image, hidden, BLACK, 0.01f), 0.999f);
}

}  // namespace
}  // namespace engine::test
