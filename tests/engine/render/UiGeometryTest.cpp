/*
 * Checks the vertices and indices that UiGeometry builds from images and text, without drawing
 * anything. Each test fills a placement and a style, calls Add, and reads the vertex list; Clear
 * empties the list so that one builder can serve several cases. The sprite and font atlases are
 * shared by the whole suite. The expected numbers depend on vertex order: a plain quad starts at
 * its bottom-left corner and goes counter-clockwise, so index 0 and index 2 are opposite corners.
 */
#include <gtest/gtest.h>

#include "engine/render/UiGeometry.h"

namespace engine {
namespace {

// Both atlases are created once per suite, not per test, so tests must treat them as read-only. A
// font that fails to load is left null: image tests still run with it, and the text test skips
// itself.
class UiGeometryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sprites = new SpriteAtlas();
        font = new FontAtlas();
        FontSettings small;
        small.bakeSize = 16;  // keeps the bake quick; layout metrics do not depend on it
        if (!font->Load(small)) {
            delete font;
            font = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete sprites;
        delete font;
    }
    static void ExpectNear(glm::vec2 a, glm::vec2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }
    static SpriteAtlas* sprites;
    static FontAtlas* font;
};
SpriteAtlas* UiGeometryTest::sprites = nullptr;
FontAtlas* UiGeometryTest::font = nullptr;

TEST_F(UiGeometryTest, ImagesAreQuadsOnTheirRectTurnedAroundThePivot) {
    UiGeometry g(*sprites, font);
    UiImage image;
    image.sprite = "circle";
    image.color = glm::vec4(1, 0, 0, 0.5f);
    image.placement.rect = PixelRect{10, 20, 30, 40};
    g.Add(image);
    ASSERT_EQ(g.vertices.size(), 4u);
    ASSERT_EQ(g.indices.size(), 6u);
    ExpectNear(g.vertices[0].position, {10, 20});
    // The far corner is origin plus size: 10 + 30 and 20 + 40.
    ExpectNear(g.vertices[2].position, {40, 60});
    EXPECT_EQ(g.vertices[0].color, glm::vec4(0.5f, 0, 0, 0.5f));  // premultiplied
    const SpriteInfo& circle = *sprites->Find("circle");
    EXPECT_EQ(g.vertices[0].uv, glm::vec2(circle.uv.x, circle.uv.y));
    EXPECT_EQ(g.vertices[2].uv, glm::vec2(circle.uv.z, circle.uv.w));
    EXPECT_EQ(g.vertices[0].fill.x, 0.0f);

    // A quarter turn counter-clockwise around the bottom-left corner.
    g.Clear();
    // With the pivot at (10, 20), the turn maps an offset (x, y) to (-y, x). Bottom-right (30, 0)
    // becomes (0, 30), giving (10, 50); top-right (30, 40) becomes (-40, 30), giving (-30, 50).
    image.placement.pivot = {0, 0};
    image.placement.rotation = 90.0f;
    g.Add(image);
    ExpectNear(g.vertices[0].position, {10, 20});
    ExpectNear(g.vertices[1].position, {10, 50});   // the bottom-right corner now points up
    ExpectNear(g.vertices[2].position, {-30, 50});  // the top-right corner to the left

    // Unknown sprites draw solid; empty rects and invisible colours draw nothing.
    g.Clear();
    image.sprite = "nope";
    image.placement.rotation = 0;
    g.Add(image);
    ASSERT_EQ(g.vertices.size(), 4u);
    EXPECT_EQ(g.vertices[0].uv, sprites->WhiteUv());
    g.Clear();
    image.color.a = 0;
    g.Add(image);
    // Alpha goes back to 1 so that the zero width alone has to suppress this second image.
    image.color.a = 1;
    image.placement.rect.width = 0;
    g.Add(image);
    EXPECT_TRUE(g.vertices.empty());
}

TEST_F(UiGeometryTest, SlicedImagesKeepBordersAndShrinkThemWhenTooSmall) {
    UiGeometry g(*sprites, font);
    const SpriteInfo& panel = *sprites->Find("rounded_rect");
    UiImage image;
    image.sprite = "rounded_rect";
    image.type = ImageType::Sliced;
    image.placement.rect = PixelRect{0, 0, 300, 100};
    g.Add(image);
    ASSERT_EQ(g.vertices.size(), 36u);  // nine quads
    // The first quad is the bottom-left corner: border-sized, with the sprite's corner texels.
    ExpectNear(g.vertices[2].position, {panel.border.x, panel.border.y});
    // The border is in sprite pixels, so its share of the sprite's width is the share of the atlas
    // UV range that the corner covers.
    const float u = panel.uv.x + (panel.uv.z - panel.uv.x) * panel.border.x / float(panel.width);
    EXPECT_NEAR(g.vertices[2].uv.x, u, 1e-6f);
    // The last one is the top-right corner.
    ExpectNear(g.vertices[32].position, {300 - panel.border.z, 100 - panel.border.w});
    ExpectNear(g.vertices[34].position, {300, 100});

    // A rect narrower than both borders: the borders share its width and the middle column vanishes.
    g.Clear();
    image.placement.rect = PixelRect{0, 0, panel.border.x, 100};
    g.Add(image);
    // Two columns by three rows leave six quads of four vertices.
    EXPECT_EQ(g.vertices.size(), 24u);
    for (const UiVertex& v : g.vertices)
        EXPECT_LE(v.position.x, panel.border.x + 1e-3f);
}

TEST_F(UiGeometryTest, FillsAndClipsTravelOnTheVertices) {
    UiGeometry g(*sprites, font);
    UiImage image;
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Horizontal;
    image.fillOrigin = 1;
    image.fillAmount = 0.25f;
    image.placement.rect = PixelRect{0, 0, 10, 10};
    image.placement.clip = PixelRect{2, 3, 4, 5};
    g.Add(image);
    ASSERT_EQ(g.vertices.size(), 4u);
    // The first component switches the per-pixel fill test on, the second carries the amount.
    EXPECT_EQ(g.vertices[0].fill, glm::vec2(1.0f, 0.25f));
    EXPECT_EQ(g.vertices[0].fillShape, glm::vec4(-1, 0, 1, 0));  // value = 1 - x: from the right
    // The clip is stored as min and max corners, not as a size: 2 + 4 = 6 and 3 + 5 = 8.
    EXPECT_EQ(g.vertices[0].clip, glm::vec4(2, 3, 6, 8));
    EXPECT_EQ(g.vertices[2].local, glm::vec2(1, 1));

    g.Clear();
    image.fillAmount = 1.0f;
    g.Add(image);
    EXPECT_EQ(g.vertices[0].fill.x, 0.0f);  // full: no per-pixel test
    g.Clear();
    image.fillAmount = 0.0f;
    g.Add(image);
    EXPECT_TRUE(g.vertices.empty());
}

TEST_F(UiGeometryTest, TextBecomesOneDistanceFieldQuadPerVisibleGlyphInsideItsRect) {
    if (!font) GTEST_SKIP() << "system font missing";
    UiGeometry g(*sprites, font);
    UiText text;
    text.text = "Hi you";
    text.fontSize = 20.0f;
    text.placement.rect = PixelRect{100, 200, 200, 30};
    g.Add(text);
    // The space advances the line but emits no quad, so six characters give five.
    ASSERT_EQ(g.vertices.size(), 5u * 4u);
    for (const UiVertex& v : g.vertices) {
        EXPECT_EQ(v.mode, 1.0f);
        // Apart from the right edge, the limits lie a little outside the rect (100 to 300 by 200
        // to 230), leaving room for quads that reach past it.
        EXPECT_GT(v.position.x, 90.0f);
        EXPECT_LT(v.position.x, 300.0f);
        EXPECT_GT(v.position.y, 190.0f);
        EXPECT_LT(v.position.y, 235.0f);
    }
    UiGeometry noFont(*sprites, nullptr);
    noFont.Add(text);
    EXPECT_TRUE(noFont.vertices.empty());
}

}  // namespace
}  // namespace engine
