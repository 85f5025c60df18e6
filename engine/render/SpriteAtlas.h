#pragma once
// One texture of procedural sprites drawn by signed distance at start-up, addressed by name. Pixels are
// premultiplied RGBA. Shapes are white so an image's colour tints them; the coin and the power-up icons carry
// their own colours. A few tileable textures for meshes ("noise", "checker", "stripes") live here too.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace engine {

struct SpriteInfo {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas (y from the top row)
    // Texture coordinates: (u at the left edge, v at the bottom edge, u at the right edge, v at the top
    // edge).
    glm::vec4 uv{0.0f};
    // Slice borders in sprite pixels: left, bottom, right, top. Zero for sprites that do not slice.
    glm::vec4 border{0.0f};
    bool tiles = false;  // meant to repeat across a mesh

    glm::vec2 Size() const { return {float(width), float(height)}; }
};

class SpriteAtlas {
public:
    static constexpr int CELL = 128;
    static constexpr int WIDTH = 1024;

    // Draws every built-in sprite.
    SpriteAtlas();

    const SpriteInfo* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    const Image& Bitmap() const { return bitmap; }
    // Changes whenever a sprite is added, so a GPU copy knows to upload again.
    uint32_t Version() const { return version; }

    // Adds (or replaces) a sprite from a premultiplied RGBA image of at most CELL x CELL pixels.
    bool Add(const std::string& name, const Image& image, glm::vec4 border = glm::vec4(0.0f),
             bool tiles = false);

    // Alpha (0..1) at a point of the sprite given in its own 0..1 coordinates (v up), for hit tests.
    float AlphaAt(const SpriteInfo& sprite, glm::vec2 local) const;

    // The texel at the centre of the white sprite, used for solid fills.
    glm::vec2 WhiteUv() const;

    // The names of the built-in sprites, in atlas order.
    static const std::vector<std::string>& BuiltInNames();

private:
    SpriteInfo& Place(const std::string& name, int width, int height);

    Image bitmap;
    std::vector<SpriteInfo> sprites;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> byName;
    int nextCell = 0;
    uint32_t version = 1;
};

}  // namespace engine
