#pragma once
// A hidden window with a GL context, shared by a test suite (offscreen video on machines without a display),
// plus the atlases and a renderer. Tests skip with a message when no context can be made.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "GlmPrint.h"
#include "engine/gl/RenderTarget.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"

namespace engine::test {

struct GlEnvironment {
    std::unique_ptr<Window> window;
    std::shared_ptr<SpriteAtlas> sprites;
    std::shared_ptr<FontAtlas> font;
    std::unique_ptr<Renderer> renderer;
    std::string skipReason;
    // Offscreen targets by size and sample count, reused across tests.
    std::map<std::tuple<int, int, int>, std::unique_ptr<RenderTarget>> targets;

    // Made on first use and kept to the end of the program: tearing the context down would unload the GL
    // driver before the leak checker can name its frames.
    static GlEnvironment& Get();
};

class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    GlEnvironment& Env() { return GlEnvironment::Get(); }
    Renderer& GetRenderer() { return *Env().renderer; }
    // Renders into an offscreen target and reads it back.
    Image RenderImage(const RenderList& list, glm::ivec2 size, int samples = 4);
};

// Pixel helpers: average colour (0..1) of a region given in bottom-left-origin pixels.
glm::vec3 AverageColor(const Image& image, const PixelRect& region);
// Share of the pixels of a region whose colour is within `tolerance` of `color`.
float ShareNear(const Image& image, const PixelRect& region, glm::vec3 color, float tolerance);
glm::vec3 PixelAt(const Image& image, int x, int y);  // bottom-left origin

}  // namespace engine::test

namespace engine::test {
// Where a world point lands on a target of the given size (bottom-left origin).
glm::vec2 WorldToPixel(const RenderCamera& camera, glm::ivec2 size, glm::vec3 world);
}  // namespace engine::test
