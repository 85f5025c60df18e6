#pragma once
// Turns UI draw items into textured quads in screen pixels, in draw order, so a whole canvas goes to the GPU
// in one batch. Fills, clipping and the text distance field are resolved per pixel by the UI shader from the
// values carried on each vertex.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/FontAtlas.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

struct UiVertex {
    glm::vec2 position{0.0f};  // pixels, origin bottom-left
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  // premultiplied
    glm::vec2 local{0.0f};  // 0..1 across the item's rect, for fills
    // Fill: kind (0 none, 1 linear, 2 radial), amount, and for linear the value dot(local, axis) + offset
    // packed as (axis.x, axis.y, offset, 0); for radial (centre.x, centre.y, start angle, signed sweep).
    glm::vec2 fill{0.0f};
    glm::vec4 fillShape{0.0f};
    glm::vec4 clip{0.0f, 0.0f, -1.0f, -1.0f};  // min.x, min.y, max.x, max.y; max below min: no clip
    float mode = 0.0f;                         // 0 sprite atlas, 1 text distance field
};

class UiGeometry {
public:
    // The font may be null: text items are then skipped.
    UiGeometry(const SpriteAtlas& sprites, const FontAtlas* font) : sprites(sprites), font(font) {}

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void Add(const UiItem& item);
    void Add(const UiImage& image);
    void Add(const UiText& text);

    // Four vertices and six indices per quad.
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

private:
    struct Frame;
    void Quad(const Frame& frame, glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color, float mode);

    const SpriteAtlas& sprites;
    const FontAtlas* font;
};

}  // namespace engine
