#pragma once
// Draws a RenderList into a render target: the 3D scene (meshes, lines, particles) through its camera, then
// the UI canvas in pixels, then the debug overlay when it is shown. Needs a current GL context.
#include <chrono>
#include <memory>
#include <string>

#include "engine/gl/RenderStats.h"
#include "engine/gl/RenderTarget.h"
#include "engine/gl/Shader.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/InputState.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

class UiGeometry;

namespace gl {
class MeshPass;
class BillboardPass;
class UiPass;
class AtlasTexture;
}  // namespace gl

class Renderer {
public:
    // The font may be null (no text is drawn then). Null, with the reason, when a shader does not build.
    static std::unique_ptr<Renderer> Create(std::shared_ptr<const SpriteAtlas> sprites,
                                            std::shared_ptr<const FontAtlas> font, std::string* error,
                                            gl::ShaderDialect dialect = gl::ShaderDialect::Desktop330);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(const RenderList& list, const RenderTarget& target);

    // Counters of the last rendered frame (the overlay being part of it when shown).
    const RenderStats& LastFrame() const { return stats; }

    bool OverlayVisible() const { return overlayVisible; }
    void SetOverlayVisible(bool visible) { overlayVisible = visible; }
    // F3 shows and hides the overlay; true when it changed.
    bool HandleDebugKeys(const InputState& input);

    const SpriteAtlas& Sprites() const { return *sprites; }
    const FontAtlas* Font() const { return font.get(); }

private:
    Renderer();
    void AddOverlay(UiGeometry& geometry, glm::ivec2 size) const;

    std::shared_ptr<const SpriteAtlas> sprites;
    std::shared_ptr<const FontAtlas> font;
    std::unique_ptr<gl::MeshPass> meshPass;
    std::unique_ptr<gl::BillboardPass> billboardPass;
    std::unique_ptr<gl::UiPass> uiPass;
    std::unique_ptr<gl::AtlasTexture> spriteTexture, fontTexture;
    std::unique_ptr<UiGeometry> uiGeometry;
    RenderStats stats;
    bool overlayVisible = false;
    bool hasFrameStart = false;
    std::chrono::steady_clock::time_point lastFrameStart;
};

}  // namespace engine
