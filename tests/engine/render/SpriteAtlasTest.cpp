#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {

class SpriteAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { atlas = new SpriteAtlas(); }
    static void TearDownTestSuite() {
        delete atlas;
        atlas = nullptr;
    }
    // Share of the sprite's pixels that are at least half covered.
    static float Coverage(const SpriteInfo& s) {
        int covered = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                covered += atlas->Bitmap().At(s.x + x, s.y + y)[3] >= 128;
        return float(covered) / float(s.width * s.height);
    }
    static SpriteAtlas* atlas;
};
SpriteAtlas* SpriteAtlasTest::atlas = nullptr;

TEST_F(SpriteAtlasTest, EveryBuiltInSpriteIsDrawnInsideItsCell) {
    const std::vector<std::string> expected = {"circle",
                                               "ring",
                                               "rounded_rect",
                                               "heart",
                                               "coin",
                                               "star",
                                               "arrow",
                                               "particle",
                                               "powerup_multishot",
                                               "powerup_flame",
                                               "powerup_nuke",
                                               "powerup_magnet",
                                               "powerup_backfire",
                                               "powerup_piercing",
                                               "powerup_rocket",
                                               "noise",
                                               "white"};
    for (const std::string& name : expected) {
        const SpriteInfo* s = atlas->Find(name);
        ASSERT_NE(s, nullptr) << name;
        const float coverage = Coverage(*s);
        EXPECT_GT(coverage, 0.1f) << name;
        // Apart from the full-cell textures, shapes leave the cell's corners clear, so nothing bleeds into a
        // neighbour when the atlas is filtered.
        if (!s->tiles && name != "white") {
            EXPECT_LT(coverage, 0.95f) << name;
            EXPECT_EQ(atlas->Bitmap().At(s->x, s->y)[3], 0) << name;
            EXPECT_EQ(atlas->Bitmap().At(s->x + s->width - 1, s->y + s->height - 1)[3], 0) << name;
        }
    }
    EXPECT_EQ(atlas->Find("no_such_sprite"), nullptr);
}

// Filtering at a sprite's edge reads the texels just outside its cell: around every shape they must be clear,
// or a line of the neighbour shows along the shape's quad.
TEST_F(SpriteAtlasTest, NoShapeCellBordersOnOpaqueTexels) {
    const Image& bmp = atlas->Bitmap();
    for (const std::string& name : atlas->Names()) {
        const SpriteInfo& s = *atlas->Find(name);
        if (s.tiles || name == "white") continue;
        int opaque = 0;
        for (int i = 0; i < SpriteAtlas::CELL; ++i) {
            const int outside[4][2] = {{s.x - 1, s.y + i},
                                       {s.x + SpriteAtlas::CELL, s.y + i},
                                       {s.x + i, s.y - 1},
                                       {s.x + i, s.y + SpriteAtlas::CELL}};
            for (const auto& p : outside)
                if (p[0] >= 0 && p[1] >= 0 && p[0] < bmp.width && p[1] < bmp.height)
                    opaque += bmp.At(p[0], p[1])[3] > 0;
        }
        EXPECT_EQ(opaque, 0) << name;
    }
}

TEST_F(SpriteAtlasTest, PixelsArePremultipliedAndShapesAreWhite) {
    for (const char* name : {"circle", "heart", "star", "coin", "powerup_nuke"}) {
        const SpriteInfo& s = *atlas->Find(name);
        for (int y = 0; y < s.height; y += 3) {
            for (int x = 0; x < s.width; x += 3) {
                const uint8_t* p = atlas->Bitmap().At(s.x + x, s.y + y);
                for (int c = 0; c < 3; ++c)
                    ASSERT_LE(p[c], p[3] + 1) << name << " at " << x << "," << y;
                if (std::string(name) != "coin" && std::string(name) != "powerup_nuke") {
                    ASSERT_NEAR(p[0], p[3], 1) << name;
                }
            }
        }
    }
    // The coin keeps its own gold.
    const SpriteInfo& coin = *atlas->Find("coin");
    const uint8_t* centre = atlas->Bitmap().At(coin.x + coin.width / 2 + 30, coin.y + coin.height / 2);
    EXPECT_GT(centre[0], centre[2] + 60);
}

TEST_F(SpriteAtlasTest, AlphaHitTestFollowsTheShapeWithVUp) {
    const SpriteInfo& circle = *atlas->Find("circle");
    EXPECT_GT(atlas->AlphaAt(circle, {0.5f, 0.5f}), 0.99f);
    EXPECT_EQ(atlas->AlphaAt(circle, {0.02f, 0.02f}), 0.0f);
    EXPECT_EQ(atlas->AlphaAt(circle, {1.5f, 0.5f}), 0.0f);
    // The heart's tip is at the bottom and its lobes at the top: v up must find the lobes high.
    const SpriteInfo& heart = *atlas->Find("heart");
    EXPECT_GT(atlas->AlphaAt(heart, {0.3f, 0.75f}), 0.9f);
    EXPECT_EQ(atlas->AlphaAt(heart, {0.2f, 0.1f}), 0.0f);
    EXPECT_EQ(atlas->AlphaAt(heart, {0.5f, 0.91f}), 0.0f);  // the notch between the lobes
    // The arrow points right (+u).
    const SpriteInfo& arrow = *atlas->Find("arrow");
    EXPECT_GT(atlas->AlphaAt(arrow, {0.9f, 0.5f}), 0.5f);
    EXPECT_EQ(atlas->AlphaAt(arrow, {0.1f, 0.75f}), 0.0f);
    EXPECT_GT(atlas->AlphaAt(arrow, {0.7f, 0.68f}), 0.5f);  // the head is wider than the shaft
    EXPECT_EQ(atlas->AlphaAt(arrow, {0.3f, 0.68f}), 0.0f);
}

TEST_F(SpriteAtlasTest, TexturesTileAndUvsMatchTheCell) {
    const SpriteInfo& noise = *atlas->Find("noise");
    EXPECT_TRUE(noise.tiles);
    // Opposite edges of a tiling texture continue each other: the jump across the wrap is as small as the
    // step between neighbouring columns.
    double wrapJump = 0, step = 0;
    for (int y = 0; y < noise.height; ++y) {
        const int first = atlas->Bitmap().At(noise.x, noise.y + y)[0];
        const int second = atlas->Bitmap().At(noise.x + 1, noise.y + y)[0];
        const int last = atlas->Bitmap().At(noise.x + noise.width - 1, noise.y + y)[0];
        wrapJump += std::abs(first - last);
        step += std::abs(first - second);
    }
    EXPECT_LT(wrapJump, step * 3.0 + noise.height);

    const Image& bmp = atlas->Bitmap();
    EXPECT_FLOAT_EQ(noise.uv.x, float(noise.x) / float(bmp.width));
    EXPECT_FLOAT_EQ(noise.uv.w, float(noise.y) / float(bmp.height));  // top edge
    EXPECT_FLOAT_EQ(noise.uv.y, float(noise.y + noise.height) / float(bmp.height));
    EXPECT_GT(atlas->Find("rounded_rect")->border.x, 0.0f);
}

TEST(SpriteAtlasAdd, AddsAndReplacesSpritesAndGrowsTheAtlas) {
    SpriteAtlas atlas;
    const uint32_t version = atlas.Version();
    Image red(16, 8, 4);
    for (size_t i = 0; i < red.pixels.size(); i += 4)
        red.pixels[i] = red.pixels[i + 3] = 255;
    ASSERT_TRUE(atlas.Add("red", red));
    EXPECT_GT(atlas.Version(), version);
    const SpriteInfo* s = atlas.Find("red");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 16);
    EXPECT_EQ(s->height, 8);
    EXPECT_EQ(atlas.Bitmap().At(s->x + 15, s->y + 7)[0], 255);
    EXPECT_GT(atlas.AlphaAt(*s, {0.5f, 0.5f}), 0.99f);

    EXPECT_FALSE(atlas.Add("huge", Image(SpriteAtlas::CELL + 1, 4, 4)));
    EXPECT_FALSE(atlas.Add("", red));
    EXPECT_FALSE(atlas.Add("grey", Image(4, 4, 1)));

    // Adding many more moves v coordinates when the atlas grows, and keeps the earlier pixels.
    const int heightBefore = atlas.Bitmap().height;
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(atlas.Add("extra" + std::to_string(i), red));
    EXPECT_GT(atlas.Bitmap().height, heightBefore);
    s = atlas.Find("red");
    EXPECT_FLOAT_EQ(s->uv.w, float(s->y) / float(atlas.Bitmap().height));
    EXPECT_EQ(atlas.Bitmap().At(s->x, s->y)[0], 255);
    const SpriteInfo* circle = atlas.Find("circle");
    EXPECT_GT(atlas.AlphaAt(*circle, {0.5f, 0.5f}), 0.99f);
}

}  // namespace
}  // namespace engine
