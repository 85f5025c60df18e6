/*
 * Uploads the UI's vertices and indices and draws them with a single call. Init must succeed once
 * before Draw; the two capacities carry over between frames so the buffers are enlarged only when
 * needed.
 */
#include "engine/gl/UiPass.h"

#include <algorithm>
#include <cstddef>

#include "engine/gl/ShaderSources.h"
#include "engine/gl/StreamUpload.h"
#include "engine/gl/VertexLayout.h"

namespace engine::gl {

bool UiPass::Init(ShaderDialect dialect, std::string* error) {
    if (!shader.Build(dialect, shaders::UI_VERTEX, shaders::UI_FRAGMENT, error)) return false;
    vao = MakeVertexArray();
    vertices = MakeBuffer();
    indices = MakeBuffer();
    glBindVertexArray(vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Get());
    // The index buffer binding is stored in the vertex array, so Draw gets it back with the array.
    // GL_ARRAY_BUFFER is not, so Draw binds it again before uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.Get());
    // The order gives locations 0 to 7 and must match UI_VERTEX.
    SetFloatAttributes(sizeof(UiVertex), {{2, offsetof(UiVertex, position)},
                                          {2, offsetof(UiVertex, uv)},
                                          {4, offsetof(UiVertex, color)},
                                          {2, offsetof(UiVertex, local)},
                                          {2, offsetof(UiVertex, fill)},
                                          {4, offsetof(UiVertex, fillShape)},
                                          {4, offsetof(UiVertex, clip)},
                                          {1, offsetof(UiVertex, mode)}});
    glBindVertexArray(0);
    return true;
}

void UiPass::Draw(const UiGeometry& geometry, glm::ivec2 screenSize, GLuint spriteTexture, GLuint fontTexture,
                  RenderStats& stats) {
    if (geometry.indices.empty()) return;
    glBindVertexArray(vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Get());
    UploadStream(GL_ARRAY_BUFFER, vertexCapacity, geometry.vertices);
    UploadStream(GL_ELEMENT_ARRAY_BUFFER, indexCapacity, geometry.indices);

    shader.Use();
    const glm::vec2 size(screenSize);
    glUniform2fv(shader.Uniform("uScreenSize"), 1, &size[0]);
    // Samplers take texture unit numbers, matching the units bound below.
    glUniform1i(shader.Uniform("uSprites"), 0);
    glUniform1i(shader.Uniform("uFont"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glActiveTexture(GL_TEXTURE0);
    // Without depth testing, later triangles cover earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours are premultiplied, so the source is added at full weight.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, GLsizei(geometry.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    // Six indices make one quad, so 12 count as two.
    stats.uiQuads += int(geometry.indices.size() / 6);
    // Depth testing is turned back on; blending stays enabled and culling disabled.
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace engine::gl
