/*
 * Checks the functions that turn line strips and particle batches into vertices and indices facing
 * the viewer. SampleAlong() spreads a list of values over a line, AppendLineStrip() puts a pair of
 * vertices at each point, and AppendParticles() builds four per visible quad. The append functions
 * add to the mesh they are given, so a mesh used again is cleared between cases. Colors come out
 * multiplied by their alpha.
 */
#include <gtest/gtest.h>

#include "engine/render/BillboardGeometry.h"

namespace engine {
namespace {

TEST(BillboardGeometry, ValuesSpreadEvenlyAlongTheLine) {
    // The last argument is the fallback for an empty list; a single value holds over the whole
    // line.
    EXPECT_EQ(SampleAlong(std::vector<float>{}, 0.5f, 7.0f), 7.0f);
    EXPECT_EQ(SampleAlong(std::vector<float>{3.0f}, 0.9f, 7.0f), 3.0f);
    EXPECT_FLOAT_EQ(SampleAlong(std::vector<float>{0.0f, 10.0f}, 0.25f, 0.0f), 2.5f);
    // Three values span two intervals: 0.75 * 2 = 1.5, halfway from 10 back to 0. Positions past 1
    // stay at the last value.
    EXPECT_FLOAT_EQ(SampleAlong(std::vector<float>{0.0f, 10.0f, 0.0f}, 0.75f, 0.0f), 5.0f);
    EXPECT_FLOAT_EQ(SampleAlong(std::vector<float>{0.0f, 10.0f}, 1.5f, 0.0f), 10.0f);
    EXPECT_EQ(SampleAlong(std::vector<glm::vec4>{glm::vec4(0), glm::vec4(1)}, 0.5f, glm::vec4(0)),
              glm::vec4(0.5f));
}

TEST(BillboardGeometry, LinesBecomeRibbonsAcrossTheViewWithTheirWidths) {
    LineStrip line;
    line.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    line.widths = {0.4f, 0.2f};
    line.colors = {glm::vec4(1, 0, 0, 0.5f)};
    BillboardMesh mesh;
    AppendLineStrip(mesh, line, {1, 0, -10}, {0.5f, 0.5f});
    // Three points give three vertex pairs, and each of the two segments is two triangles, so 2 *
    // 6 indices.
    ASSERT_EQ(mesh.vertices.size(), 6u);
    ASSERT_EQ(mesh.indices.size(), 12u);
    // Seen from -z, a line along x widens along y; the width runs from 0.4 to 0.2.
    EXPECT_NEAR(glm::length(mesh.vertices[0].position - mesh.vertices[1].position), 0.4f, 1e-4f);
    // The middle point lies at 0.5, so its width is halfway between the two given.
    EXPECT_NEAR(glm::length(mesh.vertices[2].position - mesh.vertices[3].position), 0.3f, 1e-4f);
    EXPECT_NEAR(glm::length(mesh.vertices[4].position - mesh.vertices[5].position), 0.2f, 1e-4f);
    EXPECT_NEAR(std::abs(mesh.vertices[0].position.y), 0.2f, 1e-3f);
    EXPECT_NEAR(mesh.vertices[0].position.z, 0.0f, 1e-3f);
    EXPECT_EQ(mesh.vertices[0].color, glm::vec4(0.5f, 0, 0, 0.5f));

    // A loop closes back to its first point; lines of one point draw nothing.
    line.loop = true;
    line.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    mesh.Clear();
    AppendLineStrip(mesh, line, {0, 0, -10}, {0, 0});
    // The first point is repeated at the end, giving 4 pairs and 3 segments of 6 indices.
    EXPECT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.indices.size(), 18u);
    line.points.resize(1);
    mesh.Clear();
    AppendLineStrip(mesh, line, {0, 0, -10}, {0, 0});
    EXPECT_TRUE(mesh.vertices.empty());

    // Seen end-on the ribbon still has a width instead of collapsing.
    line.loop = false;
    // The line runs straight away from the eye, so the cross product of line and view directions
    // is zero and cannot supply a side direction.
    line.points = {{0, 0, 0}, {0, 0, 5}};
    line.widths = {1.0f};
    mesh.Clear();
    AppendLineStrip(mesh, line, {0, 0, -10}, {0, 0});
    EXPECT_NEAR(glm::length(mesh.vertices[0].position - mesh.vertices[1].position), 1.0f, 1e-4f);
}

TEST(BillboardGeometry, ParticlesAreQuadsInTheViewPlane) {
    ParticleBatch batch;
    // Size is the full edge length: 2 around (1, 2) puts opposite corners at (0, 1) and (2, 3).
    batch.quads.push_back({glm::vec3(1, 2, 3), 2.0f, glm::vec4(1, 1, 1, 0.5f), 0.0f});
    // Rotation is in degrees, counterclockwise: the corner offset (-0.5, -0.5) turns into (0.5,
    // -0.5).
    batch.quads.push_back({glm::vec3(0), 1.0f, glm::vec4(1), 90.0f});
    batch.quads.push_back({glm::vec3(0), 0.0f, glm::vec4(1), 0.0f});           // no size
    batch.quads.push_back({glm::vec3(0), 1.0f, glm::vec4(1, 1, 1, 0), 0.0f});  // invisible
    BillboardMesh mesh;
    // Packed as the u and v of the first corner, then those of the opposite one.
    const glm::vec4 uv(0.1f, 0.2f, 0.3f, 0.4f);
    AppendParticles(mesh, batch, {1, 0, 0}, {0, 1, 0}, uv);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.vertices[0].position, glm::vec3(0, 1, 3));
    EXPECT_EQ(mesh.vertices[2].position, glm::vec3(2, 3, 3));
    EXPECT_EQ(mesh.vertices[0].uv, glm::vec2(0.1f, 0.2f));
    EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(0.3f, 0.4f));
    EXPECT_EQ(mesh.vertices[0].color, glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
    // Turned a quarter: the first corner (bottom-left) is now at the bottom-right.
    EXPECT_NEAR(mesh.vertices[4].position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(mesh.vertices[4].position.y, -0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
