#pragma once
// Draws the mesh instances of a render list: one instanced draw per primitive kind (and winding), opaque
// first, then blended instances from far to near.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gl/GlObjects.h"
#include "engine/gl/RenderStats.h"
#include "engine/gl/Shader.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteAtlas.h"

namespace engine::gl {

class MeshPass {
public:
    bool Init(ShaderDialect dialect, std::string* error);
    // Sorts and uploads this frame's instances.
    void Prepare(const RenderList& list, const SpriteAtlas& atlas, glm::vec3 cameraPosition);
    void DrawOpaque(const RenderList& list, GLuint atlasTexture, glm::vec3 cameraPosition,
                    RenderStats& stats);
    void DrawTransparent(const RenderList& list, GLuint atlasTexture, glm::vec3 cameraPosition,
                         RenderStats& stats);

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 emissionFlags;
        glm::vec4 uvRect;
        glm::vec4 tiling;
    };
    struct Run {
        PrimitiveType type;
        bool mirrored;
        int first, count;
    };
    struct GpuMesh {
        VertexArray vao;
        Buffer vertices, indices;
        int indexCount = 0;
    };
    void Begin(const RenderList& list, GLuint atlasTexture, glm::vec3 cameraPosition);
    void DrawRuns(const std::vector<Run>& runs, RenderStats& stats);

    Shader shader;
    std::array<GpuMesh, PRIMITIVE_TYPE_COUNT> meshes;
    Buffer instanceBuffer;
    size_t instanceCapacity = 0;
    std::vector<Instance> instances;
    std::vector<Run> opaqueRuns, transparentRuns;
    bool baseCounterClockwise = true;
};

}  // namespace engine::gl
