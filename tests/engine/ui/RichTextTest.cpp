/*
 * Parses marked-up strings and checks the plain text, the style runs and the links that come out.
 * Runs and links are given as a start and a length in the plain text, after the tags are taken
 * out, not in the source. The tests are mostly tables of a source and its expected result,
 * including malformed tags, which have to stay visible as text. The second argument of the parser
 * is the base font size that relative sizes start from.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {

struct ExpectedRun {
    int start, length;
    bool bold = false, italic = false;
    const char* color = nullptr;  // as <color=...> would write it
    // 0 stands for a run that sets no size of its own, and a null colour for one that sets no
    // colour.
    float size = 0;
};

TEST(RichTextTest, TagsStyleRunsOfThePlainText) {
    struct Case {
        const char* source;
        const char* text;
        std::vector<ExpectedRun> runs;
    };
    // Text without any style gets no run at all, so plain strings expect an empty list. With a
    // base size of 10, 150% gives 15 and +4 gives 14, while a nested 50% counts from the enclosing
    // 30 and gives 15. Where tags overlap, closing the bold one leaves the italic one open, so "x"
    // has both styles and "y" only the second.
    const Case cases[] = {
        {"plain", "plain", {}},
        {"<b>bold</b> text", "bold text", {{0, 4, true}}},
        {"<i>x</i>", "x", {{0, 1, false, true}}},
        {"a<color=red>R</color>b", "aRb", {{1, 1, false, false, "red"}}},
        {"<color=#00ff0080>g</color>", "g", {{0, 1, false, false, "#00ff0080"}}},
        {"<COLOR=\"#0F0\">g</color>", "g", {{0, 1, false, false, "#00ff00"}}},
        {"<size=20>x</size>y", "xy", {{0, 1, false, false, nullptr, 20}}},
        {"<size=150%>x", "x", {{0, 1, false, false, nullptr, 15}}},
        {"<size=+4>x</size>", "x", {{0, 1, false, false, nullptr, 14}}},
        {"<size=30><size=50%>x</size></size>", "x", {{0, 1, false, false, nullptr, 15}}},
        // Nested tags combine, and each change of style starts a run.
        {"<b>a<color=red>b</color>c</b>", "abc", {{0, 1, true}, {1, 1, true, false, "red"}, {2, 1, true}}},
        // A tag left open runs to the end; a close ends the innermost open tag of its kind.
        {"<b>open", "open", {{0, 4, true}}},
        {"<b><i>x</b>y</i>", "xy", {{0, 1, true, true}, {1, 1, false, true}}},
        // What is not a well-formed known tag is shown as written.
        {"<color=zzz>x", "<color=zzz>x", {}},
        {"a < b > c", "a < b > c", {}},
        {"</b>x", "</b>x", {}},
        {"<unknown>x", "<unknown>x", {}},
        {"<b", "<b", {}},
        {"<size=0>x", "<size=0>x", {}},
        {"<b=1>x", "<b=1>x", {}},
    };
    for (const Case& c : cases) {
        RichTextResult r = ParseRichText(c.source, 10);
        EXPECT_EQ(r.text, c.text) << c.source;
        // This has to stop the test on a mismatch, because the loop below indexes the parsed runs
        // by the expected count.
        ASSERT_EQ(r.runs.size(), c.runs.size()) << c.source;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            const RichTextRun& got = r.runs[i];
            const ExpectedRun& want = c.runs[i];
            EXPECT_EQ(got.start, want.start) << c.source << " run " << i;
            EXPECT_EQ(got.length, want.length) << c.source << " run " << i;
            EXPECT_EQ(got.bold, want.bold) << c.source << " run " << i;
            EXPECT_EQ(got.italic, want.italic) << c.source << " run " << i;
            EXPECT_EQ(got.hasColor, want.color != nullptr) << c.source << " run " << i;
            if (want.color) {
                Color expected;
                // The expected colour goes through the parser's own colour function, so this only
                // shows that the right value was picked from the tag. The next test checks that
                // function against fixed colours.
                ASSERT_TRUE(ParseRichTextColor(want.color, expected));
                EXPECT_EQ(got.color, expected) << c.source << " run " << i;
            }
            EXPECT_FLOAT_EQ(got.size, want.size) << c.source << " run " << i;
        }
    }
}

TEST(RichTextTest, ColoursByHexAndByName) {
    struct Case {
        const char* value;
        bool ok;
        Color color;
    };
    // In the short forms each digit is doubled, so the 8 in "#f008" becomes 0x88 = 136. Four
    // digits include alpha: "#ff00" is yellow with alpha 0. Five digits fit no form and are
    // refused. Names ignore case, and quotes around a value are dropped.
    const Case cases[] = {
        {"#ff0000", true, {1, 0, 0, 1}}, {"#FF000080", true, {1, 0, 0, 128 / 255.0f}},
        {"#f00", true, {1, 0, 0, 1}},    {"#f008", true, {1, 0, 0, 136 / 255.0f}},
        {"yellow", true, {1, 1, 0, 1}},  {"Red", true, {1, 0, 0, 1}},
        {"'blue'", true, {0, 0, 1, 1}},  {"#ff00", true, {1, 1, 0, 0}},
        {"#ff000", false, {}},           {"#gg0000", false, {}},
        {"nocolour", false, {}},         {"", false, {}},
    };
    for (const Case& c : cases) {
        Color got;
        EXPECT_EQ(ParseRichTextColor(c.value, got), c.ok) << c.value;
        // After a refusal the colour is not compared, so the test promises nothing about what is
        // left in it.
        if (c.ok) {
            EXPECT_EQ(got, c.color) << c.value;
        }
    }
}

TEST(RichTextTest, LinksKeepTheirIdAndTheTextTheyCover) {
    RichTextResult r =
        ParseRichText("Read <link=\"tos\">the <b>terms</b></link> and <link=privacy>policy", 10);
    EXPECT_EQ(r.text, "Read the terms and policy");
    ASSERT_EQ(r.links.size(), 2u);
    EXPECT_EQ(r.links[0].id, "tos");
    // The bold tag inside does not split the link: it stays one entry that covers both words.
    EXPECT_EQ(r.text.substr(size_t(r.links[0].start), size_t(r.links[0].length)), "the terms");
    // Left open: it runs to the end.
    EXPECT_EQ(r.links[1].id, "privacy");
    EXPECT_EQ(r.text.substr(size_t(r.links[1].start), size_t(r.links[1].length)), "policy");
    // Nested links are listed in the order they start.
    r = ParseRichText("<link=a>x<link=b>y</link>z</link>", 10);
    ASSERT_EQ(r.links.size(), 2u);
    EXPECT_EQ(r.links[0].id, "a");
    // The outer link covers "xyz", the inner one's text included.
    EXPECT_EQ(r.links[0].length, 3);
    EXPECT_EQ(r.links[1].id, "b");
    EXPECT_EQ(r.links[1].start, 1);
}

}  // namespace
}  // namespace engine::ui
