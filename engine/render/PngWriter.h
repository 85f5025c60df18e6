#pragma once
// PNG encoding of an Image (screenshots, debug dumps of the atlases).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// Returns the encoded file, or an empty buffer for an empty image.
std::vector<uint8_t> EncodePng(const Image& image);
// Writes the image to a PNG file; false (with a reason) when the image is empty or the file cannot be
// written.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace engine
