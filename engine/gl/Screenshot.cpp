#include "engine/gl/Screenshot.h"

#include "engine/render/PngWriter.h"

namespace engine {

Image CaptureScreenshot(const RenderTarget& target) {
    Image image = target.ReadPixels();
    // The framebuffer's alpha is a blending by-product; a screenshot shows what the screen shows.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

bool SaveScreenshot(const RenderTarget& target, const std::string& path, std::string* error) {
    return WritePng(path, CaptureScreenshot(target), error);
}

}  // namespace engine
