#pragma once
// The rich-text subset of UI texts: <b>, <i>, <color=...>, <size=...> and <link=...>, with their closing
// tags. Tags nest; a tag left open runs to the end of the text; a closing tag with nothing open, an unknown
// tag or a broken one ("<color=zzz>", "<b" without its '>') stays in the text as written.
//
// Colours: #rgb, #rgba, #rrggbb, #rrggbbaa or a name (red, green, blue, white, black, yellow, cyan,
// magenta, grey/gray, orange, purple, brown, lime, aqua, ...). Sizes: a number (canvas units), a
// percentage of the current size, or +n / -n relative to it. Links: <link="id">, <link='id'> or <link=id>.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::ui {

// A stretch of the plain text with its own style. start and length count bytes of the plain text.
struct RichTextRun {
    int start = 0;
    int length = 0;
    bool hasColor = false;
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0.0f;  // 0: the text's own size
};

struct TextLink {
    std::string id;
    int start = 0;
    int length = 0;
};

struct RichTextResult {
    std::string text;  // without the tags
    std::vector<RichTextRun> runs;
    std::vector<TextLink> links;
};

// `baseSize` resolves relative sizes.
RichTextResult ParseRichText(std::string_view source, float baseSize);

// Parses a colour value as used in <color=...>.
bool ParseRichTextColor(std::string_view value, Color& out);

}  // namespace engine::ui
