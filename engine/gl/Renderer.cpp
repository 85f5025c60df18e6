/*
 * Draws a whole frame from a render list and keeps the statistics for it. Create builds the three
 * passes, and Render then syncs the atlas textures, clears, draws opaque meshes, transparent
 * meshes and billboards inside the camera's viewport, and lays the UI over the full target. Counts
 * gather in a local RenderStats that replaces the member at the end, so the overlay reads a
 * finished frame's numbers.
 */
#include "engine/gl/Renderer.h"

#include <cstdio>

#include "engine/gl/AtlasTexture.h"
#include "engine/gl/BillboardPass.h"
#include "engine/gl/MeshPass.h"
#include "engine/gl/UiPass.h"
#include "engine/render/UiGeometry.h"

namespace engine {

namespace {
// A moving average that gives the new sample a tenth of the weight: 16 followed by 26 gives 14.4 +
// 2.6 = 17. A previous value of zero means there is none yet, so the first sample is taken whole.
double Smooth(double previous, double sample) {
    return previous <= 0.0 ? sample : previous * 0.9 + sample * 0.1;
}
}  // namespace

Renderer::Renderer() = default;
// Defined here, where the pass headers are included, because destroying a unique_ptr needs the
// complete type.
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(std::shared_ptr<const SpriteAtlas> sprites,
                                           std::shared_ptr<const FontAtlas> font, std::string* error,
                                           gl::ShaderDialect dialect) {
    if (!sprites) {
        if (error) *error = "renderer needs a sprite atlas";
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->sprites = std::move(sprites);
    r->font = std::move(font);
    r->meshPass = std::make_unique<gl::MeshPass>();
    r->billboardPass = std::make_unique<gl::BillboardPass>();
    r->uiPass = std::make_unique<gl::UiPass>();
    // The first pass to fail ends the chain, so no later one overwrites its error.
    if (!r->meshPass->Init(dialect, error) || !r->billboardPass->Init(dialect, error) ||
        !r->uiPass->Init(dialect, error))
        return nullptr;
    r->spriteTexture = std::make_unique<gl::AtlasTexture>();
    r->fontTexture = std::make_unique<gl::AtlasTexture>();
    r->uiGeometry = std::make_unique<UiGeometry>(*r->sprites, r->font.get());
    return r;
}

bool Renderer::HandleDebugKeys(const InputState& input) {
    if (!input.GetKeyDown(KeyCode::F3)) return false;
    overlayVisible = !overlayVisible;
    return true;
}

void Renderer::Render(const RenderList& list, const RenderTarget& target) {
    const auto start = std::chrono::steady_clock::now();
    RenderStats frame;
    // The averages carry over from the last frame, while the counts start again at zero.
    frame.frameMs = stats.frameMs;
    frame.cpuMs = stats.cpuMs;
    if (hasFrameStart)
        frame.frameMs =
            Smooth(stats.frameMs, std::chrono::duration<double, std::milli>(start - lastFrameStart).count());
    lastFrameStart = start;
    hasFrameStart = true;

    // Sprites keep a few mip levels (the cell gutters stay apart down to 8 pixels a cell); the distance field
    // only two, so glyph paddings never merge.
    spriteTexture->Sync(sprites->Bitmap(), sprites->Version(), 4);
    if (font) fontTexture->Sync(font->Bitmap(), font->Version(), 1);

    const glm::ivec2 size = target.Size();
    target.Bind();
    // glClear obeys the scissor and the write masks, so leftovers from earlier drawing must be
    // reset before any clear.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    const RenderCamera& camera = list.camera;
    const PixelRect& vp = camera.viewport;
    // The camera's viewport is in fractions of the target: on 1280 by 720, {0.5, 0, 0.5, 1}
    // becomes (640, 0, 640, 720). The casts drop any fraction of a pixel.
    const glm::ivec4 viewport(int(vp.x * float(size.x)), int(vp.y * float(size.y)),
                              int(vp.width * float(size.x)), int(vp.height * float(size.y)));
    const bool full = viewport == glm::ivec4(0, 0, size.x, size.y);
    // Blackens the area around a partial viewport, which would otherwise keep old contents. It has
    // to run before the scissor is enabled.
    if (!full) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    // glViewport does not limit glClear; the scissor keeps the camera's clear inside its own
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    if (camera.clearFlags == ClearFlags::SolidColor) {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == ClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    if (viewport.z > 0 && viewport.w > 0) {
        const glm::mat4 cameraToWorld = glm::inverse(camera.view);
        const glm::vec3 cameraPosition(cameraToWorld[3]);
        meshPass->Prepare(list, *sprites, cameraPosition);
        // Opaque meshes go first to fill the depth buffer that the blended draws are tested
        // against. Billboards come last, so they blend over transparent meshes whatever the
        // distance.
        meshPass->DrawOpaque(list, spriteTexture->Get(), cameraPosition, frame);
        meshPass->DrawTransparent(list, spriteTexture->Get(), cameraPosition, frame);
        billboardPass->Draw(list, *sprites, spriteTexture->Get(), cameraToWorld, frame);
    }
    glDisable(GL_SCISSOR_TEST);

    glViewport(0, 0, size.x, size.y);
    uiGeometry->Clear();
    for (const UiItem& item : list.ui)
        uiGeometry->Add(item);
    if (overlayVisible) AddOverlay(*uiGeometry, size);
    uiPass->Draw(*uiGeometry, size, spriteTexture->Get(), fontTexture->Get(), frame);

    glDisable(GL_BLEND);
    // Measures the time spent issuing the frame, not the time the GPU takes to finish it.
    frame.cpuMs =
        Smooth(stats.cpuMs,
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    stats = frame;
}

void Renderer::AddOverlay(UiGeometry& geometry, glm::ivec2 size) const {
    // The font is optional, and without it the overlay is simply left out.
    if (!font || !font->Loaded()) return;
    // The counts of the previous frame: this one is still being drawn.
    char text[256];
    std::snprintf(text, sizeof(text),
                  "draw calls %d\nframe %.1f ms\ncpu %.2f ms\ninstances %d  tris %d\nui %d  fx %d",
                  stats.drawCalls, stats.frameMs, stats.cpuMs, stats.meshInstances, stats.triangles,
                  stats.uiQuads, stats.billboardQuads);
    // Targets up to 900 pixels high use scale 1; at 1800 it is 2, giving a font size of 28 and a
    // padding of 12.
    const float scale = std::max(1.0f, float(size.y) / 900.0f);
    const float fontSize = 14.0f * scale, pad = 6.0f * scale;
    const float width = font->Measure(text, fontSize) + 2 * pad;
    const float height = font->MeasureHeight(text, fontSize, 0.0f) + 2 * pad;
    UiImage background;
    background.placement.rect = PixelRect{pad, float(size.y) - height - pad, width, height};
    background.color = glm::vec4(0.0f, 0.0f, 0.0f, 0.65f);
    geometry.Add(background);
    UiText label;
    // Inset by pad on every side of the background, which leaves exactly the measured text size.
    // Wrapping is off so that rounding cannot break a line that just fits.
    label.placement.rect = PixelRect{2 * pad, float(size.y) - height, width - 2 * pad, height - 2 * pad};
    label.text = text;
    label.fontSize = fontSize;
    label.color = glm::vec4(0.6f, 1.0f, 0.6f, 1.0f);
    label.wrap = false;
    geometry.Add(label);
}

}  // namespace engine
