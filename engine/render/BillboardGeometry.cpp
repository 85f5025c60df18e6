/*
 * Turns lines and particle batches into indexed triangles appended to a shared mesh. Each piece
 * takes the current vertex count as its index base, so many can be added in turn as long as
 * vertices and indices are cleared together. Colours are premultiplied by alpha on the way in.
 */
#include "engine/render/BillboardGeometry.h"

#include <cmath>

namespace engine {

namespace {
glm::vec4 Premultiply(glm::vec4 c) {
    return glm::vec4(glm::vec3(c) * c.a, c.a);
}

// Interpolates linearly between evenly spaced keys. With three values and t = 0.75, x is 1.5, so
// the result lies halfway between values[1] and values[2].
template <typename T>
T Sample(const std::vector<T>& values, float t, T fallback) {
    if (values.empty()) return fallback;
    if (values.size() == 1) return values[0];
    const float x = glm::clamp(t, 0.0f, 1.0f) * float(values.size() - 1);
    // At t = 1, x lands on the last index; the cap keeps i + 1 in range and the blend weight of 1
    // still yields the last value.
    const size_t i = std::min(size_t(x), values.size() - 2);
    return glm::mix(values[i], values[i + 1], x - float(i));
}
}  // namespace

float SampleAlong(const std::vector<float>& values, float t, float fallback) {
    return Sample(values, t, fallback);
}
glm::vec4 SampleAlong(const std::vector<glm::vec4>& values, float t, glm::vec4 fallback) {
    return Sample(values, t, fallback);
}

void AppendLineStrip(BillboardMesh& mesh, const LineStrip& line, glm::vec3 cameraPosition,
                     glm::vec2 whiteUv) {
    const size_t n = line.points.size();
    if (n < 2) return;
    // A two-point loop would only run back over itself, so it is drawn as an open line.
    const bool loop = line.loop && n > 2;
    const size_t count = loop ? n + 1 : n;  // a loop repeats its first point at the end
    const uint32_t base = uint32_t(mesh.vertices.size());
    glm::vec3 lastSide(0.0f);
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3 p = line.points[i % n];
        glm::vec3 prev, next;
        if (loop) {
            // The first point and its repeat at i = n get the same neighbours, so the ribbon's
            // edges meet at the seam.
            prev = line.points[(i + n - 1) % n];
            next = line.points[(i + 1) % n];
        } else {
            // An end point stands in for its missing neighbour, which leaves a one-sided tangent.
            prev = line.points[i == 0 ? 0 : i - 1];
            next = line.points[i + 1 < n ? i + 1 : n - 1];
        }
        glm::vec3 tangent = next - prev;
        const glm::vec3 toCamera = cameraPosition - p;
        // Perpendicular to both the line and the direction to the camera, so widening along it
        // turns the ribbon's flat face to the viewer.
        glm::vec3 side = glm::cross(tangent, toCamera);
        float length = glm::length(side);
        if (length < 1e-6f) {
            // Seen end-on (or repeated points): keep the previous side, or any perpendicular.
            side = lastSide;
            if (glm::length(side) < 1e-6f) {
                side = glm::cross(glm::length(tangent) > 1e-6f ? tangent : glm::vec3(0, 0, 1),
                                  glm::vec3(0, 1, 0));
                // A tangent along y has no cross product with the y axis. After this fallback the
                // length is nonzero and the division below is defined.
                if (glm::length(side) < 1e-6f) side = glm::vec3(1, 0, 0);
            }
            length = glm::length(side);
        }
        side /= length;
        lastSide = side;
        // The fraction counts points, not distance, so unevenly spaced points stretch the width
        // and colour gradients.
        const float t = float(i) / float(count - 1);
        const float half = 0.5f * SampleAlong(line.widths, t, 0.1f);
        const glm::vec4 color = Premultiply(SampleAlong(line.colors, t, glm::vec4(1.0f)));
        mesh.vertices.push_back({p - side * half, whiteUv, color});
        mesh.vertices.push_back({p + side * half, whiteUv, color});
    }
    for (uint32_t i = 0; i + 1 < uint32_t(count); ++i) {
        // Each point owns two consecutive vertices. With base 0, the first segment joins vertices
        // 0 to 3 as triangles 0, 1, 3 and 0, 3, 2.
        const uint32_t a = base + 2 * i;
        mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void AppendParticles(BillboardMesh& mesh, const ParticleBatch& batch, glm::vec3 right, glm::vec3 up,
                     glm::vec4 uv) {
    for (const ParticleQuad& q : batch.quads) {
        if (q.size <= 0.0f || q.color.a <= 0.0f) continue;
        const float radians = glm::radians(q.rotation);
        const float c = std::cos(radians), s = std::sin(radians);
        // Rotates the half-size axes from right towards up: at 90 degrees r points along up and u
        // along minus right.
        const glm::vec3 r = (right * c + up * s) * (0.5f * q.size);
        const glm::vec3 u = (up * c - right * s) * (0.5f * q.size);
        const glm::vec4 color = Premultiply(q.color);
        const uint32_t base = uint32_t(mesh.vertices.size());
        // uv packs two opposite corners: x, y goes to the corner at minus r, minus u, and z, w to
        // the one diagonally across.
        mesh.vertices.push_back({q.position - r - u, {uv.x, uv.y}, color});
        mesh.vertices.push_back({q.position + r - u, {uv.z, uv.y}, color});
        mesh.vertices.push_back({q.position + r + u, {uv.z, uv.w}, color});
        mesh.vertices.push_back({q.position - r + u, {uv.x, uv.w}, color});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace engine
