/*
 * Creates, binds and reads back the framebuffers a frame is drawn into. A default target owns no
 * GL objects: its drawFbo stays 0, which names the window's framebuffer and also makes IsOffscreen
 * false. An offscreen target has one framebuffer of renderbuffers to draw into and a second whose
 * texture receives the resolved colour. ReadPixels does that resolve, so ColorTexture holds the
 * current frame only after it has run.
 */
#include "engine/gl/RenderTarget.h"

#include <algorithm>
#include <cstring>

namespace engine {

using namespace gl;

RenderTarget RenderTarget::Default(glm::ivec2 size) {
    RenderTarget t;
    t.size = size;
    return t;
}

void RenderTarget::SetSize(glm::ivec2 s) {
    // An offscreen target's storage is allocated once at creation, so its size must not change
    // afterwards.
    if (!IsOffscreen()) size = s;
}

std::unique_ptr<RenderTarget> RenderTarget::CreateOffscreen(glm::ivec2 size, int samples,
                                                            std::string* error) {
    if (size.x <= 0 || size.y <= 0) {
        if (error) *error = "offscreen target needs a positive size";
        return nullptr;
    }
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->size = size;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 8 samples on a driver limited to 4 gives 4; negative requests give 0.
    t->samples = std::clamp(samples, 0, int(maxSamples));
    if (t->samples == 1) t->samples = 0;

    t->resolveTexture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, t->resolveTexture.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mip levels. This texture has only level 0 and would be
    // incomplete without a plain filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    t->resolveFbo = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, t->resolveFbo.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->resolveTexture.Get(), 0);

    t->drawFbo = MakeFramebuffer();
    t->colorBuffer = MakeRenderbuffer();
    t->depthBuffer = MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, t->colorBuffer.Get());
    // With 0 samples this call allocates ordinary single-sampled storage, so both cases share one
    // path.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, t->samples, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, t->depthBuffer.Get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, t->samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, t->drawFbo.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->colorBuffer.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              t->depthBuffer.Get());
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // On failure the unique_ptr deletes every object made so far.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "offscreen framebuffer incomplete (status " + std::to_string(status) + ")";
        return nullptr;
    }
    return t;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo.Get());
    glViewport(0, 0, size.x, size.y);
}

void RenderTarget::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo.Get());
    // Resolving needs source and destination rectangles of the same size. Without multisampling
    // the same call is a plain copy.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image RenderTarget::ReadPixels() const {
    Image image(size.x, size.y, 4);
    if (image.Empty()) return image;
    if (IsOffscreen()) {
        Resolve();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo.Get());
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom to top.
    const size_t row = size_t(size.x) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in. A height of 5 swaps rows 0 and 4, then 1 and 3, and leaves
    // the middle row 2 in place.
    for (int y = 0; y < size.y / 2; ++y) {
        uint8_t* a = image.pixels.data() + size_t(y) * row;
        uint8_t* b = image.pixels.data() + size_t(size.y - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

}  // namespace engine
