#pragma once
// Vertex data of the built-in meshes. Triangles wind counter-clockwise seen from the side their normal points
// to (right-handed sense); the renderer picks the front face from the camera's handedness.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderList.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

MeshData BuildPrimitiveMesh(PrimitiveType type);

}  // namespace engine
