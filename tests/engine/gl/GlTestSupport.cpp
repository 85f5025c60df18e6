/*
 * Builds one shared GL context for the tests and turns render lists into images whose pixels they
 * can measure. Get makes the window, atlases and renderer in that order on its first call; a step
 * that fails stores a reason, which SetUp turns into a skip. RenderImage draws through that
 * renderer, and the pixel helpers read the result.
 */
#include "GlTestSupport.h"

#include <SDL.h>

#include <cstdlib>

namespace engine::test {

GlEnvironment& GlEnvironment::Get() {
    static GlEnvironment* env = [] {
        auto* e = new GlEnvironment();
        // Without a display, use SDL's offscreen driver (EGL on Mesa) rather than failing.
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowSettings settings;
        settings.hidden = true;
        settings.size = {64, 64};
        settings.vsync = false;
        settings.msaaSamples = 0;
        std::string error;
        e->window = Window::Create(settings, &error);
        if (!e->window) {
            e->skipReason = "no GL context: " + error;
            return e;
        }
        e->sprites = std::make_shared<SpriteAtlas>();
        e->font = std::make_shared<FontAtlas>();
        if (!e->font->Load(FontSettings{}, &error)) {
            e->skipReason = "system font missing: " + error;
            return e;
        }
        e->renderer = Renderer::Create(e->sprites, e->font, &error, e->window->Dialect());
        if (!e->renderer) e->skipReason = "renderer failed: " + error;
        return e;
    }();
    return *env;
}

// The skip leaves this function only, so an overriding SetUp must test IsSkipped before it uses
// the renderer, which is then null.
void GlTest::SetUp() {
    if (!Env().skipReason.empty()) GTEST_SKIP() << Env().skipReason;
}

Image GlTest::RenderImage(const RenderList& list, glm::ivec2 size, int samples) {
    // A reference into the map, so a new target is kept for later calls; after a failure the entry
    // stays null and the next call tries again.
    std::unique_ptr<RenderTarget>& target = Env().targets[{size.x, size.y, samples}];
    if (!target) {
        std::string error;
        target = RenderTarget::CreateOffscreen(size, samples, &error);
        if (!target) {
            ADD_FAILURE() << error;
            return {};
        }
    }
    GetRenderer().Render(list, *target);
    return target->ReadPixels();
}

glm::vec3 PixelAt(const Image& image, int x, int y) {
    // Image rows run from the top down: with 640 rows, y = 0 reads row 639.
    const uint8_t* p = image.At(x, image.height - 1 - y);
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

// Edges are cut to whole pixels and the far one is excluded: x = 10.5 with width 4 covers columns
// 10 to 13. No pixels gives black.
glm::vec3 AverageColor(const Image& image, const PixelRect& r) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            sum += PixelAt(image, x, y);
            ++n;
        }
    return n ? sum / float(n) : sum;
}

float ShareNear(const Image& image, const PixelRect& r, glm::vec3 color, float tolerance) {
    int near = 0, n = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            near += glm::length(PixelAt(image, x, y) - color) <= tolerance;
            ++n;
        }
    return n ? float(near) / float(n) : 0.0f;
}

}  // namespace engine::test

namespace engine::test {
glm::vec2 WorldToPixel(const RenderCamera& camera, glm::ivec2 size, glm::vec3 world) {
    const glm::vec4 clip = camera.projection * camera.view * glm::vec4(world, 1.0f);
    // The divide gives -1..1 across the view; 0 on a width of 360 then lands on pixel 180.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return (ndc * 0.5f + 0.5f) * glm::vec2(size);
}
}  // namespace engine::test
