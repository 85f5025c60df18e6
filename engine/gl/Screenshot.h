#pragma once
// Reading a finished frame back: as an opaque RGBA image, or straight into a PNG file.
#include <string>

#include "engine/gl/RenderTarget.h"
#include "engine/render/Image.h"

namespace engine {

Image CaptureScreenshot(const RenderTarget& target);
bool SaveScreenshot(const RenderTarget& target, const std::string& path, std::string* error = nullptr);

}  // namespace engine
