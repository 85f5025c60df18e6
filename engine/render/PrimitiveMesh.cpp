/*
 * Builds the built-in meshes as indexed triangles with positions, normals and texture coordinates.
 * Round shapes are described as a profile of rings that is revolved around the y axis, with flat
 * discs added as caps where needed; the cube and the quad are laid out directly. The helpers
 * append to the mesh passed in, so several parts can share one. Vertices must go in before the
 * triangles that use them, because the winding is settled from the normals of the corners.
 */
#include "engine/render/PrimitiveMesh.h"

#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr int SEGMENTS = 32;  // around the y axis

// Adds triangle (a, b, c) wound so that it faces along `outward`.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    // The summed normal decides the winding, so callers may pass corners in either order. For the
    // quad's corners 0, 1, 2 the cross product is (0, 0, 1) and the sum (0, 0, -3); the dot
    // product is -3, and the indices are stored as 0, 2, 1.
    const glm::vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    if (glm::dot(glm::cross(pb - pa, pc - pa), n) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({p, n, uv});
    return uint32_t(m.vertices.size() - 1);
}

// A grid of (rings + 1) x (SEGMENTS + 1) vertices from a profile: for ring r, radius and height and normal
// in the (radial, y) plane. The seam column is duplicated so the texture wraps cleanly.
struct ProfilePoint {
    // The normal need not have unit length, but its two parts must not both be zero, since it is
    // normalised later.
    float radius, y, normalRadial, normalY, v;
};

void AddRevolved(MeshData& m, const std::vector<ProfilePoint>& profile, int segments = SEGMENTS) {
    // Offsets the indices past whatever the mesh already holds.
    const uint32_t base = uint32_t(m.vertices.size());
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            const float a = u * 2.0f * PI;
            const glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
            const glm::vec3 n = glm::normalize(radial * p.normalRadial + glm::vec3(0, p.normalY, 0));
            AddVertex(m, radial * p.radius + glm::vec3(0, p.y, 0), n, {u, p.v});
        }
    }
    const uint32_t stride = uint32_t(segments) + 1;
    for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            // With 32 segments the stride is 33, so for base 0, r = 1 and s = 2 the corners are
            // 35, 36, 68 and 69.
            const uint32_t i0 = base + r * stride + s, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            // Rows that collapse to a point (poles, the cone's apex) give one triangle per quad.
            if (profile[r].radius > 0.0f) AddTriangle(m, i0, i1, i3);
            if (profile[r + 1].radius > 0.0f) AddTriangle(m, i0, i3, i2);
        }
    }
}

void AddDisc(MeshData& m, float y, float radius, float normalY) {
    // The disc has its own vertices even where it meets a side: the normals differ there, which
    // keeps the edge hard.
    const uint32_t centre = AddVertex(m, {0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    for (int s = 0; s <= SEGMENTS; ++s) {
        const float a = float(s) / SEGMENTS * 2.0f * PI;
        AddVertex(m, {std::cos(a) * radius, y, std::sin(a) * radius}, {0, normalY, 0},
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (uint32_t s = 0; s < uint32_t(SEGMENTS); ++s)
        AddTriangle(m, centre, centre + 1 + s, centre + 2 + s);
}

MeshData Sphere(int segments, int rings) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        const float phi = PI * float(r) / float(rings);  // 0 at the bottom pole
        const float y = -std::cos(phi), radial = std::sin(phi);
        // The end rings get a radius of exactly zero because AddRevolved tests for it, and the
        // sine of a float PI is not quite zero.
        profile.push_back(
            {r == 0 || r == rings ? 0.0f : 0.5f * radial, 0.5f * y, radial, y, float(r) / float(rings)});
    }
    AddRevolved(m, profile, segments);
    return m;
}

MeshData Capsule() {
    // Hemispheres of radius 0.5 centred at y = +-0.5, joined by a straight side; v runs along the height.
    MeshData m;
    std::vector<ProfilePoint> profile;
    const int capRings = 10;
    for (int r = 0; r <= capRings; ++r) {
        const float phi = 0.5f * PI * float(r) / capRings;
        const float y = -std::cos(phi), radial = std::sin(phi);
        const float py = -0.5f + 0.5f * y;
        profile.push_back({r == 0 ? 0.0f : 0.5f * radial, py, radial, y, (py + 1.0f) / 2.0f});
    }
    // Both loops include their widest ring, at y = -0.5 and y = 0.5; the quads between those two
    // rings form the straight side.
    for (int r = 0; r <= capRings; ++r) {
        const float phi = 0.5f * PI * float(r) / capRings;
        const float y = std::sin(phi), radial = std::cos(phi);
        const float py = 0.5f + 0.5f * y;
        profile.push_back({r == capRings ? 0.0f : 0.5f * radial, py, radial, y, (py + 1.0f) / 2.0f});
    }
    AddRevolved(m, profile);
    return m;
}

MeshData Cylinder() {
    MeshData m;
    AddRevolved(m, {{0.5f, -1.0f, 1, 0, 0}, {0.5f, 1.0f, 1, 0, 1}});
    AddDisc(m, 1.0f, 0.5f, 1.0f);
    AddDisc(m, -1.0f, 0.5f, -1.0f);
    return m;
}

MeshData Cone() {
    // Slant normal of a cone with base radius 0.5 and height 1: perpendicular to the side line.
    MeshData m;
    // The side runs along (-0.5, 1), and (1, 0.5) is at right angles to it, about (0.894, 0.447)
    // when normalised. The apex is a whole ring of vertices at one point, so the normals there
    // still follow the sides around.
    const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    AddRevolved(m, {{0.5f, -0.5f, n.x, n.y, 0}, {0.0f, 0.5f, n.x, n.y, 1}});
    AddDisc(m, -0.5f, 0.5f, -1.0f);
    return m;
}

MeshData Cube() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face.
        const glm::vec3 t = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // t is picked so that it is not parallel to n, which would make this zero. For n = (1, 0,
        // 0), t is (0, 1, 0) and b is (0, 0, 1).
        const glm::vec3 b = glm::cross(n, t);
        const uint32_t base = uint32_t(m.vertices.size());
        for (int i = 0; i < 4; ++i) {
            // The corners go round the face as (0, 0), (1, 0), (1, 1), (0, 1), so the two
            // triangles below split it along the diagonal from corner 0 to corner 2.
            const float su = (i == 1 || i == 2) ? 1.0f : 0.0f, sv = (i >= 2) ? 1.0f : 0.0f;
            AddVertex(m, 0.5f * n + (su - 0.5f) * b + (sv - 0.5f) * t, n, {su, sv});
        }
        AddTriangle(m, base, base + 1, base + 2);
        AddTriangle(m, base, base + 2, base + 3);
    }
    return m;
}

MeshData Quad() {
    MeshData m;
    const glm::vec3 n(0, 0, -1);
    AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
    AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
    AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    AddTriangle(m, 0, 1, 2);
    AddTriangle(m, 0, 2, 3);
    return m;
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return Sphere(SEGMENTS, 24);
        case PrimitiveType::DetailedSphere:
            return Sphere(SEGMENTS * 4, 96);
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Cone:
            return Cone();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Quad:
            return Quad();
    }
    // Reached only by a value outside the enum, such as one cast from a bad number.
    return Cube();
}

}  // namespace engine
