#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/FontAtlas.h"

namespace engine {
namespace {

// Baking the atlas is the slow part, so the suite shares one.
class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas = new FontAtlas();
        std::string error;
        if (!atlas->Load(FontSettings{}, &error)) loadError = error;
    }
    static void TearDownTestSuite() {
        delete atlas;
        atlas = nullptr;
    }
    void SetUp() override {
        if (!loadError.empty()) GTEST_SKIP() << "system font missing: " << loadError;
    }

    static std::string LineText(std::string_view text, const TextLine& line) {
        return std::string(text.substr(size_t(line.byteStart), size_t(line.byteEnd - line.byteStart)));
    }
    static TextLayout Lay(std::string_view text, glm::vec2 size, TextAnchor anchor = TextAnchor::UpperLeft,
                          float fontSize = 20.0f) {
        TextLayoutSettings s;
        s.fontSize = fontSize;
        s.size = size;
        s.alignment = anchor;
        return atlas->Layout(text, s);
    }

    static FontAtlas* atlas;
    static std::string loadError;
};
FontAtlas* FontAtlasTest::atlas = nullptr;
std::string FontAtlasTest::loadError;

TEST_F(FontAtlasTest, MeasureScalesWithSizeAndLengthAndBoldIsWider) {
    const float w20 = atlas->Measure("Score 1200", 20.0f);
    EXPECT_GT(w20, 60.0f);
    EXPECT_LT(w20, 160.0f);
    EXPECT_NEAR(atlas->Measure("Score 1200", 40.0f), 2.0f * w20, 0.5f);
    EXPECT_GT(atlas->Measure("Score 12000", 20.0f), w20);
    EXPECT_GT(atlas->Measure("Score 1200", 20.0f, true), w20);
    EXPECT_EQ(atlas->Measure("", 20.0f), 0.0f);
    // Preferred width is the widest line; trailing spaces do not count.
    EXPECT_NEAR(atlas->Measure("ab\nabcd", 20.0f), atlas->Measure("abcd", 20.0f), 1e-3f);
    EXPECT_NEAR(atlas->Measure("abcd   ", 20.0f), atlas->Measure("abcd", 20.0f), 1e-3f);
}

TEST_F(FontAtlasTest, WrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
    const std::string text = "alpha beta gamma";
    const float twoWords = atlas->Measure("alpha beta", 20.0f);
    TextLayout layout = Lay(text, {twoWords + 2.0f, 200.0f});
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(LineText(text, layout.lines[0]), "alpha beta");
    EXPECT_EQ(LineText(text, layout.lines[1]), "gamma");
    for (const TextLine& line : layout.lines)
        EXPECT_LE(line.width, twoWords + 2.0f);
    EXPECT_GT(layout.lines[0].baseline, layout.lines[1].baseline);
    EXPECT_NEAR(layout.lines[0].baseline - layout.lines[1].baseline, std::round(atlas->LineHeight(20.0f)),
                1.0f);

    const std::string word = "abcdefghijklmnopqrstuvwxyz";
    const float width = atlas->Measure("abcdefgh", 20.0f) + 1.0f;
    layout = Lay(word, {width, 200.0f});
    ASSERT_GE(layout.lines.size(), 3u);
    std::string joined;
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, width);
        EXPECT_GT(line.width, 0.0f);
        joined += LineText(word, line);
    }
    EXPECT_EQ(joined, word);

    // Explicit breaks, and no wrapping at all when it is off.
    layout = Lay("one\n\nthree", {500.0f, 200.0f});
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[1].width, 0.0f);
    TextLayoutSettings noWrap;
    noWrap.fontSize = 20.0f;
    noWrap.size = {10.0f, 10.0f};
    noWrap.wrap = false;
    EXPECT_EQ(atlas->Layout(text, noWrap).lines.size(), 1u);
}

TEST_F(FontAtlasTest, AlignmentPlacesTheBlockInsideTheRect) {
    const glm::vec2 rect(300.0f, 100.0f);
    auto bounds = [](const TextLayout& l) {
        glm::vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
        for (const PlacedGlyph& g : l.glyphs) {
            b.x = std::min(b.x, g.min.x);
            b.y = std::min(b.y, g.min.y);
            b.z = std::max(b.z, g.max.x);
            b.w = std::max(b.w, g.max.y);
        }
        return b;
    };
    const glm::vec4 ul = bounds(Lay("Hi there", rect, TextAnchor::UpperLeft));
    const glm::vec4 mc = bounds(Lay("Hi there", rect, TextAnchor::MiddleCenter));
    const glm::vec4 lr = bounds(Lay("Hi there", rect, TextAnchor::LowerRight));
    // Upper left: near the top-left corner, inside the rect.
    EXPECT_LT(ul.x, 5.0f);
    EXPECT_GT(ul.w, rect.y - 10.0f);
    EXPECT_LE(ul.w, rect.y + 1.0f);
    // Middle centre: centred both ways within a couple of pixels (glyph shapes are not symmetric).
    EXPECT_NEAR((mc.x + mc.z) * 0.5f, rect.x * 0.5f, 3.0f);
    EXPECT_NEAR((mc.y + mc.w) * 0.5f, rect.y * 0.5f, 5.0f);
    // Lower right: against the right edge and bottom.
    EXPECT_GT(lr.z, rect.x - 5.0f);
    EXPECT_LE(lr.z, rect.x + 4.0f);  // quads reach past the ink by the distance-field padding
    EXPECT_LT(lr.y, 10.0f);
    EXPECT_GE(lr.y, -1.0f);
}

TEST_F(FontAtlasTest, SpansVisibleCharactersAndUnknownCodePoints) {
    const std::string text = "red blue";
    std::vector<TextSpan> spans = {{4, 4, glm::vec4(0, 0, 1, 1), true}};
    TextLayoutSettings s;
    s.fontSize = 20.0f;
    s.size = {400.0f, 50.0f};
    s.color = glm::vec4(1, 0, 0, 1);
    s.spans = &spans;
    const TextLayout full = atlas->Layout(text, s);
    ASSERT_EQ(full.glyphs.size(), 7u);  // the space is not drawn
    for (const PlacedGlyph& g : full.glyphs)
        EXPECT_EQ(g.color, g.byteIndex >= 4 ? glm::vec4(0, 0, 1, 1) : glm::vec4(1, 0, 0, 1)) << g.byteIndex;
    EXPECT_GT(full.size.x, atlas->Measure(text, 20.0f));  // the bold run is wider

    // Hidden characters keep their place: the drawn ones do not move.
    s.visibleCharacters = 5;  // "red b"
    const TextLayout partial = atlas->Layout(text, s);
    ASSERT_EQ(partial.glyphs.size(), 4u);
    for (size_t i = 0; i < partial.glyphs.size(); ++i)
        EXPECT_EQ(partial.glyphs[i].min, full.glyphs[i].min);
    EXPECT_EQ(partial.size, full.size);

    // Code points outside the atlas and broken bytes still draw something, one glyph each.
    TextLayoutSettings plain;
    plain.fontSize = 20.0f;
    EXPECT_EQ(atlas
                  ->Layout("a\xE4\xB8\x80"
                           "b\xFF",
                           plain)
                  .glyphs.size(),
              4u);
    EXPECT_TRUE(atlas->HasGlyph(U'\u20AC', false));
    EXPECT_FALSE(atlas->HasGlyph(U'\u4E00', false));
    EXPECT_NE(atlas->Glyph(U'\u4E00', false), nullptr);
}

TEST_F(FontAtlasTest, ASizedSpanDrawsLargerGlyphsOnATallerLine) {
    // "aa" then "AA" at twice the size, then a second line at the text's size.
    const std::string text = "aaAA\nbb";
    std::vector<TextSpan> spans(1);
    spans[0].start = 2;
    spans[0].length = 2;
    spans[0].size = 40.0f;
    TextLayoutSettings s;
    s.fontSize = 20.0f;
    s.size = {400.0f, 200.0f};
    s.spans = &spans;
    const TextLayout sized = atlas->Layout(text, s);
    const TextLayout plain = Lay(text, s.size);
    ASSERT_EQ(sized.glyphs.size(), 6u);
    const float small = sized.glyphs[0].max.y - sized.glyphs[0].min.y;
    const float large = sized.glyphs[2].max.y - sized.glyphs[2].min.y;
    EXPECT_NEAR(large / (plain.glyphs[2].max.y - plain.glyphs[2].min.y), 2.0f, 0.05f);
    EXPECT_EQ(small, plain.glyphs[0].max.y - plain.glyphs[0].min.y);
    // Widths add up per size, and both lines share the first line's baseline.
    EXPECT_NEAR(sized.lines[0].width, atlas->Measure("aa", 20) + atlas->Measure("AA", 40), 1.0f);
    EXPECT_EQ(sized.glyphs[0].min.y - plain.glyphs[0].min.y,
              sized.lines[0].baseline - plain.lines[0].baseline);
    // The large line pushes itself down from the top and keeps the next line clear of its glyphs.
    EXPECT_LT(sized.lines[0].baseline, plain.lines[0].baseline);
    EXPECT_GT(sized.size.y, plain.size.y);
    // The next line starts a large line's height further down.
    EXPECT_EQ(sized.lines[0].baseline - sized.lines[1].baseline, std::round(atlas->LineHeight(40)));
    EXPECT_EQ(plain.lines[0].baseline - plain.lines[1].baseline, std::round(atlas->LineHeight(20)));
}

TEST_F(FontAtlasTest, AtlasHoldsADistanceFieldOfTheGlyphs) {
    const Image& bitmap = atlas->Bitmap();
    ASSERT_EQ(bitmap.channels, 1);
    const GlyphMetrics* o = atlas->Glyph(U'O', false);
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->visible);
    // Inside the ring of the O the field is high, at its centre (the hole) and in the corners it is low.
    auto sample = [&](float u, float v) {
        const float x = glm::mix(o->uv.x, o->uv.z, u), y = glm::mix(o->uv.y, o->uv.w, v);
        return int(bitmap.At(int(x * float(bitmap.width)), int(y * float(bitmap.height)))[0]);
    };
    EXPECT_LT(sample(0.5f, 0.5f), 128);
    EXPECT_LT(sample(0.02f, 0.02f), 40);
    int maxInside = 0;
    for (float u = 0.1f; u < 0.4f; u += 0.02f)
        maxInside = std::max(maxInside, sample(u, 0.5f));
    EXPECT_GT(maxInside, 160);
}

TEST(FontAtlasLoad, MissingRegularFontFailsWithTheReasonAndMissingBoldFallsBack) {
    FontAtlas atlas;
    std::string error;
    FontSettings settings;
    settings.regularPath = "/nonexistent/font.ttf";
    EXPECT_FALSE(atlas.Load(settings, &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_FALSE(atlas.Loaded());
    EXPECT_EQ(atlas.Measure("abc", 20.0f), 0.0f);
    EXPECT_EQ(atlas.Glyph(U'a', false), nullptr);

    FontSettings noBold;
    noBold.boldPath = "/nonexistent/bold.ttf";
    noBold.bakeSize = 16;  // small, to keep this quick
    if (!atlas.Load(noBold, &error)) GTEST_SKIP() << error;
    EXPECT_FLOAT_EQ(atlas.Measure("abc", 20.0f, true), atlas.Measure("abc", 20.0f, false));
}

}  // namespace
}  // namespace engine
