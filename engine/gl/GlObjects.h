/*
 * Wraps GL object names in types whose destructor calls the matching glDelete function. That
 * function is a template argument, so a buffer cannot be passed where a texture is expected, and
 * an owner stores only the name. The Make functions generate a name and hand over its ownership;
 * zero means that nothing is owned.
 */
#pragma once
// Move-only owners of GL object names; each deletes its object when it goes. They must die while the context
// that made them is current.

#include <utility>

#include "engine/gl/GlApi.h"

namespace engine::gl {

template <void (*Delete)(GLuint)>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint name) : name(name) {}
    ~GlName() { Reset(); }
    GlName(GlName&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        // Without this test, moving an owner onto itself would delete its own object in Reset.
        if (this != &other) {
            Reset();
            name = std::exchange(other.name, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    GLuint Get() const { return name; }
    explicit operator bool() const { return name != 0; }
    void Reset() {
        // An empty or moved-from owner makes no GL call, so it may be destroyed without a context.
        if (name) Delete(name);
        name = 0;
    }

private:
    GLuint name = 0;
};

// GL's delete calls mostly take a count and a pointer; these wrappers give them the one signature
// GlName accepts.
inline void DeleteBuffer(GLuint n) {
    glDeleteBuffers(1, &n);
}
inline void DeleteVertexArray(GLuint n) {
    glDeleteVertexArrays(1, &n);
}
inline void DeleteTexture(GLuint n) {
    glDeleteTextures(1, &n);
}
inline void DeleteFramebuffer(GLuint n) {
    glDeleteFramebuffers(1, &n);
}
inline void DeleteRenderbuffer(GLuint n) {
    glDeleteRenderbuffers(1, &n);
}
inline void DeleteProgram(GLuint n) {
    glDeleteProgram(n);
}

using Buffer = GlName<DeleteBuffer>;
using VertexArray = GlName<DeleteVertexArray>;
using Texture = GlName<DeleteTexture>;
using Framebuffer = GlName<DeleteFramebuffer>;
using Renderbuffer = GlName<DeleteRenderbuffer>;
using ProgramName = GlName<DeleteProgram>;

inline Buffer MakeBuffer() {
    GLuint n = 0;
    glGenBuffers(1, &n);
    return Buffer(n);
}
inline VertexArray MakeVertexArray() {
    GLuint n = 0;
    glGenVertexArrays(1, &n);
    return VertexArray(n);
}
inline Texture MakeTexture() {
    GLuint n = 0;
    glGenTextures(1, &n);
    return Texture(n);
}
inline Framebuffer MakeFramebuffer() {
    GLuint n = 0;
    glGenFramebuffers(1, &n);
    return Framebuffer(n);
}
inline Renderbuffer MakeRenderbuffer() {
    GLuint n = 0;
    glGenRenderbuffers(1, &n);
    return Renderbuffer(n);
}

}  // namespace engine::gl
