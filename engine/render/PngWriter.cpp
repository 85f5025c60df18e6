/*
 * Encodes an image to PNG bytes in memory with stb_image_write and then writes those bytes to
 * disk, so an image that cannot be encoded leaves the target file untouched.
 */
#include "engine/render/PngWriter.h"

#include <cstdio>
#include <cstring>

// Kept private to this file so no other definition of the writer can collide with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace engine {

namespace {
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The library may deliver the output in several pieces, so they are appended in order.
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    // The size check keeps the encoder from reading past the pixel buffer; the product is taken in
    // size_t because it may not fit an int.
    if (image.Empty() || image.channels < 1 || image.channels > 4 ||
        image.pixels.size() < size_t(image.width) * size_t(image.height) * size_t(image.channels))
        return out;
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, image.channels, image.pixels.data(),
                           image.width * image.channels);
    return out;
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) {
        if (error) *error = "cannot encode an empty image";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first in the expression so that it runs even after a short write. It can also
    // report a failed flush of data that fwrite had only buffered.
    ok = std::fclose(file) == 0 && ok;
    if (!ok && error) *error = "cannot write " + path;
    return ok;
}

}  // namespace engine
