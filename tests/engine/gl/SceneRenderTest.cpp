/*
 * Spawns a camera, a light and a ball as scene objects, steps one frame and renders the list
 * collected from them. The camera's own projection then picks the pixels to check, so scene,
 * camera and renderer must agree on where the ball is. The screen size is shared state: it is set
 * before anything is spawned and reset after the test.
 */
#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderList.h"
#include "engine/ui/Screen.h"
#include "tests/support/FrameHarness.h"

namespace engine::test {
namespace {

class SceneRenderTest : public GlTest {
protected:
    void TearDown() override { ui::Screen::Reset(); }
};

// From scene components to pixels: an object drawn where its camera says it is on screen.
TEST_F(SceneRenderTest, AMeshRendererShowsWhereTheCameraProjectsIt) {
    const glm::ivec2 size(160, 240);
    // Must equal the image size, because projected screen coordinates are used directly as pixel
    // coordinates.
    ui::Screen::SetSize(size.x, size.y);
    testing::FrameHarness h;
    h.Spawn(R"({ "name": "Camera", "tag": "MainCamera", "position": [0, 0, -20], "components": [
        { "type": "Camera", "fieldOfView": 40, "backgroundColor": "#000000" } ] })");
    h.Spawn(R"({ "name": "Sun", "rotation": [30, 20, 0], "components": [ { "type": "Light" } ] })");
    SceneObject* ball = h.Spawn(R"({ "name": "Ball", "position": [2.5, 3, 0], "scale": [1.5, 1.5, 1.5],
        "components": [ { "type": "MeshRenderer", "mesh": 0 } ] })");
    ball->GetComponent<MeshRenderer>()->GetMaterial().color = Color(1, 0.5f, 0, 1);
    h.Step();

    RenderList list;
    const Camera* camera = CollectRenderList(list);
    ASSERT_NE(camera, nullptr);
    const Image image = RenderImage(list, size, 0);
    const Vector3 at = camera->WorldToScreenPoint(ball->GetTransform().Position());
    const glm::vec3 centre = PixelAt(image, int(at.x), int(at.y));
    EXPECT_GT(centre.r, 0.3f);
    // The ratio cancels the strength of the light, which scales red and green alike.
    EXPECT_NEAR(centre.g / centre.r, 0.5f, 0.08f);  // lit orange
    EXPECT_LT(centre.b, 0.05f);
    // Beyond its radius in pixels, the background.
    const float radius = 0.75f / camera->WorldUnitsPerPixel(at.z);
    // Scale 1.5 gives the radius of 0.75; 1.3 times that steps clearly past the edge.
    EXPECT_EQ(PixelAt(image, int(at.x + radius * 1.3f), int(at.y)), glm::vec3(0));
    EXPECT_EQ(PixelAt(image, size.x / 2, size.y / 2), glm::vec3(0));
}

}  // namespace
}  // namespace engine::test
