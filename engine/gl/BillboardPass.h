#pragma once
// Draws line strips and particle batches: camera-facing geometry built on the CPU, blended over the scene.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gl/GlObjects.h"
#include "engine/gl/RenderStats.h"
#include "engine/gl/Shader.h"
#include "engine/render/BillboardGeometry.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteAtlas.h"

namespace engine::gl {

class BillboardPass {
public:
    bool Init(ShaderDialect dialect, std::string* error);
    void Draw(const RenderList& list, const SpriteAtlas& atlas, GLuint atlasTexture,
              const glm::mat4& cameraToWorld, RenderStats& stats);

private:
    struct Range {
        BlendMode blend;
        size_t firstIndex, indexCount;
    };
    Shader shader;
    VertexArray vao;
    Buffer vertices, indices;
    size_t vertexCapacity = 0, indexCapacity = 0;
    BillboardMesh mesh;
    std::vector<Range> ranges;
};

}  // namespace engine::gl
