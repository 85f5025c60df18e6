#pragma once
// Text on the CPU side: a signed-distance glyph atlas baked from TrueType fonts (regular and bold), and the
// layout of text in a rect (measuring, line breaks, alignment, coloured runs). Needs no GL, so the UI toolkit
// can measure text in headless runs; the renderer uploads the atlas and draws the laid-out glyphs.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/render/RenderList.h"

namespace engine {

struct FontSettings {
    std::string regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";  // empty: bold uses regular
    int bakeSize = 40;  // em size in atlas pixels; the distance field keeps edges crisp well above it
    int padding = 6;    // distance-field reach around each glyph, in atlas pixels
};

// One glyph, in units of the font size (multiply by the size in pixels).
struct GlyphMetrics {
    glm::vec4 plane{0.0f};  // left, bottom, right, top relative to the pen on the baseline (y up)
    glm::vec4 uv{0.0f};     // u left, v bottom, u right, v top
    float advance = 0.0f;
    bool visible = false;  // false for spaces
};

struct TextLayoutSettings {
    float fontSize = 24.0f;
    glm::vec2 size{0.0f};  // the rect to lay out in; wrapping needs a width above zero
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1.0f;
    glm::vec4 color{1.0f};
    int visibleCharacters =
        -1;  // characters of the text (line breaks excluded) that are drawn; negative: all
    const std::vector<TextSpan>* spans = nullptr;
};

struct PlacedGlyph {
    glm::vec2 min{0.0f}, max{0.0f};  // pixels from the rect's bottom-left corner
    glm::vec4 uv{0.0f};
    glm::vec4 color{1.0f};
    int byteIndex = 0;
};

struct TextLine {
    int byteStart = 0, byteEnd = 0;  // the text of the line, without the break
    float width = 0.0f;
    float baseline = 0.0f;  // from the rect's bottom
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    glm::vec2 size{0.0f};  // widest line, and the height of all lines
};

class FontAtlas {
public:
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads the font files and bakes the atlas. False, with a reason, when the regular font cannot be read.
    bool Load(const FontSettings& settings, std::string* error = nullptr);
    bool Loaded() const { return loaded; }

    // The width of the widest line without wrapping (the preferred width).
    float Measure(std::string_view text, float fontSize, bool bold = false) const;
    // The height the text takes when wrapped to the given width (zero or less: no wrapping).
    float MeasureHeight(std::string_view text, float fontSize, float width, bool bold = false,
                        float lineSpacing = 1.0f) const;
    float LineHeight(float fontSize) const { return lineHeight * fontSize; }
    float Ascent(float fontSize) const { return ascent * fontSize; }
    float Descent(float fontSize) const { return descent * fontSize; }  // below the baseline, negative

    TextLayout Layout(std::string_view text, const TextLayoutSettings& settings) const;

    // The glyph drawn for a code point (the replacement glyph for unknown ones), or null before loading.
    const GlyphMetrics* Glyph(char32_t codepoint, bool bold) const;
    bool HasGlyph(char32_t codepoint, bool bold) const;

    // Single-channel distance field: 128 on the outline, higher inside.
    const Image& Bitmap() const { return bitmap; }
    uint32_t Version() const { return version; }

private:
    struct Face;
    struct Weight {
        std::array<GlyphMetrics, 256> latin{};
        std::array<bool, 256> hasLatin{};
        std::unordered_map<char32_t, GlyphMetrics> other;
        std::unique_ptr<Face> face;
    };
    float Kern(const Weight& weight, char32_t a, char32_t b) const;
    const Weight& WeightFor(bool bold) const { return bold && hasBold ? weights[1] : weights[0]; }
    const GlyphMetrics* Find(const Weight& weight, char32_t cp) const;

    std::array<Weight, 2> weights;
    bool hasBold = false;
    bool loaded = false;
    float ascent = 0, descent = 0, lineHeight = 0;
    Image bitmap;
    uint32_t version = 0;
};

}  // namespace engine
