#pragma once
// Where a frame is drawn: the window's own framebuffer, or an offscreen one (multisampled, resolved into a
// plain texture) for screenshots and tests.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/gl/GlObjects.h"
#include "engine/render/Image.h"

namespace engine {

class RenderTarget {
public:
    // The default framebuffer of the current context, at the window's drawable size.
    static RenderTarget Default(glm::ivec2 size);
    // An offscreen target; samples 0 or 1 means no multisampling. Null, with a reason, if the driver refuses.
    static std::unique_ptr<RenderTarget> CreateOffscreen(glm::ivec2 size, int samples, std::string* error);

    RenderTarget(RenderTarget&&) = default;
    RenderTarget& operator=(RenderTarget&&) = default;

    glm::ivec2 Size() const { return size; }
    void SetSize(glm::ivec2 s);  // for the default target after a resize
    bool IsOffscreen() const { return bool(drawFbo); }

    // Binds the framebuffer to draw into.
    void Bind() const;
    // Reads the finished frame (resolving multisampling first), rows top to bottom, RGBA.
    Image ReadPixels() const;
    // The resolved colour texture of an offscreen target (0 for the default one).
    GLuint ColorTexture() const { return resolveTexture.Get(); }

private:
    RenderTarget() = default;
    void Resolve() const;

    glm::ivec2 size{0, 0};
    int samples = 0;
    gl::Framebuffer drawFbo;
    gl::Renderbuffer colorBuffer, depthBuffer;
    gl::Framebuffer resolveFbo;
    gl::Texture resolveTexture;
};

}  // namespace engine
