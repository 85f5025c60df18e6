#pragma once
// Draws the UI canvas over the scene in one batch, in the items' order.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gl/GlObjects.h"
#include "engine/gl/RenderStats.h"
#include "engine/gl/Shader.h"
#include "engine/render/UiGeometry.h"

namespace engine::gl {

class UiPass {
public:
    bool Init(ShaderDialect dialect, std::string* error);
    void Draw(const UiGeometry& geometry, glm::ivec2 screenSize, GLuint spriteTexture, GLuint fontTexture,
              RenderStats& stats);

private:
    Shader shader;
    VertexArray vao;
    Buffer vertices, indices;
    size_t vertexCapacity = 0, indexCapacity = 0;
};

}  // namespace engine::gl
