#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "DemoScene.h"
#include "GlTestSupport.h"
#include "engine/render/PngWriter.h"

namespace engine::test {
namespace {

constexpr float PI = 3.14159265f;

class RendererTest : public GlTest {
protected:
    static glm::vec3 Background(const RenderList& l) { return glm::vec3(l.camera.clearColor); }
    static PixelRect Around(glm::vec2 p, float half) {
        return PixelRect{p.x - half, p.y - half, 2 * half, 2 * half};
    }
};

// Planet blue, on the lit or the shaded side; the background is a much darker blue.
bool IsPlanetBlue(glm::vec3 c) {
    return c.b > c.r + 0.1f && c.b > c.g && c.b > 0.16f;
}

TEST_F(RendererTest, DemoSceneShowsALitPlanetInTheMiddleAndTheHudWhereItsRectsSay) {
    const glm::ivec2 size(360, 640);
    const DemoScene demo = BuildDemoScene(size);
    const Image image = RenderImage(demo.list, size);
    ASSERT_EQ(image.width, size.x);
    if (const char* path = std::getenv("PS_GL_DEMO_PNG")) WritePng(path, image);
    const glm::vec3 background = Background(demo.list);

    // The planet fills a disc of the projected radius around the centre, and only that.
    const glm::vec2 c = demo.planetCentre;
    const float r = demo.planetRadius;
    EXPECT_TRUE(IsPlanetBlue(AverageColor(image, Around(c, 4))));
    for (int i = 0; i < 8; ++i) {
        const glm::vec2 dir(std::cos(float(i) * PI / 4), std::sin(float(i) * PI / 4));
        EXPECT_TRUE(IsPlanetBlue(PixelAt(image, int(c.x + dir.x * r * 0.85f), int(c.y + dir.y * r * 0.85f))))
            << "inside the rim, direction " << i;
    }
    for (float side : {-1.0f, 1.0f})
        EXPECT_LT(glm::length(PixelAt(image, int(c.x + side * r * 1.08f), int(c.y)) - background), 0.05f)
            << "outside the rim on side " << side;
    // Lit from the upper left: that side is clearly brighter than the lower right.
    const glm::vec3 lit = AverageColor(image, Around(c + glm::vec2(-0.5f, 0.5f) * r, 6));
    const glm::vec3 shaded = AverageColor(image, Around(c + glm::vec2(0.5f, -0.5f) * r, 6));
    EXPECT_GT(lit.b, shaded.b + 0.25f);

    // HUD images: the heart's middle is heart-red, its bottom corners show the scene behind.
    const PixelRect& heart = demo.heart;
    EXPECT_LT(
        glm::length(
            AverageColor(image, Around({heart.x + heart.width * 0.5f, heart.y + heart.height * 0.55f}, 3)) -
            demo.heartColor),
        0.1f);
    EXPECT_LT(glm::length(PixelAt(image, int(heart.x + 2), int(heart.y + 2)) - background), 0.05f);
    const glm::vec3 coin = AverageColor(image, Around({demo.coinIcon.x + 15, demo.coinIcon.y + 15}, 2));
    EXPECT_GT(coin.r, 0.8f);
    EXPECT_GT(coin.g, 0.5f);
    EXPECT_LT(coin.b, coin.r - 0.3f);

    // The score is right-aligned in its rect: score-coloured pixels in the right part, none in the left
    // third.
    const PixelRect& score = demo.scoreText;
    EXPECT_GT(
        ShareNear(image, PixelRect{score.x + score.width * 0.4f, score.y, score.width * 0.6f, score.height},
                  demo.scoreColor, 0.15f),
        0.1f);
    EXPECT_EQ(
        ShareNear(image, PixelRect{score.x, score.y, score.width / 3, score.height}, demo.scoreColor, 0.3f),
        0.0f);
    // The wave text is white and centred in its rect; nothing white just outside it.
    const PixelRect& wave = demo.waveText;
    int white = 0, minX = image.width, maxX = 0;
    for (int y = int(wave.y); y < int(wave.y + wave.height); ++y)
        for (int x = int(wave.x); x < int(wave.x + wave.width); ++x)
            if (glm::length(PixelAt(image, x, y) - glm::vec3(1.0f)) < 0.2f) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                ++white;
            }
    ASSERT_GT(white, 100);
    EXPECT_NEAR((minX + maxX) * 0.5f, wave.x + wave.width * 0.5f, 3.0f);
    EXPECT_EQ(
        ShareNear(image, PixelRect{wave.x, wave.y + wave.height + 2, wave.width, 8}, glm::vec3(1.0f), 0.3f),
        0.0f);
    EXPECT_GT(ShareNear(image, demo.titleText, glm::vec3(1.0f), 0.2f), 0.05f);

    // The timer ring runs clockwise from the top and is 70% full: its right side is drawn, its upper left
    // not.
    const PixelRect& t = demo.timer;
    const glm::vec2 tc(t.x + t.width / 2, t.y + t.height / 2);
    const float ringRadius = 0.82f * t.width / 2;
    EXPECT_GT(PixelAt(image, int(tc.x + ringRadius), int(tc.y)).r, 0.8f);
    const glm::vec2 upperLeft = tc + glm::vec2(-0.7071f, 0.7071f) * ringRadius;
    EXPECT_LT(glm::length(PixelAt(image, int(upperLeft.x), int(upperLeft.y)) - background), 0.1f);

    // The laser line and the additive sparks.
    const glm::vec2 laser = WorldToPixel(demo.list.camera, size, glm::vec3(0, 5 + 1.3f + 3.0f, -0.5f));
    const glm::vec3 beam = PixelAt(image, int(laser.x), int(laser.y));
    EXPECT_GT(beam.g, 0.5f);
    EXPECT_GT(beam.b, 0.5f);
    EXPECT_LT(beam.r, beam.g);
    const glm::vec2 sparks = WorldToPixel(demo.list.camera, size, glm::vec3(4.0f, -8.2f, -0.8f));
    const glm::vec3 glow = AverageColor(image, Around(sparks, 12));
    EXPECT_GT(glow.r, glow.b + 0.2f);
}

TEST_F(RendererTest, AThousandPrimitivesCostOneDrawPerKindAndWinding) {
    RenderList list;
    list.camera = LookAt({0, 0, -60}, {0, 0, 0}, 60.0f, 1.0f);
    for (int i = 0; i < 1000; ++i) {
        MeshInstance m;
        m.mesh = PrimitiveType::Cube;
        m.world =
            glm::translate(glm::mat4(1.0f), glm::vec3(float(i % 40) - 20.0f, float(i / 40) - 12.0f, 0.0f));
        m.world = glm::scale(m.world, glm::vec3(0.6f));
        m.material.color =
            glm::vec4(float(i % 7) / 7.0f, 0.5f, 1.0f, 1.0f);  // colours differ, the batch holds
        list.meshes.push_back(m);
    }
    RenderImage(list, {128, 128}, 0);
    EXPECT_EQ(GetRenderer().LastFrame().meshInstances, 1000);
    EXPECT_EQ(GetRenderer().LastFrame().drawCalls, 1);

    // Other kinds and mirrored copies add one draw each, whatever their number.
    for (int i = 0; i < 500; ++i) {
        MeshInstance m = list.meshes[size_t(i)];
        m.mesh = PrimitiveType::Sphere;
        list.meshes.push_back(m);
        m.mesh = PrimitiveType::Cube;
        m.world = glm::scale(m.world, glm::vec3(-1, 1, 1));
        list.meshes.push_back(m);
    }
    RenderImage(list, {128, 128}, 0);
    EXPECT_EQ(GetRenderer().LastFrame().meshInstances, 2000);
    EXPECT_EQ(GetRenderer().LastFrame().drawCalls, 3);
}

TEST_F(RendererTest, FacesSurviveCullingThroughCamerasOfEitherHandednessAndMirroredModels) {
    struct Case {
        const char* name;
        glm::mat4 view, projection;
        glm::vec3 scale;
    };
    const glm::vec3 eye(0.8f, 1.2f, -4.0f);
    const Case cases[] = {
        {"left-handed", glm::lookAtLH(eye, glm::vec3(0), glm::vec3(0, 1, 0)),
         glm::perspectiveLH_NO(glm::radians(50.0f), 1.0f, 0.1f, 50.0f), glm::vec3(1)},
        {"right-handed", glm::lookAtRH(eye, glm::vec3(0), glm::vec3(0, 1, 0)),
         glm::perspectiveRH_NO(glm::radians(50.0f), 1.0f, 0.1f, 50.0f), glm::vec3(1)},
        {"mirrored model", glm::lookAtLH(eye, glm::vec3(0), glm::vec3(0, 1, 0)),
         glm::perspectiveLH_NO(glm::radians(50.0f), 1.0f, 0.1f, 50.0f), glm::vec3(-1, 1, 1)},
    };
    for (const Case& c : cases) {
        for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cone}) {
            RenderList list;
            list.camera.view = c.view;
            list.camera.projection = c.projection;
            list.camera.clearColor = glm::vec4(0, 0, 0, 1);
            MeshInstance m;
            m.mesh = type;
            m.world = glm::scale(glm::mat4(1.0f), c.scale * 1.5f);
            m.material.color = glm::vec4(1, 1, 1, 1);
            list.meshes.push_back(m);
            // Lit from the camera without ambient: faces turned to the camera are bright. With the wrong
            // faces culled, the inside of the far side shows instead, facing away from the light, and stays
            // dark.
            list.light.direction = -eye;
            list.light.ambient = glm::vec3(0.0f);
            const Image image = RenderImage(list, {64, 64}, 0);
            EXPECT_GT(PixelAt(image, 32, 32).r, 0.5f) << c.name << " kind " << int(type);
        }
    }
}

// Around a sphere's pole the mesh's own texture coordinates pinch: every column of the texture meets there.
// Projected along the sphere's axes, the pole is the middle of one checker square.
TEST_F(RendererTest, TriplanarTexturesDoNotPinchAtThePoles) {
    const glm::ivec2 size(256, 256);
    auto transitionsAroundThePole = [&](bool triplanar, float radius) {
        RenderList list;
        list.camera = LookAt({0, 0, -8}, {0, 0, 0}, 40.0f, 1.0f);
        MeshInstance m;
        m.mesh = PrimitiveType::Sphere;
        // Local +y (the pole) turned to face the camera.
        m.world = glm::rotate(glm::scale(glm::mat4(1.0f), glm::vec3(4.0f)), glm::radians(-90.0f),
                              glm::vec3(1, 0, 0));
        m.material.texture = "checker";
        m.material.unlit = true;
        m.material.triplanar = triplanar;
        m.material.textureOffset = glm::vec2(0.125f);  // the pole in the middle of a square
        list.meshes.push_back(m);
        const Image image = RenderImage(list, size, 0);
        const glm::vec2 pole = WorldToPixel(list.camera, size, glm::vec3(0, 0, -2));
        int transitions = 0;
        bool previous = false;
        for (int i = 0; i <= 64; ++i) {
            const float a = float(i) * 2.0f * PI / 64.0f;
            const glm::vec2 p = pole + radius * glm::vec2(std::cos(a), std::sin(a));
            const bool bright = PixelAt(image, int(p.x), int(p.y)).r > 0.85f;
            if (i > 0 && bright != previous) ++transitions;
            previous = bright;
        }
        return transitions;
    };
    EXPECT_GE(transitionsAroundThePole(false, 18), 4);  // the pinch: all four columns of squares meet
    EXPECT_EQ(transitionsAroundThePole(true, 18), 0);
    EXPECT_GE(transitionsAroundThePole(true, 60), 4);  // further out, the neighbouring squares
}

TEST_F(RendererTest, TransparentMeshesBlendOverOpaqueOnesAndLinesAndParticlesShow) {
    RenderList list;
    list.camera = LookAt({0, 0, -10}, {0, 0, 0}, 60.0f, 1.0f);
    list.camera.clearColor = glm::vec4(0, 0, 0, 1);
    MeshInstance glass;
    glass.mesh = PrimitiveType::Quad;
    glass.world =
        glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -1)) * glm::scale(glm::mat4(1.0f), glm::vec3(4));
    glass.material.color = glm::vec4(1, 0, 0, 0.5f);
    glass.material.unlit = true;
    MeshInstance wall = glass;
    wall.world =
        glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 1)) * glm::scale(glm::mat4(1.0f), glm::vec3(8));
    wall.material.color = glm::vec4(0, 0, 1, 1);
    list.meshes = {glass, wall};  // the blended one first: the renderer still draws it last

    LineStrip line;
    line.points = {{-5, -3, 0}, {5, -3, 0}};
    line.widths = {1.0f, 0.1f};
    line.colors = {glm::vec4(0, 1, 0, 1)};
    list.lines.push_back(line);
    ParticleBatch sparks;
    sparks.sprite = "white";
    sparks.blend = BlendMode::Additive;
    sparks.quads.push_back({glm::vec3(0, 3.5f, 0), 1.0f, glm::vec4(1, 1, 0, 1), 45.0f});
    list.particles.push_back(sparks);

    const glm::ivec2 size(128, 128);
    const Image image = RenderImage(list, size, 0);
    const glm::vec3 mixed = PixelAt(image, 64, 64);
    EXPECT_NEAR(mixed.r, 0.5f, 0.05f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.05f);
    // The line tapers: thick at its start, thin at its end.
    auto thickness = [&](float worldX) {
        const glm::vec2 p = WorldToPixel(list.camera, size, {worldX, -3, 0});
        int n = 0;
        for (int y = int(p.y) - 10; y <= int(p.y) + 10; ++y)
            n += PixelAt(image, int(p.x), y).g > 0.5f;
        return n;
    };
    EXPECT_GT(thickness(-4.5f), thickness(4.5f) + 3);
    EXPECT_GT(thickness(4.5f), 0);
    // The additive particle adds yellow over the blue wall.
    const glm::vec2 p = WorldToPixel(list.camera, size, {0, 3.5f, 0});
    const glm::vec3 spark = PixelAt(image, int(p.x), int(p.y));
    EXPECT_GT(spark.r, 0.9f);
    EXPECT_GT(spark.g, 0.9f);
    EXPECT_GT(spark.b, 0.9f);
    EXPECT_EQ(GetRenderer().LastFrame().drawCalls, 4);  // opaque, blended, the line, the particles
}

TEST_F(RendererTest, ViewportLimitsTheSceneAndTheRestIsCleared) {
    RenderList list;
    list.camera = LookAt({0, 0, -10}, {0, 0, 0}, 60.0f, 0.5f);
    list.camera.viewport = PixelRect{0, 0, 0.5f, 1.0f};
    list.camera.clearColor = glm::vec4(1, 0, 0, 1);
    const Image image = RenderImage(list, {64, 64}, 0);
    EXPECT_EQ(PixelAt(image, 10, 32), glm::vec3(1, 0, 0));
    EXPECT_EQ(PixelAt(image, 50, 32), glm::vec3(0, 0, 0));
}

}  // namespace
}  // namespace engine::test
