/*
 * Builds each primitive mesh and checks its geometry without drawing it. A table of cases supplies
 * the expected box and whether the shape is closed, and one parameterized test checks size,
 * normals, texture coordinates and winding for each row. Separate tests look for holes in the
 * closed shapes by pairing up triangle edges, and compare how round the two spheres are by
 * measuring how far their flat faces fall inside the true surface.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/PrimitiveMesh.h"

namespace engine {
namespace {

// One row of the case table. The closed flag turns on the check that faces point away from the
// middle, which means nothing for a flat shape such as the quad.
struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    glm::vec3 min, max;
    bool closed;
};

void ExpectWatertight(const MeshData& mesh);

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, HasTheUsualSizeAndOutwardCounterClockwiseFaces) {
    const PrimitiveCase& c = GetParam();
    const MeshData mesh = BuildPrimitiveMesh(c.type);
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    // The bounds start inside out, so the first vertex replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], c.min[a], 1e-3f) << "axis " << a;
        EXPECT_NEAR(hi[a], c.max[a], 1e-3f) << "axis " << a;
    }

    const glm::vec3 centre = (c.min + c.max) * 0.5f;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 faceNormal = glm::cross(b.position - a.position, d.position - a.position);
        // The cross product's length is twice the triangle's area, so a sliver or a repeated
        // corner ends up near zero; its direction would be useless for the checks below.
        ASSERT_GT(glm::length(faceNormal), 1e-7f) << "degenerate triangle " << i / 3;
        // Counter-clockwise around the vertex normals, and facing away from the middle of a closed shape.
        EXPECT_GT(glm::dot(faceNormal, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
        if (c.closed) {
            const glm::vec3 mid = (a.position + b.position + d.position) / 3.0f;
            EXPECT_GT(glm::dot(faceNormal, mid - centre), 0.0f) << "triangle " << i / 3;
        }
    }
}

// The quad is left out because its outer sides border only one triangle and would count as open.
TEST(PrimitiveMesh, ClosedShapesAreWatertight) {
    for (PrimitiveType type :
         {PrimitiveType::Sphere, PrimitiveType::Cube, PrimitiveType::Cone, PrimitiveType::Cylinder,
          PrimitiveType::Capsule, PrimitiveType::DetailedSphere}) {
        SCOPED_TRACE(int(type));
        ExpectWatertight(BuildPrimitiveMesh(type));
    }
}

void ExpectWatertight(const MeshData& mesh) {
    // Weld by position (seams and hard edges duplicate vertices), then every edge must border two triangles,
    // once in each direction.
    auto key = [&](uint32_t i) {
        // Rounding to a grid of 1/100000 unit lets copies of a vertex with tiny float differences
        // share a key: 0.5 and 0.500001 both become 50000.
        const glm::vec3 p = mesh.vertices[i].position * 100000.0f;  // finer than the detailed sphere's rings
        return std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
    };
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        for (int e = 0; e < 3; ++e) {
            const auto from = key(mesh.indices[i + size_t(e)]),
                       to = key(mesh.indices[i + size_t((e + 1) % 3)]);
            // At a pole or tip a triangle side can weld to a single point; it is no real edge and
            // has no partner to find.
            if (from == to) continue;
            ++edges[{from, to}];
        }
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "edge used twice in one direction";
        // Neighbours with the same winding run along their shared side in opposite directions, so
        // A to B needs exactly one B to A. A hole leaves no reverse edge, and a flipped face uses
        // one direction twice.
        auto reverse = edges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << "open edge";
    }
}

// The last argument turns the name field into the test's suffix, which googletest limits to
// letters, digits and underscores and which must be unique; hence detailed_sphere with an
// underscore.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveMeshTest,
    ::testing::Values(
        PrimitiveCase{PrimitiveType::Sphere, "sphere", glm::vec3(-0.5f), glm::vec3(0.5f), true},
        PrimitiveCase{PrimitiveType::DetailedSphere, "detailed_sphere", glm::vec3(-0.5f), glm::vec3(0.5f),
                      true},
        PrimitiveCase{PrimitiveType::Cube, "cube", glm::vec3(-0.5f), glm::vec3(0.5f), true},
        PrimitiveCase{PrimitiveType::Cone, "cone", glm::vec3(-0.5f), glm::vec3(0.5f), true},
        PrimitiveCase{PrimitiveType::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        PrimitiveCase{PrimitiveType::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        PrimitiveCase{PrimitiveType::Quad, "quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

TEST(PrimitiveMesh, QuadFacesTowardsNegativeZ) {
    const MeshData quad = BuildPrimitiveMesh(PrimitiveType::Quad);
    for (const MeshVertex& v : quad.vertices)
        EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// How far the flat faces sag inside the true sphere, as a share of its radius: what shows as corners along a
// large body's outline.
float LargestSag(PrimitiveType type) {
    const MeshData mesh = BuildPrimitiveMesh(type);
    float sag = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 mid =
            (mesh.vertices[mesh.indices[i]].position + mesh.vertices[mesh.indices[i + 1]].position +
             mesh.vertices[mesh.indices[i + 2]].position) /
            3.0f;
        // A triangle's centroid stands for its deepest point, and 0.5 is the sphere's radius: a
        // centroid 0.498 from the origin gives 1 - 0.996 = 0.004.
        sag = std::max(sag, 1.0f - glm::length(mid) / 0.5f);
    }
    return sag;
}

TEST(PrimitiveMesh, TheDetailedSphereStaysRoundWhereTheSphereShowsCorners) {
    // The two limits lie a factor of eight apart, so the detailed sphere has to be clearly finer,
    // not just slightly.
    EXPECT_GT(LargestSag(PrimitiveType::Sphere), 0.004f);
    EXPECT_LT(LargestSag(PrimitiveType::DetailedSphere), 0.0005f);
}

}  // namespace
}  // namespace engine
