#pragma once
// Keeps a GL texture in step with a CPU atlas image, uploading again when the atlas version changes.
#include <cstdint>

#include "engine/gl/GlObjects.h"
#include "engine/render/Image.h"

namespace engine::gl {

class AtlasTexture {
public:
    // Uploads the image if the version differs from the one on the GPU; mip levels up to maxLevel.
    void Sync(const Image& image, uint32_t version, int maxLevel);
    GLuint Get() const { return texture.Get(); }

private:
    Texture texture;
    uint32_t uploaded = 0;
};

}  // namespace engine::gl
