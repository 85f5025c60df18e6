/*
 * Draws mesh instances from one shared buffer that is refilled each frame. Init builds a static
 * mesh for each primitive type; Prepare sorts the instances into runs, each a contiguous slice of
 * the buffer, and uploads them. DrawOpaque and DrawTransparent then replay their runs through
 * DrawRuns. Prepare has to come before both draws, with the same list, because they rely on the
 * runs and the winding flag it leaves behind.
 */
#include "engine/gl/MeshPass.h"

#include <algorithm>
#include <cstddef>

#include "engine/gl/ShaderSources.h"
#include "engine/gl/StreamUpload.h"
#include "engine/gl/VertexLayout.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine::gl {

namespace {
// Powers of two, summed into one float for the shader: flat and textured give 1 + 4 = 5, a sum no
// other combination yields.
constexpr float FLAG_FLAT = 1.0f, FLAG_UNLIT = 2.0f, FLAG_TEXTURED = 4.0f, FLAG_TRIPLANAR = 8.0f;
// An Instance is eight vec4s, four for the matrix and four more, so it fills locations 3 to 10,
// after the three mesh attributes. Changing Instance means changing this count.
constexpr GLuint FIRST_INSTANCE_ATTRIBUTE = 3, INSTANCE_ATTRIBUTES = 8;
}  // namespace

bool MeshPass::Init(ShaderDialect dialect, std::string* error) {
    if (!shader.Build(dialect, shaders::MESH_VERTEX, shaders::MESH_FRAGMENT, error)) return false;
    instanceBuffer = MakeBuffer();
    for (int t = 0; t < PRIMITIVE_TYPE_COUNT; ++t) {
        const MeshData data = BuildPrimitiveMesh(PrimitiveType(t));
        GpuMesh& m = meshes[size_t(t)];
        m.vao = MakeVertexArray();
        m.vertices = MakeBuffer();
        m.indices = MakeBuffer();
        m.indexCount = int(data.indices.size());
        glBindVertexArray(m.vao.Get());
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices.Get());
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.Get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        SetFloatAttributes(sizeof(MeshVertex), {{3, offsetof(MeshVertex, position)},
                                                {3, offsetof(MeshVertex, normal)},
                                                {2, offsetof(MeshVertex, uv)}});
        // Divisor 1 advances these attributes once per instance instead of once per vertex. Their
        // pointers are left to DrawRuns, since they differ for each run.
        for (GLuint a = 0; a < INSTANCE_ATTRIBUTES; ++a) {
            glEnableVertexAttribArray(FIRST_INSTANCE_ATTRIBUTE + a);
            glVertexAttribDivisor(FIRST_INSTANCE_ATTRIBUTE + a, 1);
        }
    }
    glBindVertexArray(0);
    return true;
}

void MeshPass::Prepare(const RenderList& list, const SpriteAtlas& atlas, glm::vec3 cameraPosition) {
    // Cleared before the early return, so a list without meshes does not redraw the last frame's
    // runs.
    instances.clear();
    opaqueRuns.clear();
    transparentRuns.clear();
    if (list.meshes.empty()) return;

    // Buckets by kind and winding keep opaque draws to at most two per kind.
    std::array<std::vector<int>, PRIMITIVE_TYPE_COUNT * 2> buckets;
    std::vector<std::pair<float, int>> blended;
    for (int i = 0; i < int(list.meshes.size()); ++i) {
        const MeshInstance& m = list.meshes[size_t(i)];
        // Alpha decides the path: zero or less is dropped, below one is blended, and one or more
        // is opaque.
        if (m.material.color.a <= 0.0f) continue;
        if (m.material.color.a < 1.0f) {
            // The squared distance sorts the same way as the distance and saves a root. It is
            // measured to the instance's origin, so the order holds between whole instances, not
            // between their triangles.
            const glm::vec3 d = glm::vec3(m.world[3]) - cameraPosition;
            blended.emplace_back(glm::dot(d, d), i);
            continue;
        }
        // A negative determinant means the transform mirrors the mesh, as a scale of (-1, 1, 1)
        // does, which reverses its triangles' winding on screen.
        const bool mirrored = glm::determinant(glm::mat3(m.world)) < 0.0f;
        buckets[size_t(m.mesh) * 2 + (mirrored ? 1 : 0)].push_back(i);
    }
    // Stable, so instances at equal distances keep their list order and do not swap from frame to
    // frame.
    std::stable_sort(blended.begin(), blended.end(), [](auto& a, auto& b) { return a.first > b.first; });

    auto append = [&](int index) {
        const MeshInstance& m = list.meshes[size_t(index)];
        Instance inst;
        inst.model = m.world;
        inst.color = m.material.color;
        float flags = 0.0f;
        if (m.material.flatShading) flags += FLAG_FLAT;
        if (m.material.unlit) flags += FLAG_UNLIT;
        inst.uvRect = glm::vec4(0.0f);
        if (!m.material.texture.empty()) {
            // A texture name the atlas does not know leaves the textured flag off, so the instance
            // is drawn with its plain colour. Triplanar is set only together with textured.
            if (const SpriteInfo* s = atlas.Find(m.material.texture)) {
                flags += FLAG_TEXTURED;
                if (m.material.triplanar) flags += FLAG_TRIPLANAR;
                inst.uvRect = s->uv;
            }
        }
        inst.emissionFlags = glm::vec4(m.material.emission, flags);
        inst.tiling = glm::vec4(m.material.textureScale, m.material.textureOffset);
        instances.push_back(inst);
    };
    for (size_t b = 0; b < buckets.size(); ++b) {
        if (buckets[b].empty()) continue;
        // Pushed before its instances are appended, so instances.size() is the run's first index.
        // The bucket number unpacks to type and winding: bucket 5 is type 2, mirrored.
        opaqueRuns.push_back(
            {PrimitiveType(b / 2), b % 2 == 1, int(instances.size()), int(buckets[b].size())});
        for (int i : buckets[b])
            append(i);
    }
    for (const auto& [distance, i] : blended) {
        const MeshInstance& m = list.meshes[size_t(i)];
        const bool mirrored = glm::determinant(glm::mat3(m.world)) < 0.0f;
        // Only neighbours may merge, or the far-to-near order would break: types A, A, B, A with
        // equal winding give three runs, of 2, 1 and 1.
        if (!transparentRuns.empty() && transparentRuns.back().type == m.mesh &&
            transparentRuns.back().mirrored == mirrored) {
            ++transparentRuns.back().count;
        } else {
            transparentRuns.push_back({m.mesh, mirrored, int(instances.size()), 1});
        }
        append(i);
    }

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Get());
    UploadStream(GL_ARRAY_BUFFER, instanceCapacity, instances);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // The same triangles look clockwise through a camera of the other handedness.
    const glm::mat4 viewProjection = list.camera.projection * list.camera.view;
    // The usual right-handed OpenGL camera has a negative determinant, because its projection
    // flips z, so unmirrored front faces are counter-clockwise. A view that mirrors one axis turns
    // the sign and the winding.
    baseCounterClockwise = glm::determinant(viewProjection) < 0.0f;
}

void MeshPass::Begin(const RenderList& list, GLuint atlasTexture, glm::vec3 cameraPosition) {
    shader.Use();
    const glm::mat4 viewProjection = list.camera.projection * list.camera.view;
    glUniformMatrix4fv(shader.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(shader.Uniform("uCameraPosition"), 1, &cameraPosition[0]);
    // Normalising a zero vector would give NaNs, so a missing direction falls back to (0, -1, 0).
    const glm::vec3 direction = glm::length(list.light.direction) > 1e-6f
                                    ? glm::normalize(list.light.direction)
                                    : glm::vec3(0, -1, 0);
    const glm::vec3 lightColor = list.light.color * list.light.intensity;
    glUniform3fv(shader.Uniform("uLightDirection"), 1, &direction[0]);
    glUniform3fv(shader.Uniform("uLightColor"), 1, &lightColor[0]);
    glUniform3fv(shader.Uniform("uAmbient"), 1, &list.light.ambient[0]);
    glUniform1i(shader.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void MeshPass::DrawRuns(const std::vector<Run>& runs, RenderStats& stats) {
    for (const Run& run : runs) {
        const GpuMesh& mesh = meshes[size_t(run.type)];
        glBindVertexArray(mesh.vao.Get());
        // Has to be bound before the pointers are set, as each glVertexAttribPointer call captures
        // the current array buffer.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Get());
        // Point the per-instance attributes at this run's slice of the buffer.
        const size_t base = size_t(run.first) * sizeof(Instance);
        const GLsizei stride = sizeof(Instance);
        // OpenGL ES 3.0 has no base-instance draw, so the offset goes into the pointers. With 128
        // bytes an instance, a run starting at 10 has base 1280, and its colour, attribute 4 of
        // the eight, lies at 1344.
        for (GLuint a = 0; a < INSTANCE_ATTRIBUTES; ++a)
            glVertexAttribPointer(FIRST_INSTANCE_ATTRIBUTE + a, 4, GL_FLOAT, GL_FALSE, stride,
                                  (void*)(base + a * sizeof(glm::vec4)));
        // The inequality works as an exclusive or: a mirrored run flips the camera's winding, so
        // two mirrorings cancel out.
        glFrontFace(baseCounterClockwise != run.mirrored ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, run.count);
        ++stats.drawCalls;
        stats.meshInstances += run.count;
        stats.triangles += run.count * mesh.indexCount / 3;
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
}

void MeshPass::DrawOpaque(const RenderList& list, GLuint atlasTexture, glm::vec3 cameraPosition,
                          RenderStats& stats) {
    if (opaqueRuns.empty()) return;
    Begin(list, atlasTexture, cameraPosition);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawRuns(opaqueRuns, stats);
}

void MeshPass::DrawTransparent(const RenderList& list, GLuint atlasTexture, glm::vec3 cameraPosition,
                               RenderStats& stats) {
    if (transparentRuns.empty()) return;
    Begin(list, atlasTexture, cameraPosition);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested against the opaque meshes but not written, so a blended instance
    // cannot cut out what is drawn after it.
    glDepthMask(GL_FALSE);
    DrawRuns(transparentRuns, stats);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
