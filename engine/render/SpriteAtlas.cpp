/*
 * Draws the built-in sprites from distance functions and packs them, with sprites added later,
 * into one bitmap of equal cells. A sprite is a function run once per pixel, which paints layers
 * from back to front into a premultiplied colour. The constructor renders the list and hands the
 * images to Add, which gets a cell from Place and copies the pixels in. Place may enlarge the
 * bitmap, and then recomputes the texture coordinates of the sprites already there. Lookups go by
 * name to an index into the sprite list.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sdf.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Premultiplied colour accumulated layer over layer within one pixel.
struct Pixel {
    vec4 value{0.0f};
    float pixel;  // the size of one pixel in shape units

    // Paints a straight-alpha colour where the distance is negative, antialiased over one pixel.
    void Paint(float distance, vec3 color, float alpha = 1.0f) {
        // Dividing by the pixel size turns shape units into pixels, so the edge ramp is one pixel
        // wide at whatever size is rendered. This relies on distances in true shape units. On the
        // edge itself the distance is 0 and coverage 0.5, so white over nothing gives 0.5 in all
        // four channels.
        const float a = alpha * sdf::Coverage(distance / pixel);
        value = vec4(color * a, a) + value * (1.0f - a);
    }
};

using Shader = std::function<void(vec2 p, Pixel& out)>;

// A sprite's name and drawing function, with the border and tiling flag that are passed on to Add
// as they are.
struct BuiltIn {
    const char* name;
    Shader shade;
    vec4 border{0.0f};
    bool tiles = false;
    // Fills its whole cell up to the edges.
    bool Opaque() const { return tiles || std::string_view(name) == "white"; }
};

const vec3 WHITE(1.0f);

// A coloured round badge with a darker rim, the ground of every power-up icon.
void Badge(vec2 p, Pixel& o, vec3 color) {
    // Layers go from back to front: the rim shows between radius 0.84 and 0.94. The highlight sits
    // 0.08 higher and reaches 0.80 at the top, so it stays inside the face. Its colour is capped
    // at 1, since 0.95 * 1.18 would be 1.121.
    o.Paint(sdf::Circle(p, 0.94f), color * 0.55f);
    o.Paint(sdf::Circle(p, 0.84f), color);
    o.Paint(sdf::Circle(p - vec2(0.0f, 0.08f), 0.72f), glm::min(color * 1.18f, vec3(1.0f)), 0.35f);
}

float Arrow(vec2 p, vec2 from, vec2 to, float shaft, float head) {
    // The two ends must differ, or there is no direction to normalise.
    const vec2 dir = glm::normalize(to - from), side(-dir.y, dir.x);
    // The head is 1.2 times as long as its half width. For the "arrow" sprite, with its tip at x =
    // 0.9 and a head of 0.5, the neck lies at x = 0.3 and the shaft ends there.
    const vec2 neck = to - dir * head * 1.2f;
    const float s = sdf::Segment(p, from, neck, shaft);
    const float h = sdf::Triangle(p, to, neck + side * head, neck - side * head);
    return sdf::Union(s, h);
}

// Value noise on a lattice of `period` cells that wraps, so the texture tiles.
float Hash(int x, int y) {
    // Unsigned arithmetic wraps by definition, so the same cell gives the same value on each run.
    // The low 16 bits are scaled to 0..1, both ends included.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float TileNoise(vec2 uv, int period) {
    const vec2 g = uv * float(period);
    const int x0 = int(std::floor(g.x)), y0 = int(std::floor(g.y));
    const vec2 f = g - vec2(float(x0), float(y0));
    // Smooths the weights so that the slope is zero at the lattice points and the cells do not
    // show as creases.
    const vec2 w = f * f * (3.0f - 2.0f * f);
    auto at = [&](int x, int y) {
        // The second modulo handles negative cells: with period 4, cell -1 becomes 3. Cell 4
        // becomes 0, so a pixel at u = 0.9 (g = 3.6) blends column 3 with column 0, and the right
        // edge meets the left.
        return Hash(((x % period) + period) % period, ((y % period) + period) % period);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return glm::mix(glm::mix(a, b, w.x), glm::mix(c, d, w.x), w.y);
}

// The shapes live in a square from -1 to 1 with y up. Order matters: the constructor places the
// sprites in this order within its two groups, and BuiltInNames reports it.
std::vector<BuiltIn> BuiltIns() {
    std::vector<BuiltIn> list;
    // This sprite does not tile, yet it fills its cell; BuiltIn::Opaque finds it by this name, so
    // the two must change together.
    list.push_back({"white", [](vec2, Pixel& o) { o.value = vec4(1.0f); }});
    list.push_back({"circle", [](vec2 p, Pixel& o) { o.Paint(sdf::Circle(p, 0.96f), WHITE); }});
    // The band runs from radius 0.69 to 0.95.
    list.push_back(
        {"ring", [](vec2 p, Pixel& o) { o.Paint(sdf::Annulus(sdf::Circle(p, 0.82f), 0.13f), WHITE); }});
    // Corner radius 0.5 of the half size: 32 pixels of the 128, which is also the slice border.
    list.push_back({"rounded_rect", [](vec2 p, Pixel& o) { o.Paint(sdf::Box(p, vec2(0.97f), 0.47f), WHITE); },
                    vec4(34.0f)});
    // The band is 0.07 to either side of a box of 0.9 with corners of 0.4, so its outer edge is a
    // box of 0.97 with corners of 0.47: the same outline as the filled rect, which lets one lie
    // over the other.
    list.push_back(
        {"rounded_rect_outline",
         [](vec2 p, Pixel& o) { o.Paint(sdf::Annulus(sdf::Box(p, vec2(0.9f), 0.4f), 0.07f), WHITE); },
         vec4(34.0f)});
    list.push_back({"heart", [](vec2 p, Pixel& o) {
                        // The heart's tip is at its origin, so it is moved down 0.875 and enlarged
                        // by 1 / 0.63 to fill the cell. The distance is divided by the same 0.63
                        // to bring it back to shape units, or the edge would be too soft.
                        o.Paint(sdf::Heart((p + vec2(0.0f, 0.875f)) * 0.63f) / 0.63f, WHITE);
                    }});
    // Moved down by 0.06 because a star's lower tips reach less far than its top one: it now spans
    // about -0.85 to 0.92.
    list.push_back(
        {"star", [](vec2 p, Pixel& o) { o.Paint(sdf::Star5(p + vec2(0.0f, 0.06f), 0.98f, 0.45f), WHITE); }});
    list.push_back({"arrow", [](vec2 p, Pixel& o) {
                        o.Paint(Arrow(p, vec2(-0.8f, 0.0f), vec2(0.9f, 0.0f), 0.17f, 0.5f), WHITE);
                    }});
    list.push_back({"triangle", [](vec2 p, Pixel& o) {
                        o.Paint(sdf::Triangle(p, vec2(0.0f, 0.92f), vec2(-0.9f, -0.82f), vec2(0.9f, -0.82f)),
                                WHITE);
                    }});
    list.push_back({"particle", [](vec2 p, Pixel& o) {
                        // A soft falloff from 1 at the centre to 0 at radius 1, clamped because
                        // the corners lie farther out. The value is written directly, as there is
                        // no edge to antialias; equal channels are white premultiplied by its
                        // alpha.
                        const float r = glm::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
                        const float a = r * r * (3.0f - 2.0f * r);
                        o.value = vec4(a, a, a, a);
                    }});
    list.push_back({"coin", [](vec2 p, Pixel& o) {
                        const vec3 gold(1.0f, 0.78f, 0.22f);
                        o.Paint(sdf::Circle(p, 0.95f), vec3(0.72f, 0.45f, 0.08f));
                        o.Paint(sdf::Circle(p, 0.83f), gold);
                        o.Paint(sdf::Annulus(sdf::Circle(p, 0.62f), 0.05f), vec3(0.85f, 0.58f, 0.12f));
                        o.Paint(sdf::Star5(p + vec2(0.0f, 0.03f), 0.42f, 0.45f), vec3(1.0f, 0.93f, 0.55f));
                        // The opening of 2.4 to either side leaves an arc of about 85 degrees
                        // around -y. Rotating the point by 2.6 moves it to the upper left, where
                        // it reads as a glint.
                        o.Paint(sdf::Arc(sdf::Rotate(p, 2.6f), 0.72f, 0.045f, 2.4f), vec3(1.0f, 0.97f, 0.8f),
                                0.8f);
                    }});
    list.push_back({"powerup_multishot", [](vec2 p, Pixel& o) {
                        Badge(p, o, vec3(0.2f, 0.5f, 0.95f));
                        const vec2 base(0.0f, -0.45f);
                        // Three rays fan out from one base, with a ball on each end. They are
                        // joined into one distance and painted once, so overlapping edges leave no
                        // seams.
                        float d = sdf::Segment(p, base, vec2(0.0f, 0.52f), 0.09f);
                        d = sdf::Union(d, sdf::Segment(p, base, vec2(-0.42f, 0.4f), 0.09f));
                        d = sdf::Union(d, sdf::Segment(p, base, vec2(0.42f, 0.4f), 0.09f));
                        d = sdf::Union(d, sdf::Circle(p - vec2(0.0f, 0.52f), 0.15f));
                        d = sdf::Union(d, sdf::Circle(p - vec2(-0.42f, 0.4f), 0.15f));
                        d = sdf::Union(d, sdf::Circle(p - vec2(0.42f, 0.4f), 0.15f));
                        o.Paint(d, WHITE);
                    }});
    list.push_back({"powerup_flame", [](vec2 p, Pixel& o) {
                        Badge(p, o, vec3(0.95f, 0.42f, 0.1f));
                        auto drop = [](vec2 q, float s) {
                            // The point is divided by the scale and the distance multiplied by it,
                            // which keeps the edge ramp at one pixel for the small inner flame
                            // too.
                            q /= s;
                            const float body = sdf::Circle(q - vec2(0.0f, -0.2f), 0.4f);
                            const float tip = sdf::Triangle(q, vec2(-0.36f, -0.05f), vec2(0.36f, -0.05f),
                                                            vec2(0.05f, 0.68f));
                            return sdf::Union(body, tip) * s;
                        };
                        o.Paint(drop(p, 1.0f), vec3(1.0f, 0.97f, 0.85f));
                        o.Paint(drop(p - vec2(0.0f, -0.22f), 0.5f), vec3(1.0f, 0.75f, 0.15f));
                    }});
    list.push_back({"powerup_nuke", [](vec2 p, Pixel& o) {
                        Badge(p, o, vec3(0.85f, 0.75f, 0.1f));
                        o.Paint(sdf::Circle(p, 0.66f), vec3(0.12f, 0.12f, 0.1f));
                        float d = sdf::Circle(p, 0.11f);
                        const float r = glm::length(p);
                        for (int i = 0; i < 3; ++i) {
                            // The blades are centred at 90, 210 and 330 degrees.
                            const float centre = PI / 2.0f + float(i) * 2.0f * PI / 3.0f;
                            float delta = std::atan2(p.y, p.x) - centre;
                            // Wraps the difference into -PI..PI; without it a blade would be cut
                            // where atan2 jumps.
                            delta = std::remainder(delta, 2.0f * PI);
                            // An angle times the radius is an arc length, so it can be combined
                            // with the radial distance. A blade spans 60 degrees and runs from
                            // radius 0.19 to 0.59.
                            const float angular = (std::abs(delta) - PI / 6.0f) * r;
                            const float radial = std::abs(r - 0.39f) - 0.2f;
                            d = sdf::Union(d, sdf::Intersect(angular, radial));
                        }
                        o.Paint(d, vec3(1.0f, 0.9f, 0.2f));
                    }});
    list.push_back({"powerup_magnet", [](vec2 p, Pixel& o) {
                        Badge(p, o, vec3(0.85f, 0.15f, 0.2f));
                        const vec2 q = p - vec2(0.0f, 0.05f);
                        const float arc = sdf::Arc(q, 0.34f, 0.13f, PI / 2.0f);
                        const float legs = sdf::Union(sdf::Box(q - vec2(-0.34f, 0.2f), vec2(0.13f, 0.2f)),
                                                      sdf::Box(q - vec2(0.34f, 0.2f), vec2(0.13f, 0.2f)));
                        // The arc is the lower half of the ring. Cutting it just above y = 0
                        // removes its round ends, and the legs, as wide as the ring, carry on from
                        // there.
                        const float body = sdf::Union(sdf::Intersect(arc, q.y - 0.001f), legs);
                        o.Paint(body, WHITE);
                        // Painted over the ends of the legs in grey, from y = 0.26 to 0.42.
                        const float tips = sdf::Union(sdf::Box(q - vec2(-0.34f, 0.34f), vec2(0.13f, 0.08f)),
                                                      sdf::Box(q - vec2(0.34f, 0.34f), vec2(0.13f, 0.08f)));
                        o.Paint(tips, vec3(0.75f, 0.78f, 0.82f));
                    }});
    list.push_back({"powerup_backfire", [](vec2 p, Pixel& o) {
                        Badge(p, o, vec3(0.55f, 0.25f, 0.85f));
                        const float up = Arrow(p, vec2(0.0f, 0.0f), vec2(0.0f, 0.62f), 0.09f, 0.25f);
                        const float down = Arrow(p, vec2(0.0f, 0.0f), vec2(0.0f, -0.62f), 0.09f, 0.25f);
                        o.Paint(sdf::Union(up, down), WHITE);
                    }});
    list.push_back({"powerup_piercing", [](vec2 p, Pixel& o) {
                        Badge(p, o, vec3(0.1f, 0.65f, 0.6f));
                        // The strip taken out of the bar leaves a gap of 0.17 above and below the
                        // axis, through which the arrow's shaft of 0.07 passes.
                        const float bar =
                            sdf::Subtract(sdf::Box(p - vec2(0.1f, 0.0f), vec2(0.08f, 0.5f), 0.04f),
                                          sdf::Box(p, vec2(1.0f, 0.17f)));
                        o.Paint(bar, vec3(0.8f, 0.95f, 0.92f));
                        o.Paint(Arrow(p, vec2(-0.62f, 0.0f), vec2(0.66f, 0.0f), 0.07f, 0.24f), WHITE);
                    }});
    list.push_back(
        {"powerup_rocket", [](vec2 p, Pixel& o) {
             Badge(p, o, vec3(0.3f, 0.35f, 0.45f));
             const vec2 q = sdf::Rotate(p, PI / 4.0f);  // points up-right
             const float flame =
                 sdf::Triangle(q, vec2(-0.1f, -0.38f), vec2(0.1f, -0.38f), vec2(0.0f, -0.68f));
             o.Paint(flame, vec3(1.0f, 0.6f, 0.1f));
             const float body =
                 sdf::Union(sdf::Box(q - vec2(0.0f, -0.02f), vec2(0.15f, 0.34f), 0.08f),
                            sdf::Triangle(q, vec2(-0.15f, 0.28f), vec2(0.15f, 0.28f), vec2(0.0f, 0.62f)));
             const float fins = sdf::Union(
                 sdf::Triangle(q, vec2(-0.15f, -0.05f), vec2(-0.15f, -0.36f), vec2(-0.34f, -0.36f)),
                 sdf::Triangle(q, vec2(0.15f, -0.05f), vec2(0.15f, -0.36f), vec2(0.34f, -0.36f)));
             // Painted before the body, whose sides share the fins' inner edge at 0.15.
             o.Paint(fins, vec3(0.95f, 0.3f, 0.25f));
             o.Paint(body, WHITE);
             o.Paint(sdf::Circle(q - vec2(0.0f, 0.1f), 0.07f), vec3(0.3f, 0.6f, 0.95f));
         }});
    list.push_back({"noise",
                    [](vec2 p, Pixel& o) {
                        const vec2 uv = p * 0.5f + 0.5f;
                        // The weights add up to 1, so n stays within 0..1 and v within 0.55..1.
                        // The three periods are whole numbers, which is what makes the sum tile.
                        const float n =
                            0.5f * TileNoise(uv, 4) + 0.3f * TileNoise(uv, 8) + 0.2f * TileNoise(uv, 16);
                        const float v = 0.55f + 0.45f * n;
                        o.value = vec4(v, v, v, 1.0f);
                    },
                    vec4(0.0f), true});
    list.push_back({"checker",
                    [](vec2 p, Pixel& o) {
                        const vec2 uv = p * 0.5f + 0.5f;
                        // Four squares each way is an even count, so the first and last columns
                        // differ and the pattern carries on across a repeat.
                        const bool odd = (int(uv.x * 4.0f) + int(uv.y * 4.0f)) % 2 != 0;
                        const float v = odd ? 0.7f : 1.0f;
                        o.value = vec4(v, v, v, 1.0f);
                    },
                    vec4(0.0f), true});
    list.push_back({"stripes",
                    [](vec2 p, Pixel& o) {
                        // Eight bands, again an even number: the lowest is bright and the highest
                        // dark, so repeats join up.
                        const float v = int((p.y * 0.5f + 0.5f) * 8.0f) % 2 ? 0.6f : 1.0f;
                        o.value = vec4(v, v, v, 1.0f);
                    },
                    vec4(0.0f), true});
    return list;
}

Image Render(const Shader& shade, int size) {
    Image image(size, size, 4);
    // The square is 2 units wide. At 128 pixels one pixel is 0.015625, and sampling at pixel
    // centres puts x = 0 at about -0.992 and x = 127 at 0.992.
    const float pixel = 2.0f / float(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Shape space runs -1..1 with y up; row 0 of the image is the top.
            const vec2 p(-1.0f + (float(x) + 0.5f) * pixel, 1.0f - (float(y) + 0.5f) * pixel);
            Pixel px{vec4(0.0f), pixel};
            shade(p, px);
            uint8_t* out = image.At(x, y);
            for (int c = 0; c < 4; ++c)
                out[c] = uint8_t(std::lround(glm::clamp(px.value[c], 0.0f, 1.0f) * 255.0f));
        }
    }
    return image;
}

}  // namespace

const std::vector<std::string>& SpriteAtlas::BuiltInNames() {
    // Built once, on the first call, and needs no atlas. Names() of an atlas gives another order,
    // because the constructor adds the full-cell sprites last.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const BuiltIn& b : BuiltIns())
            out.push_back(b.name);
        return out;
    }();
    return names;
}

SpriteAtlas::SpriteAtlas() {
    const std::vector<BuiltIn> list = BuiltIns();
    const int perRow = WIDTH / CELL;
    // Sampling at a sprite's edge reads a little of the next cell, so the full-cell sprites (the solid white
    // and the tiling textures) sit in a row of their own, every other cell, with blank rows above and below:
    // no shape has an opaque neighbour. Sprites added later start on the row after the next blank one.
    const int shapes =
        int(std::count_if(list.begin(), list.end(), [](const BuiltIn& b) { return !b.Opaque(); }));
    // The shapes' rows, rounded up, plus a blank one. With 17 shapes and, say, 8 cells per row,
    // the shapes take rows 0 to 2 and this is row 4.
    const int opaqueRow = (shapes + perRow - 1) / perRow + 1;
    const int opaque = int(list.size()) - shapes;
    // Each full-cell sprite takes two cells. Four of them need 8 cells, one row in the same
    // example, so later sprites start on row 6.
    const int opaqueRows = (opaque * 2 + perRow - 1) / perRow;
    const int laterRow = opaqueRow + opaqueRows + 1;
    int height = CELL;
    while (height < (laterRow + 1) * CELL)
        height *= 2;
    // The bitmap must have its size before the first Add, since Place compares cells with its
    // height.
    bitmap = Image(WIDTH, height, 4);
    for (const BuiltIn& b : list)
        if (!b.Opaque()) Add(b.name, Render(b.shade, CELL), b.border, b.tiles);
    nextCell = opaqueRow * perRow;
    for (const BuiltIn& b : list) {
        if (!b.Opaque()) continue;
        Add(b.name, Render(b.shade, CELL), b.border, b.tiles);
        // Place has already advanced by one, so the sprites land on cells 32, 34, 36 and 38 in
        // that example.
        ++nextCell;  // a blank cell between
    }
    nextCell = laterRow * perRow;
}

SpriteInfo& SpriteAtlas::Place(const std::string& name, int width, int height) {
    auto it = byName.find(name);
    SpriteInfo* info;
    if (it != byName.end()) {
        // A known name keeps its cell, so replacing a sprite does not use up space or move it.
        info = &sprites[it->second];
    } else {
        const int perRow = WIDTH / CELL;
        int cell = nextCell++;
        // One doubling is enough, as cells are handed out one by one. With 8 rows of 8 cells, cell
        // 64 falls in row 8 and would need a ninth, so the bitmap grows to 16 rows.
        if ((cell / perRow + 1) * CELL > bitmap.height) {
            // Grow by doubling the height; existing rows keep their place, so only v coordinates change.
            Image grown(WIDTH, bitmap.height * 2, 4);
            // The width stays the same, so the old rows are exactly the first part of the new
            // buffer.
            std::copy(bitmap.pixels.begin(), bitmap.pixels.end(), grown.pixels.begin());
            bitmap = std::move(grown);
            for (SpriteInfo& s : sprites) {
                // The coordinates are left, bottom, right, top, with v counted down from the first
                // row of the bitmap, so the bottom has the larger v. Doubling the height halves
                // both v values.
                s.uv = vec4(float(s.x) / WIDTH, float(s.y + s.height) / float(bitmap.height),
                            float(s.x + s.width) / WIDTH, float(s.y) / float(bitmap.height));
            }
        }
        sprites.push_back({});
        info = &sprites.back();
        info->name = name;
        info->x = (cell % perRow) * CELL;
        info->y = (cell / perRow) * CELL;
        byName.emplace(name, sprites.size() - 1);
    }
    info->width = width;
    info->height = height;
    // Set for new and replaced sprites alike, since a replacement may differ in size.
    info->uv = vec4(float(info->x) / WIDTH, float(info->y + height) / float(bitmap.height),
                    float(info->x + width) / WIDTH, float(info->y) / float(bitmap.height));
    return *info;
}

bool SpriteAtlas::Add(const std::string& name, const Image& image, vec4 border, bool tiles) {
    if (name.empty() || image.channels != 4 || image.Empty() || image.width > CELL || image.height > CELL)
        return false;
    // Place must run before pointers into the bitmap are taken, because it may replace the bitmap
    // with a larger one. The checks above come earlier still, so a refused image takes no cell and
    // leaves the version as it was.
    SpriteInfo& info = Place(name, image.width, image.height);
    info.border = border;
    info.tiles = tiles;
    // Clear the whole cell first so a smaller replacement leaves nothing of the old sprite.
    for (int y = 0; y < CELL; ++y)
        std::fill_n(bitmap.At(info.x, info.y + y), CELL * 4, uint8_t(0));
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.At(0, y), image.width * 4, bitmap.At(info.x, info.y + y));
    // Changes with each accepted image, including a replacement that keeps its place.
    ++version;
    return true;
}

const SpriteInfo* SpriteAtlas::Find(std::string_view name) const {
    // The result points at the atlas's own entry, so replacing the sprite later changes what it
    // shows.
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &sprites[it->second];
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    for (const SpriteInfo& s : sprites)
        out.push_back(s.name);
    return out;
}

float SpriteAtlas::AlphaAt(const SpriteInfo& sprite, vec2 local) const {
    if (local.x < 0.0f || local.y < 0.0f || local.x > 1.0f || local.y > 1.0f) return 0.0f;
    // A position of exactly 1 would index one past the last column, hence the minimum.
    const int px = std::min(sprite.width - 1, int(local.x * float(sprite.width)));
    // local has y up while rows count down: in a sprite 128 high, y = 0.25 gives row 96, and y = 0
    // is held at row 127.
    const int py = std::min(sprite.height - 1, int((1.0f - local.y) * float(sprite.height)));
    return float(bitmap.At(sprite.x + px, sprite.y + py)[3]) / 255.0f;
}

vec2 SpriteAtlas::WhiteUv() const {
    const SpriteInfo* white = Find("white");
    // The middle of the white cell, as far as possible from its edges, so that filtering does not
    // pick up the blank cells around it.
    return white ? vec2((white->uv.x + white->uv.z) * 0.5f, (white->uv.y + white->uv.w) * 0.5f) : vec2(0.0f);
}

}  // namespace engine
