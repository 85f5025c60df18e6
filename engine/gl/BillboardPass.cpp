/*
 * Turns a render list's line strips and particle batches into one mesh on the CPU and draws it
 * blended. Init has to succeed before Draw, since it builds the shader and records the vertex
 * layout. Draw fills the mesh and a list of index ranges, uploads both buffers once, then issues
 * one draw per range, so pieces keep their order in the list.
 */
#include "engine/gl/BillboardPass.h"

#include <algorithm>
#include <cstddef>

#include "engine/gl/ShaderSources.h"
#include "engine/gl/StreamUpload.h"
#include "engine/gl/VertexLayout.h"

namespace engine::gl {

bool BillboardPass::Init(ShaderDialect dialect, std::string* error) {
    if (!shader.Build(dialect, shaders::BILLBOARD_VERTEX, shaders::BILLBOARD_FRAGMENT, error)) return false;
    vao = MakeVertexArray();
    vertices = MakeBuffer();
    indices = MakeBuffer();
    // The vertex array stores the index buffer binding, so Draw gets that buffer back by binding
    // the array alone. The GL_ARRAY_BUFFER binding is not stored, which is why Draw binds it again
    // before uploading.
    glBindVertexArray(vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.Get());
    SetFloatAttributes(sizeof(BillboardVertex), {{3, offsetof(BillboardVertex, position)},
                                                 {2, offsetof(BillboardVertex, uv)},
                                                 {4, offsetof(BillboardVertex, color)}});
    glBindVertexArray(0);
    return true;
}

void BillboardPass::Draw(const RenderList& list, const SpriteAtlas& atlas, GLuint atlasTexture,
                         const glm::mat4& cameraToWorld, RenderStats& stats) {
    if (list.lines.empty() && list.particles.empty()) return;
    mesh.Clear();
    ranges.clear();
    const glm::vec3 cameraPosition(cameraToWorld[3]);
    const glm::vec3 right = glm::normalize(glm::vec3(cameraToWorld[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(cameraToWorld[1]));
    const glm::vec2 white = atlas.WhiteUv();

    // Consecutive pieces with the same blending share a draw.
    auto close = [&](BlendMode blend, size_t startIndex) {
        // If the lines add 12 indices, they open the range {Alpha, 0, 12}. An alpha batch of 6
        // then starts at 12, where that range ends, and grows it to 18; an additive batch after it
        // opens a new range at 18.
        const size_t count = mesh.indices.size() - startIndex;
        if (count == 0) return;
        if (!ranges.empty() && ranges.back().blend == blend &&
            ranges.back().firstIndex + ranges.back().indexCount == startIndex) {
            ranges.back().indexCount += count;
        } else {
            ranges.push_back({blend, startIndex, count});
        }
    };
    size_t start = mesh.indices.size();
    for (const LineStrip& line : list.lines)
        AppendLineStrip(mesh, line, cameraPosition, white);
    close(BlendMode::Alpha, start);
    for (const ParticleBatch& batch : list.particles) {
        const SpriteInfo* sprite = atlas.Find(batch.sprite);
        const glm::vec4 uv = sprite ? sprite->uv : glm::vec4(white, white);
        start = mesh.indices.size();
        AppendParticles(mesh, batch, right, up, uv);
        close(batch.blend, start);
    }
    // Non-empty lists may still yield no indices; leaving here touches no GL state.
    if (ranges.empty()) return;

    glBindVertexArray(vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Get());
    UploadStream(GL_ARRAY_BUFFER, vertexCapacity, mesh.vertices);
    UploadStream(GL_ELEMENT_ARRAY_BUFFER, indexCapacity, mesh.indices);

    shader.Use();
    const glm::mat4 viewProjection = list.camera.projection * list.camera.view;
    glUniformMatrix4fv(shader.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform1i(shader.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Blended pieces must not hide one another through the depth buffer. Writes go back on after
    // the loop, because the mask also blocks depth clears.
    glDepthMask(GL_FALSE);
    for (const Range& r : ranges) {
        // Premultiplied colours: alpha blending is (1, 1 - a); additive writes a zero alpha and so adds.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1f(shader.Uniform("uAdditive"), r.blend == BlendMode::Additive ? 1.0f : 0.0f);
        glDrawElements(GL_TRIANGLES, GLsizei(r.indexCount), GL_UNSIGNED_INT,
                       (void*)(r.firstIndex * sizeof(uint32_t)));
        ++stats.drawCalls;
        // Each quad is two triangles, so 18 indices count as 3 quads.
        stats.billboardQuads += int(r.indexCount / 6);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine::gl
