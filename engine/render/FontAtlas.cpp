/*
 * Bakes a regular and an optional bold TrueType font into one signed-distance bitmap, then lays
 * out UTF-8 text with the baked metrics. Load builds its results in locals and hands them to the
 * members at the end, so a load that returns false leaves the earlier atlas in use. Layout first
 * decodes the text into lines with pen positions, then places those lines in the rect and emits
 * quads. Both measuring methods run Layout itself, so measured and drawn text agree. Metrics are
 * stored per em and multiplied by the pixel size at the point of use.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/render/Utf8.h"

// Kept private to this file so no other definition of stb_truetype can collide with it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_truetype.h"
#pragma GCC diagnostic pop

namespace engine {

// stb_truetype does not copy the font: info keeps pointing into data, so the bytes must stay
// unchanged for as long as info is used. Faces are held by unique_ptr, so handing one over does
// not move its contents.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitScale = 0.0f;  // font units to em
};

namespace {

constexpr int ATLAS_WIDTH = 1024;
// Last resort of Glyph, after the replacement character.
constexpr char32_t FALLBACK = U'?';

// Latin-1 plus the punctuation and symbols the game's texts use.
std::vector<char32_t> BakedCodepoints() {
    std::vector<char32_t> cps;
    for (char32_t c = 32; c < 127; ++c)
        cps.push_back(c);
    for (char32_t c = 160; c < 256; ++c)
        cps.push_back(c);
    for (char32_t c :
         {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2026', U'\u20AC',
          U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u2605', U'\u2665', U'\u221E', U'\u2713', U'\uFFFD'})
        cps.push_back(c);
    return cps;
}

// An empty file counts as a failure too, so the font parser is not handed an empty buffer.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

// Working record of Load. A glyph without an outline has zero width and no pixels; it is left out
// of packing, but its advance is still published.
struct BakedGlyph {
    int weight;
    char32_t cp;
    GlyphMetrics metrics;
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    int x = 0, y = 0;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0';
}
// Break opportunities: after spaces (not the no-break space).
bool IsBreak(char32_t c) {
    return c == U' ' || c == U'\t';
}

}  // namespace

// Constructor and destructor are defined here because unique_ptr<Face> needs the complete Face,
// which the header only declares.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const FontSettings& settings, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Padding is a divisor below, so zero has to be refused before any baking.
    if (settings.bakeSize < 8 || settings.padding < 1) return fail("font bake size or padding too small");
    std::array<std::unique_ptr<Face>, 2> faces;
    for (int w = 0; w < 2; ++w) {
        const std::string& path = w == 0 ? settings.regularPath : settings.boldPath;
        if (path.empty()) continue;
        auto face = std::make_unique<Face>();
        if (!ReadFile(path, face->data)) {
            if (w == 0) return fail("cannot read font " + path);
            std::fprintf(stderr, "FontAtlas: cannot read bold font %s, using the regular one\n",
                         path.c_str());
            continue;
        }
        // Index 0 picks the first font of a collection; a negative offset means the data is no
        // font.
        const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
            if (w == 0) return fail("not a TrueType font: " + path);
            std::fprintf(stderr, "FontAtlas: %s is not a TrueType font, using the regular one\n",
                         path.c_str());
            continue;
        }
        // Font units to em. With 2048 units per em this is 1/2048, so an advance of 1024 becomes
        // 0.5 em, or 12 pixels at size 24.
        face->unitScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
        faces[w] = std::move(face);
    }

    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&faces[0]->info, &asc, &desc, &gap);
    const float unit = faces[0]->unitScale;

    std::vector<BakedGlyph> baked;
    const float bake = float(settings.bakeSize);
    const unsigned char onEdge = 128;
    // The field falls from 128 on the outline to 0 at the padding distance. With padding 6 that is
    // about 21.3 levels per pixel, so a point 3 pixels outside gets 64.
    const float distScale = 128.0f / float(settings.padding);
    for (int w = 0; w < 2; ++w) {
        if (!faces[w]) continue;
        const stbtt_fontinfo& info = faces[w]->info;
        const float scale = faces[w]->unitScale * bake;
        for (char32_t cp : BakedCodepoints()) {
            const int index = stbtt_FindGlyphIndex(&info, int(cp));
            // Index 0 is the font's missing-glyph box. Skipping it lets Glyph choose a fallback
            // instead; the space is kept regardless, because layout needs its advance.
            if (index == 0 && cp != U' ') continue;
            BakedGlyph g{w, cp, {}, 0, 0, {}, 0, 0};
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
            g.metrics.advance = float(advance) * faces[w]->unitScale;
            int xoff = 0, yoff = 0;
            unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, settings.padding, onEdge, distScale,
                                                   &g.width, &g.height, &xoff, &yoff);
            // A glyph with no outline yields null here and keeps visible at false.
            if (sdf) {
                g.pixels.assign(sdf, sdf + size_t(g.width) * size_t(g.height));
                stbtt_FreeSDF(sdf, nullptr);
                g.metrics.visible = !IsSpace(cp);
                // stb offsets run downwards, plane runs upwards, hence the negated yoff. At bake
                // size 40, xoff -4, yoff -30, width 28 and height 36 give left -0.1, bottom -0.15,
                // right 0.6, top 0.75. The box includes the padding.
                g.metrics.plane =
                    glm::vec4(float(xoff), float(-yoff - g.height), float(xoff + g.width), float(-yoff)) /
                    bake;
            } else {
                g.width = g.height = 0;
            }
            baked.push_back(std::move(g));
        }
    }

    // Shelf packing, tallest first, one pixel apart.
    std::vector<BakedGlyph*> order;
    // These pointers refer into baked, which must not grow or be reordered from here on.
    for (BakedGlyph& g : baked)
        if (g.width > 0) order.push_back(&g);
    std::sort(order.begin(), order.end(), [](const BakedGlyph* a, const BakedGlyph* b) {
        return a->height != b->height ? a->height > b->height : a->cp < b->cp;
    });
    int x = 1, y = 1, shelf = 0;
    for (BakedGlyph* g : order) {
        // Opens a new shelf below the tallest glyph of the current one. At x 1000 a glyph 30 wide
        // would reach 1031, past 1024, so it goes to x 1 on the next shelf.
        if (x + g->width + 1 > ATLAS_WIDTH) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->width + 1;
        shelf = std::max(shelf, g->height);
    }
    // Rounds up to a multiple of 64 by integer division: 300 rows become 320.
    const int height = (y + shelf + 1 + 63) / 64 * 64;

    Image image(ATLAS_WIDTH, height, 1);
    for (BakedGlyph* g : order) {
        for (int row = 0; row < g->height; ++row)
            std::copy_n(g->pixels.data() + size_t(row) * size_t(g->width), g->width,
                        image.At(g->x, g->y + row));
        // Same edge order as plane. Image rows run top to bottom, so the bottom edge has the
        // larger v.
        g->metrics.uv = glm::vec4(float(g->x) / ATLAS_WIDTH, float(g->y + g->height) / float(height),
                                  float(g->x + g->width) / ATLAS_WIDTH, float(g->y) / float(height));
    }

    // No failure return follows from here on. Stale latin entries may stay, since hasLatin guards
    // each read of them.
    for (Weight& weight : weights) {
        weight.hasLatin.fill(false);
        weight.other.clear();
        weight.face.reset();
    }
    for (const BakedGlyph& g : baked) {
        Weight& weight = weights[g.weight];
        if (g.cp < 256) {
            weight.latin[g.cp] = g.metrics;
            weight.hasLatin[g.cp] = true;
        } else {
            weight.other[g.cp] = g.metrics;
        }
    }
    for (int w = 0; w < 2; ++w)
        weights[w].face = std::move(faces[w]);
    // Without a bold face WeightFor answers with the regular weight, so callers need no check of
    // their own.
    hasBold = weights[1].face != nullptr;
    // Vertical measures come from the regular face and serve bold text as well. desc is negative,
    // so subtracting it below adds the depth under the baseline.
    ascent = float(asc) * unit;
    descent = float(desc) * unit;
    lineHeight = float(asc - desc + gap) * unit;
    bitmap = std::move(image);
    loaded = true;
    // Changes with each successful load, so a holder of an uploaded copy can tell that the bitmap
    // was replaced.
    ++version;
    return true;
}

const GlyphMetrics* FontAtlas::Find(const Weight& weight, char32_t cp) const {
    if (cp < 256) return weight.hasLatin[cp] ? &weight.latin[cp] : nullptr;
    auto it = weight.other.find(cp);
    return it == weight.other.end() ? nullptr : &it->second;
}

bool FontAtlas::HasGlyph(char32_t codepoint, bool bold) const {
    return loaded && Find(WeightFor(bold), codepoint) != nullptr;
}

// Falls back within the chosen weight only: a character missing from the bold face is not looked
// up in the regular one. Can still return null when the weight has neither fallback. The pointer
// refers into the weight tables, so do not keep it across a Load.
const GlyphMetrics* FontAtlas::Glyph(char32_t codepoint, bool bold) const {
    if (!loaded) return nullptr;
    const Weight& weight = WeightFor(bold);
    if (codepoint == U'\t') codepoint = U' ';
    if (const GlyphMetrics* g = Find(weight, codepoint)) return g;
    if (const GlyphMetrics* g = Find(weight, REPLACEMENT_CHARACTER)) return g;
    return Find(weight, FALLBACK);
}

// Result is in em, like the advances, and is usually negative or zero. It looks up the code points
// as given, not the fallback glyphs drawn for them.
float FontAtlas::Kern(const Weight& weight, char32_t a, char32_t b) const {
    if (!weight.face) return 0.0f;
    return float(stbtt_GetCodepointKernAdvance(&weight.face->info, int(a), int(b))) * weight.face->unitScale;
}

// Pen positions count from zero at the left of each line; alignment is added only when quads are
// made. Empty text, or an atlas not yet loaded, gives no lines and zero size.
TextLayout FontAtlas::Layout(std::string_view text, const TextLayoutSettings& s) const {
    TextLayout out;
    if (!loaded || text.empty()) return out;
    const float size = s.fontSize;
    const bool wrap = s.wrap && s.size.x > 0.0f;

    struct Item {
        char32_t cp;
        int byte;
        int character;  // counts characters, line breaks excluded
        bool bold;
        glm::vec4 color;
        float size;  // pixels
        const GlyphMetrics* glyph;
        float x;  // pen position within its line
    };
    struct Line {
        std::vector<Item> items;
        int byteStart, byteEnd;
    };
    std::vector<Line> lines(1);
    lines[0].byteStart = 0;

    // Ordinary spaces at the end add no width, so right-aligned and centred lines sit by their
    // last visible glyph. A no-break space does count, and a line of spaces alone has width 0.
    auto lineWidth = [&](const Line& line) {
        for (auto it = line.items.rbegin(); it != line.items.rend(); ++it)
            if (!IsSpace(it->cp) || it->cp == U'\u00A0') return it->x + it->glyph->advance * it->size;
        return 0.0f;
    };
    auto penAfter = [&](const Line& line, const Item& next) {
        if (line.items.empty()) return 0.0f;
        const Item& prev = line.items.back();
        float pen = prev.x + prev.glyph->advance * prev.size;
        // Kerning applies only between neighbours of the same weight and size, as a pair value
        // belongs to one face at one scale.
        if (prev.bold == next.bold && prev.size == next.size)
            pen += Kern(WeightFor(prev.bold), prev.cp, next.cp) * prev.size;
        return pen;
    };

    size_t pos = 0;
    int character = 0;
    while (pos < text.size()) {
        const int byte = int(pos);
        char32_t cp = DecodeUtf8(text, pos);
        // Dropped without a character number, so "\r\n" acts as a single line break.
        if (cp == U'\r') continue;
        // The break belongs to neither line: in "ab\ncd" the first covers bytes 0 to 2 and the
        // second starts at 3.
        if (cp == U'\n') {
            lines.back().byteEnd = byte;
            lines.push_back(Line{{}, int(pos), int(pos)});
            continue;
        }
        bool bold = s.bold;
        glm::vec4 color = s.color;
        float glyphSize = size;
        if (s.spans) {
            // There is no early exit, so where spans overlap the later one wins. Ranges are in
            // bytes and exclude their end.
            for (const TextSpan& span : *s.spans) {
                if (byte >= span.start && byte < span.start + span.length) {
                    bold = span.bold;
                    color = span.color;
                    glyphSize = span.size > 0.0f ? span.size : size;
                }
            }
        }
        const GlyphMetrics* glyph = Glyph(cp, bold);
        if (!glyph) continue;
        // A tab is stored as a space, so kerning sees the character that is drawn, while byte
        // still points at the source text.
        Item item{cp == U'\t' ? U' ' : cp, byte, character++, bold, color, glyphSize, glyph, 0.0f};
        item.x = penAfter(lines.back(), item);
        // Break characters never start a wrap; they may hang over the edge. The loop can run twice
        // for one glyph: once to move the unfinished word down, once more if that word alone is
        // too long. An empty line ends it, so a glyph wider than the rect still gets placed. The
        // 0.01 absorbs float rounding.
        while (wrap && !IsBreak(item.cp) && !lines.back().items.empty() &&
               item.x + glyph->advance * glyphSize > s.size.x + 0.01f) {
            // Break after the last space of the line, or, for a word longer than the line, before this glyph.
            Line& line = lines.back();
            size_t split = line.items.size();
            for (size_t i = line.items.size(); i-- > 0;) {
                if (IsBreak(line.items[i].cp)) {
                    split = i + 1;
                    break;
                }
            }
            Line next{{}, 0, 0};
            next.items.assign(line.items.begin() + long(split), line.items.end());
            line.items.erase(line.items.begin() + long(split), line.items.end());
            // With nothing to move, the new line begins at the glyph that did not fit.
            next.byteStart = next.items.empty() ? item.byte : next.items.front().byte;
            line.byteEnd = next.byteStart;
            // The spaces a line ends on at a break are not part of its text.
            while (!line.items.empty() && IsBreak(line.items.back().cp)) {
                // In "aa bbb" broken at the space, the first line covers bytes 0 to 2 and the next
                // starts at 3. Removed spaces keep their character numbers, so visibleCharacters
                // still counts them.
                line.byteEnd = line.items.back().byte;
                line.items.pop_back();
            }
            // Moves the carried word to pen 0 while keeping its inner spacing and kerning.
            const float shift = next.items.empty() ? 0.0f : next.items.front().x;
            for (Item& moved : next.items)
                moved.x -= shift;
            // This can reallocate lines, so the reference line must not be used afterwards.
            lines.push_back(std::move(next));
            item.x = penAfter(lines.back(), item);
        }
        lines.back().items.push_back(item);
    }
    // Earlier lines got their end when they were broken off; only the last is still open.
    lines.back().byteEnd = int(text.size());

    // A line is as tall as its largest glyphs (the text's size when it has none).
    auto lineSize = [&](const Line& line) {
        float m = line.items.empty() ? size : 0.0f;
        for (const Item& item : line.items)
            m = std::max(m, item.size);
        return m;
    };
    // From one baseline to the next: the line height of the larger of the two lines, so a large line's
    // descenders stay clear of the line below it.
    auto lineStep = [&](size_t i) {
        // Rounded, like the first baseline, so every baseline lands on a whole pixel. With line
        // height 1.17, sizes 24 and 48 side by side give 56.16, so 56.
        return std::round(lineHeight * std::max(lineSize(lines[i - 1]), lineSize(lines[i])) * s.lineSpacing);
    };
    // Ascent of the first line plus depth of the last; the steps between baselines are added next.
    float blockHeight = (ascent * lineSize(lines.front()) - descent * lineSize(lines.back()));
    for (size_t i = 1; i < lines.size(); ++i)
        blockHeight += lineStep(i);
    out.size.y = blockHeight;
    const int anchor = int(s.alignment);
    // Relies on TextAnchor running row by row from the upper left: value 5 gives column 2, row 1,
    // which is right-aligned and vertically centred.
    const int column = anchor % 3, row = anchor / 3;
    // Measured from the rect's bottom. In a rect 100 high, a centred block of 40 has its top at
    // 70. A block taller than the rect runs over it; nothing is clipped here.
    float top = s.size.y;
    if (row == 1) top = s.size.y * 0.5f + blockHeight * 0.5f;
    if (row == 2) top = blockHeight;
    float baseline = std::round(top - ascent * lineSize(lines.front()));
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        if (li > 0) baseline -= lineStep(li);
        const float width = lineWidth(line);
        out.size.x = std::max(out.size.x, width);
        float x0 = 0.0f;
        if (column == 1) x0 = std::round((s.size.x - width) * 0.5f);
        if (column == 2) x0 = s.size.x - width;
        out.lines.push_back(TextLine{line.byteStart, line.byteEnd, width, baseline});
        for (const Item& item : line.items) {
            if (!item.glyph->visible) continue;
            // Only the quad is skipped. Lines and sizes come from the whole text, so revealing it
            // step by step does not shift what is already shown.
            if (s.visibleCharacters >= 0 && item.character >= s.visibleCharacters) continue;
            const glm::vec4 p = item.glyph->plane * item.size;
            out.glyphs.push_back(PlacedGlyph{glm::vec2(x0 + item.x + p.x, baseline + p.y),
                                             glm::vec2(x0 + item.x + p.z, baseline + p.w), item.glyph->uv,
                                             item.color, item.byte});
        }
    }
    return out;
}

float FontAtlas::Measure(std::string_view text, float fontSize, bool bold) const {
    TextLayoutSettings s;
    s.fontSize = fontSize;
    s.wrap = false;
    s.bold = bold;
    return Layout(text, s).size.x;
}

float FontAtlas::MeasureHeight(std::string_view text, float fontSize, float width, bool bold,
                               float lineSpacing) const {
    TextLayoutSettings s;
    s.fontSize = fontSize;
    // A height of zero is enough, as the block height does not depend on the rect's height.
    s.size = glm::vec2(std::max(width, 0.0f), 0.0f);
    s.wrap = width > 0.0f;
    s.bold = bold;
    s.lineSpacing = lineSpacing;
    return Layout(text, s).size.y;
}

}  // namespace engine
