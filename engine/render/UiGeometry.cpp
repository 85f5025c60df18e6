/*
 * Appends image and text items as quads to one shared pair of vertex and index lists, so the order
 * of Add calls is the draw order. Each item builds a Frame from its placement, an image may write
 * fill values into it, and Quad then copies them to four vertices. Fill values must therefore be
 * set before the first Quad call.
 */
#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float PI = 3.14159265358979f;

// The atlas pixels are premultiplied, so a tint must be too: (1, 0.5, 0, 0.5) becomes (0.5, 0.25,
// 0, 0.5).
glm::vec4 Premultiply(glm::vec4 c) {
    return glm::vec4(glm::vec3(c) * c.a, c.a);
}
}  // namespace

// What every quad of one item shares: the placement, its rotation, and the fill and clip values.
struct UiGeometry::Frame {
    PixelRect rect;
    glm::vec2 pivotPoint;
    float cosR, sinR;
    glm::vec2 fill{0.0f};
    glm::vec4 fillShape{0.0f};
    glm::vec4 clip{0.0f, 0.0f, -1.0f, -1.0f};

    explicit Frame(const UiPlacement& p) : rect(p.rect) {
        pivotPoint = glm::vec2(rect.x, rect.y) + p.pivot * glm::vec2(rect.width, rect.height);
        const float radians = p.rotation * PI / 180.0f;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
        // A clip without area keeps the default whose max lies below its min, so the item is drawn
        // unclipped, not hidden.
        if (p.clip.width > 0.0f && p.clip.height > 0.0f)
            clip = glm::vec4(p.clip.x, p.clip.y, p.clip.x + p.clip.width, p.clip.y + p.clip.height);
    }
    // A point given relative to the rect's bottom-left corner, in screen pixels.
    glm::vec2 Place(glm::vec2 offset) const {
        // The turn is about the pivot and counter-clockwise with y up: at 90 degrees a corner 10
        // pixels right of the pivot lands 10 pixels above it.
        const glm::vec2 d = glm::vec2(rect.x, rect.y) + offset - pivotPoint;
        return pivotPoint + glm::vec2(cosR * d.x - sinR * d.y, sinR * d.x + cosR * d.y);
    }
    // Taken before rotation, so a fill turns with its item. Text may have a rect without width or
    // height, hence the zero.
    glm::vec2 Local(glm::vec2 offset) const {
        return glm::vec2(rect.width > 0 ? offset.x / rect.width : 0.0f,
                         rect.height > 0 ? offset.y / rect.height : 0.0f);
    }
};

void UiGeometry::Quad(const Frame& f, glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color,
                      float mode) {
    // Read before the vertices are pushed; with 8 already stored the indices are 8, 9, 10 and 8,
    // 10, 11.
    const uint32_t base = uint32_t(vertices.size());
    const glm::vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int i = 0; i < 4; ++i) {
        UiVertex v;
        v.position = f.Place(corners[i]);
        v.uv = uvs[i];
        v.color = color;
        v.local = f.Local(corners[i]);
        v.fill = f.fill;
        v.fillShape = f.fillShape;
        v.clip = f.clip;
        v.mode = mode;
        vertices.push_back(v);
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiGeometry::Add(const UiItem& item) {
    // Each type held by UiItem needs its own Add, or the value could convert back to UiItem and
    // call this method again without end.
    std::visit([this](const auto& i) { Add(i); }, item);
}

void UiGeometry::Add(const UiImage& image) {
    const PixelRect& r = image.placement.rect;
    if (r.width <= 0.0f || r.height <= 0.0f || image.color.a <= 0.0f) return;
    Frame f(image.placement);
    const SpriteInfo* sprite = image.sprite.empty() ? nullptr : sprites.Find(image.sprite);
    const glm::vec4 color = Premultiply(image.color);
    const glm::vec2 size(r.width, r.height);

    if (image.type == ImageType::Filled) {
        const float amount = glm::clamp(image.fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        // A full image keeps fill kind 0 and is drawn whole.
        if (amount < 1.0f) {
            // Keeps the origin inside the four-entry tables below; 5 becomes 1.
            const int origin = image.fillOrigin & 3;
            const float sign = image.fillClockwise ? -1.0f : 1.0f;
            f.fill = glm::vec2(1.0f, amount);
            switch (image.fillMethod) {
                case FillMethod::Horizontal:
                    // The value runs from 0 at the starting edge to 1 at the opposite one. From
                    // the right it is 1 - x, so local x 0.75 gives 0.25.
                    f.fillShape = (origin & 1) ? glm::vec4(-1, 0, 1, 0) : glm::vec4(1, 0, 0, 0);
                    break;
                case FillMethod::Vertical:
                    f.fillShape = (origin & 1) ? glm::vec4(0, -1, 1, 0) : glm::vec4(0, 1, 0, 0);
                    break;
                case FillMethod::Radial90: {
                    // Corners 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; the fill turns from one
                    // edge of the corner to the other.
                    static const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                    // Angle of the diagonal from each corner into the rect. An eighth turn back
                    // against the sweep finds the starting edge: bottom-left clockwise starts at
                    // PI / 2, straight up, and sweeps -PI / 2 to the bottom edge.
                    static const float middles[4] = {PI / 4, -PI / 4, -3 * PI / 4, 3 * PI / 4};
                    const float start = middles[origin] - sign * PI / 4;
                    f.fill.x = 2.0f;
                    f.fillShape = glm::vec4(corners[origin], start, sign * PI / 2);
                    break;
                }
                case FillMethod::Radial180: {
                    // Edges 0 bottom, 1 left, 2 top, 3 right; the centre is the middle of the edge.
                    static const glm::vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
                    // Angle from each edge's middle into the rect; a quarter turn back lies along
                    // the edge. Bottom clockwise starts at PI, pointing left, and sweeps -PI to
                    // point right.
                    static const float inward[4] = {PI / 2, 0, -PI / 2, PI};
                    const float start = inward[origin] - sign * PI / 2;
                    f.fill.x = 2.0f;
                    f.fillShape = glm::vec4(centres[origin], start, sign * PI);
                    break;
                }
                case FillMethod::Radial360: {
                    // Sides 0 bottom, 1 right, 2 top, 3 left, seen from the centre.
                    static const float starts[4] = {-PI / 2, 0, PI / 2, PI};
                    f.fill.x = 2.0f;
                    f.fillShape = glm::vec4(0.5f, 0.5f, starts[origin], sign * 2 * PI);
                    break;
                }
            }
        }
    }

    if (!sprite) {
        const glm::vec2 white = sprites.WhiteUv();
        Quad(f, {0, 0}, size, glm::vec4(white, white), color, 0.0f);
        return;
    }
    // Filled images end here too, as one full quad that carries the fill values.
    if (image.type != ImageType::Sliced || sprite->border == glm::vec4(0.0f)) {
        Quad(f, {0, 0}, size, sprite->uv, color, 0.0f);
        return;
    }

    // Nine slices: the borders keep their size (scaled down together when the rect is too small for them).
    glm::vec4 border = sprite->border * image.sliceScale;  // left, bottom, right, top in screen pixels
    // Borders of 30 and 30 in a 40 pixel rect shrink by 2/3 to 20 each, leaving the middle column
    // no width, so the loop below skips it.
    const float shrinkX = border.x + border.z > size.x ? size.x / (border.x + border.z) : 1.0f;
    const float shrinkY = border.y + border.w > size.y ? size.y / (border.y + border.w) : 1.0f;
    border *= glm::vec4(shrinkX, shrinkY, shrinkX, shrinkY);
    const float xs[4] = {0, border.x, size.x - border.z, size.x};
    const float ys[4] = {0, border.y, size.y - border.w, size.y};
    const glm::vec4 uv = sprite->uv;
    // Texture cuts use the unscaled border, since they are measured in sprite pixels: 16 of 64
    // cuts a quarter into the u range.
    const glm::vec4 b = sprite->border;
    const float us[4] = {uv.x, uv.x + (uv.z - uv.x) * b.x / float(sprite->width),
                         uv.z - (uv.z - uv.x) * b.z / float(sprite->width), uv.z};
    const float vs[4] = {uv.y, uv.y + (uv.w - uv.y) * b.y / float(sprite->height),
                         uv.w - (uv.w - uv.y) * b.w / float(sprite->height), uv.w};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad(f, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, glm::vec4(us[i], vs[j], us[i + 1], vs[j + 1]),
                 color, 0.0f);
        }
    }
}

void UiGeometry::Add(const UiText& text) {
    if (!font || !font->Loaded() || text.text.empty() || text.fontSize <= 0.0f) return;
    const Frame f(text.placement);
    TextLayoutSettings s;
    s.fontSize = text.fontSize;
    s.size = glm::vec2(text.placement.rect.width, text.placement.rect.height);
    s.alignment = text.alignment;
    s.wrap = text.wrap;
    s.bold = text.bold;
    s.lineSpacing = text.lineSpacing;
    s.color = text.color;
    s.visibleCharacters = text.visibleCharacters;
    s.spans = text.spans.empty() ? nullptr : &text.spans;
    const TextLayout layout = font->Layout(text.text, s);
    for (const PlacedGlyph& g : layout.glyphs) {
        // Alpha is tested per glyph, as each carries its own color.
        if (g.color.a <= 0.0f) continue;
        Quad(f, g.min, g.max, g.uv, Premultiply(g.color), 1.0f);
    }
}

}  // namespace engine
