#pragma once
// Camera-facing geometry built on the CPU each frame: line strips as ribbons turned towards the camera, and
// particles as quads in the view plane.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderList.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

struct BillboardVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  // premultiplied
};

struct BillboardMesh {
    std::vector<BillboardVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// The value at fraction t (0 first point, 1 last) of values spread evenly along a line.
float SampleAlong(const std::vector<float>& values, float t, float fallback);
glm::vec4 SampleAlong(const std::vector<glm::vec4>& values, float t, glm::vec4 fallback);

// Appends a ribbon for the line, facing a camera at `cameraPosition`. Lines of fewer than two points add
// nothing.
void AppendLineStrip(BillboardMesh& mesh, const LineStrip& line, glm::vec3 cameraPosition, glm::vec2 whiteUv);

// Appends one quad per particle in the plane spanned by the camera's right and up vectors.
void AppendParticles(BillboardMesh& mesh, const ParticleBatch& batch, glm::vec3 cameraRight,
                     glm::vec3 cameraUp, glm::vec4 spriteUv);

}  // namespace engine
