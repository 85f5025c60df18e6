#pragma once
// Vertex layouts of interleaved float attributes.

#include <cstddef>
#include <initializer_list>

#include "engine/gl/GlApi.h"

namespace engine::gl {

struct FloatAttribute {
    GLint size;     // floats in the attribute
    size_t offset;  // bytes from the start of a vertex
};

// Enables attributes 0, 1, ... of the bound vertex array, in the order given, and points them at the
// buffer bound to GL_ARRAY_BUFFER, whose vertices are stride bytes apart.
inline void SetFloatAttributes(GLsizei stride, std::initializer_list<FloatAttribute> attributes) {
    GLuint index = 0;
    for (const FloatAttribute& a : attributes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, a.size, GL_FLOAT, GL_FALSE, stride, (void*)a.offset);
        ++index;
    }
}

}  // namespace engine::gl
