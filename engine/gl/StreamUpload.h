#pragma once
// Per-frame geometry upload into a reused buffer.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/gl/GlApi.h"

namespace engine::gl {

// Writes items to the start of the buffer bound to target. The buffer's store grows (at least doubling, so
// a slowly growing scene does not reallocate every frame) only when the items do not fit; capacity is the
// store's size in bytes and belongs to that buffer.
template <typename T>
void UploadStream(GLenum target, size_t& capacity, const std::vector<T>& items) {
    const size_t bytes = items.size() * sizeof(T);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, GLsizeiptr(bytes), items.data());
}

}  // namespace engine::gl
