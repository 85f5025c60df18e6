/*
 * Turns a string, with or without rich-text tags, into a draw item, measures it for layout and
 * finds the link under a screen point. Parsed supplies the plain text with its runs and links,
 * whose positions are byte offsets into that text. Measuring and link hits go through LayoutInRect
 * in canvas units, while Populate passes text and spans on in screen pixels without laying them
 * out. The parse and both preferred sizes are cached and checked against their inputs on each use,
 * so a changed field is picked up at the next call.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiResources.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Text)

void Text::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("text", text);
    r.Field("fontSize", fontSize);
    r.Field("bold", bold);
    r.Field("alignment", alignment);
    r.Field("horizontalOverflow", horizontalOverflow);
    r.Field("lineSpacing", lineSpacing);
    r.Field("richText", richText);
    r.Field("maxVisibleCharacters", maxVisibleCharacters);
}

const RichTextResult& Text::Parsed() const {
    // The font size belongs to the check because ParseRichText works it into the runs, which carry
    // sizes of their own.
    if (!parsedValid || parsedSource != text || parsedSize != fontSize || parsedRich != richText) {
        if (richText) {
            parsed = ParseRichText(text, fontSize);
        } else {
            // Starting from an empty result drops the runs and links of an earlier rich parse; any
            // tags stay in the text as plain characters.
            parsed = RichTextResult{};
            parsed.text = text;
        }
        parsedSource = text;
        parsedSize = fontSize;
        parsedRich = richText;
        parsedValid = true;
    }
    return parsed;
}

// Counts code points rather than bytes and leaves out line breaks: "é", a newline and "b" take 4
// bytes but count as 2.
int Text::CharacterCount() const {
    const std::string& plain = PlainText();
    int count = 0;
    size_t pos = 0;
    while (pos < plain.size()) {
        char32_t cp = DecodeUtf8(plain, pos);
        if (cp != U'\n' && cp != U'\r') ++count;
    }
    return count;
}

namespace {

// `scale` turns canvas units into the units laid out in (screen pixels when drawing).
std::vector<TextSpan> SpansFor(const RichTextResult& parsed, bool bold, const Color& base, float alphaScale,
                               float scale) {
    std::vector<TextSpan> spans;
    spans.reserve(parsed.runs.size());
    for (const RichTextRun& run : parsed.runs) {
        TextSpan span;
        span.start = run.start;
        span.length = run.length;
        Color c = run.hasColor ? run.color : base;
        // Only a tag colour is scaled here, since `base` arrives with its fade already applied.
        if (run.hasColor) c.a *= alphaScale;
        span.color = c.ToVector4();
        span.bold = run.bold || bold;
        span.size = run.size * scale;
        spans.push_back(span);
    }
    return spans;
}

}  // namespace

TextLayout Text::LayoutInRect(Vector2 size, bool wrap) const {
    const FontAtlas* font = UiResources::Font();
    if (!font) return TextLayout{};
    const RichTextResult& p = Parsed();
    TextLayoutSettings s;
    s.fontSize = fontSize;
    s.size = size;
    s.alignment = alignment;
    s.wrap = wrap && horizontalOverflow == HorizontalWrapMode::Wrap;
    s.bold = bold;
    s.lineSpacing = lineSpacing;
    s.visibleCharacters = maxVisibleCharacters;
    std::vector<TextSpan> spans = SpansFor(p, bold, color, 1.0f, 1.0f);
    s.spans = &spans;
    return font->Layout(p.text, s);
}

Text::MeasureKey Text::KeyFor(float width) const {
    const FontAtlas* font = UiResources::Font();
    // With the font and its version in the key, a size measured without a font, or with an earlier
    // version of it, is measured again once that changes.
    return MeasureKey{font,     font ? font->Version() : 0u,
                      fontSize, lineSpacing,
                      width,    bold,
                      richText, horizontalOverflow == HorizontalWrapMode::Wrap};
}

float Text::PreferredWidth() const {
    // The widest line, unwrapped; line breaks in the text still count.
    MeasureKey key = KeyFor(0);
    // A negative value counts as not yet measured. The key is built with width 0 because the
    // unwrapped width does not depend on the rect, so resizing keeps the cached value.
    if (preferredWidth < 0 || !(key == widthKey) || widthSource != text) {
        preferredWidth = LayoutInRect(Vector2(0.0f), false).size.x;
        widthKey = key;
        widthSource = text;
    }
    return preferredWidth;
}

float Text::PreferredHeight() const {
    // Wrapping makes the height depend on the rect's current width, so the width goes into both
    // the key and the layout.
    const float width = GetRectTransform().Size().x;
    MeasureKey key = KeyFor(width);
    if (preferredHeight < 0 || !(key == heightKey) || heightSource != text) {
        preferredHeight = LayoutInRect(Vector2(width, 0.0f), true).size.y;
        heightKey = key;
        heightSource = text;
    }
    return preferredHeight;
}

void Text::Populate(std::vector<UiItem>& out, const UiDrawState& state) const {
    const RichTextResult& p = Parsed();
    if (p.text.empty()) return;
    const RectTransform& rt = GetRectTransform();
    UiText item;
    item.placement = PlacementOf(rt, state);
    Vector2 local = rt.Size();
    float scale =
        local.y > 0 ? item.placement.rect.height / local.y : std::fabs(rt.GetTransform().LossyScale().y);
    Color c = DrawColor(state);
    item.text = p.text;
    item.fontSize = fontSize * scale;
    item.color = c.ToVector4();
    item.alignment = alignment;
    item.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    item.bold = bold;
    item.lineSpacing = lineSpacing;
    item.visibleCharacters = maxVisibleCharacters;
    // A tag colour keeps its own hue but fades with the text's tint and groups.
    float alphaScale = color.a != 0 ? c.a / color.a : 0.0f;
    // With color.a at 0.8 and a drawn alpha of 0.4, alphaScale is 0.5 and an opaque tag colour
    // goes out at 0.5. A text alpha of 0 gives 0 rather than a division by zero, which hides
    // tagged runs too.
    item.spans = SpansFor(p, bold, c, alphaScale, scale);
    out.emplace_back(std::move(item));
}

int Text::FindIntersectingLink(Vector2 screenPoint) const {
    const RichTextResult& p = Parsed();
    if (p.links.empty()) return -1;
    const FontAtlas* font = UiResources::Font();
    if (!font) return -1;
    const RectTransform& rt = GetRectTransform();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, local)) return -1;
    Rect r = rt.GetRect();
    Vector2 inRect = local - r.Position();  // from the rect's bottom-left corner, as the layout measures
    // Laid out afresh on each call at the unscaled font size, because the point has been brought
    // into the rect's own units.
    TextLayout layout = LayoutInRect(r.Size(), true);

    const float ascent = font->Ascent(fontSize), descent = font->Descent(fontSize);
    for (const PlacedGlyph& g : layout.glyphs) {
        const TextLine* line = nullptr;
        for (const TextLine& l : layout.lines)
            if (g.byteIndex >= l.byteStart && g.byteIndex < l.byteEnd) line = &l;
        // The whole height of the line takes the hit, not just the glyph's box: with baseline 20,
        // ascent 12 and descent -4 that is 16 to 32. A glyph that belongs to no line falls back to
        // its box.
        float bottom = line ? line->baseline + descent : g.min.y;
        float top = line ? line->baseline + ascent : g.max.y;
        if (inRect.x < g.min.x || inRect.x > g.max.x || inRect.y < bottom || inRect.y > top) continue;
        for (size_t i = 0; i < p.links.size(); ++i) {
            const TextLink& link = p.links[i];
            // The range is half open: a link with start 5 and length 3 covers bytes 5, 6 and 7.
            if (g.byteIndex >= link.start && g.byteIndex < link.start + link.length) return int(i);
        }
        // The first glyph under the point decides, so one outside the links ends the search.
        return -1;
    }
    return -1;
}

}  // namespace engine::ui
