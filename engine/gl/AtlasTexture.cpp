/*
 * Uploads a CPU atlas image to a texture created on first use, and skips the upload while the
 * version is unchanged.
 */
#include "engine/gl/AtlasTexture.h"

namespace engine::gl {

void AtlasTexture::Sync(const Image& image, uint32_t version, int maxLevel) {
    // The texture test matters for the first call: uploaded starts at 0, so an image with version
    // 0 would otherwise never be uploaded.
    if (texture && version == uploaded) return;
    if (!texture) texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    // Rows are tightly packed; the default alignment of 4 would read a one-channel image 5 wide in
    // steps of 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool single = image.channels == 1;
    if (image.Empty()) {
        const uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, image.width, image.height, 0,
                     single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, maxLevel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, maxLevel > 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (maxLevel > 0) glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    uploaded = version;
}

}  // namespace engine::gl
