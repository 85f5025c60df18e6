/*
 * Checks how Camera converts between world, viewport and screen coordinates, how cameras are
 * chosen and ordered, and how their fields load from JSON. Each test builds its cameras in its own
 * FrameHarness and compares results with values worked out for a 360 by 640 screen. Viewport
 * points run from 0 to 1 across the camera's rectangle, screen points are pixels of the whole
 * screen, and both carry the distance along the view direction in z.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/FrameHarness.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

using testing::FrameHarness;

// The screen size is global state, so it is set before each test and reset afterwards; otherwise
// aspect ratios and pixel values would depend on what ran earlier.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { ui::Screen::SetSize(360, 640); }
    void TearDown() override { ui::Screen::Reset(); }
    // Each call adds another camera to the same harness, and earlier ones stay enabled.
    Camera* MakeCamera(Vector3 position, Vector3 euler = Vector3(0)) {
        Camera* c = h.Add<Camera>("Camera");
        c->GetTransform().SetPosition(position);
        c->GetTransform().SetRotation(Quat::Euler(euler));
        return c;
    }
    static void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
    FrameHarness h;
};

TEST_F(CameraTest, ProjectsRightAndUpOnScreenWithDistanceAsDepth) {
    Camera* c = MakeCamera({0, 0, -10});
    ExpectNear(c->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10.0f});
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {180, 320, 10});
    // The top edge of a 60-degree view at distance 10.
    const float top = 10.0f * std::tan(glm::radians(30.0f));
    // Half the view height is 10 * tan(30 degrees) = 5.77, so this point lands on the top edge;
    // one pixel then covers 11.55 / 640 = 0.018 units.
    ExpectNear(c->WorldToViewportPoint({0, top, 0}), {0.5f, 1.0f, 10.0f});
    EXPECT_GT(c->WorldToViewportPoint({1, 0, 0}).x, 0.5f);  // +x is to the right
    EXPECT_NEAR(c->Aspect(), 360.0f / 640.0f, 1e-6f);
    EXPECT_NEAR(c->WorldUnitsPerPixel(10.0f), 2.0f * top / 640.0f, 1e-6f);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreenForAnyPoseAndProjection) {
    Camera* c = MakeCamera({3, -2, -15}, {20, -35, 10});
    const Vector3 points[] = {{0, 0, 0}, {4, 5, -1}, {-6, 1, 8}};
    for (bool ortho : {false, true}) {
        c->orthographic = ortho;
        c->orthographicSize = 7;
        // With this rectangle viewport (0, 0) is pixel (90, 64), so a conversion that forgot the
        // offset would fail.
        c->rect = Rect(0.25f, 0.1f, 0.5f, 0.8f);
        for (const Vector3& p : points) {
            const Vector3 screen = c->WorldToScreenPoint(p);
            // The z from WorldToScreenPoint() has to be passed back in, since x and y alone name a
            // whole ray of world points.
            ExpectNear(c->ScreenToWorldPoint(screen), p, 2e-3f);
            const Vector3 viewport = c->WorldToViewportPoint(p);
            ExpectNear(c->ViewportToScreenPoint(viewport), screen, 1e-3f);
            ExpectNear(c->ScreenToViewportPoint(screen), viewport, 1e-5f);
        }
    }
    // Orthographic: the half height is the size, and pixels are the same size at every distance.
    c = MakeCamera({0, 0, -10});
    c->orthographic = true;
    c->orthographicSize = 5;
    // y = 5 equals the half height and meets the top edge; the depth is 30 - (-10) = 40.
    ExpectNear(c->WorldToViewportPoint({0, 5, 30}), {0.5f, 1.0f, 40.0f});
    EXPECT_FLOAT_EQ(c->WorldUnitsPerPixel(1.0f), c->WorldUnitsPerPixel(100.0f));
    EXPECT_FLOAT_EQ(c->WorldUnitsPerPixel(1.0f), 10.0f / 640.0f);
}

TEST_F(CameraTest, ViewportRectPlacesTheCameraOnPartOfTheScreen) {
    Camera* c = MakeCamera({0, 0, -10});
    c->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    const Rect pixels = c->PixelRect();
    EXPECT_FLOAT_EQ(pixels.x, 180);
    EXPECT_FLOAT_EQ(pixels.width, 180);
    EXPECT_EQ(c->PixelWidth(), 180);
    EXPECT_EQ(c->PixelHeight(), 640);
    // The world origin appears in the middle of the right half: 180 + 180 / 2 = 270.
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {270, 320, 10});

    // The render camera's matrices agree with the component's projection.
    const RenderCamera rc = c->ToRenderCamera();
    const Vector4 clip = rc.projection * rc.view * Vector4(1, 2, 3, 1);
    const Vector3 viewport = c->WorldToViewportPoint({1, 2, 3});
    // Dividing by w gives -1 to 1, which is then moved to the 0 to 1 of viewport space.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-5f);
    // The render camera gets the rectangle in fractions of the screen, not in pixels.
    EXPECT_EQ(rc.viewport.x, 0.5f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0});
    Camera* tagged = MakeCamera({0, 0, 0});
    EXPECT_EQ(Camera::Main(), first);
    tagged->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    // A disabled camera loses the role even with the tag, and the choice falls back to the
    // untagged one.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    // AllCameras() lists lower depths first, which overrides creation order: this camera was made
    // earlier but now comes last.
    first->depth = 5;
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{tagged, first}));
}

TEST_F(CameraTest, FieldsLoadFromContent) {
    SceneObject* o = h.Spawn(R"({ "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera",
        "fieldOfView": 40, "clearFlags": 1, "backgroundColor": "#ff0000",
        "rect": { "x": 0.5, "y": 0.25, "width": 0.5, "height": 0.75 }, "cullingMask": 3 } ] })");
    const Camera* c = o->GetComponent<Camera>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->fieldOfView, 40.0f);
    EXPECT_EQ(c->clearFlags, CameraClearFlags::Depth);
    // A color of six hex digits gets full alpha.
    EXPECT_EQ(c->backgroundColor, Color(1, 0, 0, 1));
    EXPECT_EQ(c->rect.y, 0.25f);
    EXPECT_EQ(c->rect.height, 0.75f);
    // Mask 3 has bits 0 and 1 set, so layer 1 is drawn and layer 2 is not.
    EXPECT_TRUE(c->DrawsLayer(1));
    EXPECT_FALSE(c->DrawsLayer(2));
    EXPECT_EQ(c->ToRenderCamera().clearFlags, ClearFlags::DepthOnly);
}

}  // namespace
}  // namespace engine
