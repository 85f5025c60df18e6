/*
 * Draws small lists of UI items over black and reads single pixels back to check fills, rotation,
 * clipping, blending, slicing, late sprites and the debug overlay. Each case starts from a fresh
 * list, adds its items, renders to an image and samples points chosen to lie well inside or
 * outside the expected shape. Pixel coordinates start at the bottom-left. The renderer and the
 * sprite atlas come from the shared test environment, so their state carries over from one render
 * to the next.
 */
#include <gtest/gtest.h>

#include "GlTestSupport.h"

namespace engine::test {
namespace {

// The UI drawn over a black screen: a white solid square of 100 pixels at (50, 50), with variations.
class UiRenderTest : public GlTest {
protected:
    static constexpr glm::ivec2 SIZE{200, 200};
    static RenderList Screen() {
        RenderList list;
        list.camera.clearColor = glm::vec4(0, 0, 0, 1);
        return list;
    }
    static UiImage Square() {
        UiImage image;
        // Covers 50 to 150 on both axes, leaving a black margin of 50 pixels on each side.
        image.placement.rect = PixelRect{50, 50, 100, 100};
        return image;
    }
    // Brightness at a point given in the square's own 0..1 coordinates.
    static float At(const Image& image, glm::vec2 local) {
        // Local (0.1, 0.5) is pixel (60, 100). Red alone serves as brightness because the square
        // is white on black.
        return PixelAt(image, int(50 + local.x * 100), int(50 + local.y * 100)).r;
    }
};

TEST_F(UiRenderTest, FillMethodsCutTheImageFromTheirOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        // The meaning depends on the method: 1 is the right side for Horizontal and Radial360, the
        // top for Vertical and the left edge for Radial180.
        int origin;
        bool clockwise;
        float amount;
        // Two sample points in local coordinates, one that must be painted and one that must not.
        glm::vec2 filled, empty;
    };
    // Clockwise is as seen on screen. A quarter of Radial360 from the bottom sweeps towards the
    // left, so it fills the bottom-left quadrant: (0.3, 0.2) is lit and (0.7, 0.2) is not. Half of
    // Radial90 at the bottom-left starts at the left edge and stops at the diagonal, so (0.1, 0.6)
    // is lit and (0.6, 0.1) is not.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.3f, {0.5f, 0.1f}, {0.5f, 0.5f}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        {"radial 360 from the bottom, clockwise",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         {0.3f, 0.2f},
         {0.7f, 0.2f}},
        {"radial 360 from the top, counter-clockwise",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         {0.3f, 0.8f},
         {0.7f, 0.8f}},
        {"radial 360 from the right, clockwise",
         FillMethod::Radial360,
         1,
         true,
         0.5f,
         {0.5f, 0.2f},
         {0.5f, 0.8f}},
        {"radial 180 on the bottom edge, clockwise",
         FillMethod::Radial180,
         0,
         true,
         0.5f,
         {0.2f, 0.3f},
         {0.8f, 0.3f}},
        {"radial 180 on the left edge, counter-clockwise",
         FillMethod::Radial180,
         1,
         false,
         0.5f,
         {0.3f, 0.2f},
         {0.3f, 0.8f}},
        {"radial 90 at the bottom-left, clockwise",
         FillMethod::Radial90,
         0,
         true,
         0.5f,
         {0.1f, 0.6f},
         {0.6f, 0.1f}},
        {"radial 90 at the top-right, counter-clockwise",
         FillMethod::Radial90,
         2,
         false,
         0.5f,
         {0.4f, 0.9f},
         {0.9f, 0.4f}},
    };
    for (const Case& c : cases) {
        RenderList list = Screen();
        UiImage image = Square();
        image.type = ImageType::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        list.ui.push_back(image);
        const Image out = RenderImage(list, SIZE, 0);
        // The thresholds leave room for rounding, and the name tells which row failed.
        EXPECT_GT(At(out, c.filled), 0.9f) << c.name;
        EXPECT_LT(At(out, c.empty), 0.1f) << c.name;
    }

    // Nothing at all for an empty fill, everything for a full one.
    for (float amount : {0.0f, 1.0f}) {
        RenderList list = Screen();
        UiImage image = Square();
        image.type = ImageType::Filled;
        image.fillAmount = amount;
        list.ui.push_back(image);
        const Image out = RenderImage(list, SIZE, 0);
        // Points near two sides and in the centre catch a sliver left over at 0 or missing at 1.
        for (glm::vec2 p : {glm::vec2(0.05f, 0.05f), glm::vec2(0.5f, 0.5f), glm::vec2(0.95f, 0.7f)})
            EXPECT_EQ(At(out, p) > 0.9f, amount == 1.0f) << amount;
    }
}

TEST_F(UiRenderTest, RotationClipAndOrderAreHonoured) {
    // A bar 100 wide and 20 high, turned a quarter around its centre, stands upright.
    RenderList list = Screen();
    UiImage bar;
    // Its centre is (100, 100), so after the turn it spans x 90 to 110 and y 50 to 150.
    bar.placement.rect = PixelRect{50, 90, 100, 20};
    bar.placement.rotation = 90.0f;
    list.ui.push_back(bar);
    Image out = RenderImage(list, SIZE, 0);
    EXPECT_GT(PixelAt(out, 100, 140).r, 0.9f);
    // This point lies inside the unrotated bar, so it would be lit if the rotation were ignored.
    EXPECT_LT(PixelAt(out, 140, 100).r, 0.1f);

    // Clipped to the left half.
    list = Screen();
    UiImage clipped = Square();
    // The clip is in screen pixels, not relative to the square: it cuts at x = 100, between the
    // two samples.
    clipped.placement.clip = PixelRect{0, 0, 100, 200};
    list.ui.push_back(clipped);
    out = RenderImage(list, SIZE, 0);
    EXPECT_GT(PixelAt(out, 75, 100).r, 0.9f);
    EXPECT_LT(PixelAt(out, 125, 100).r, 0.1f);

    // Later items cover earlier ones; half-transparent ones blend.
    list = Screen();
    list.ui.push_back(Square());
    UiImage red = Square();
    red.color = glm::vec4(1, 0, 0, 0.5f);
    // Overlaps the white square from 100 to 150 on both axes and lies over black beyond that.
    red.placement.rect = PixelRect{100, 100, 100, 100};
    list.ui.push_back(red);
    out = RenderImage(list, SIZE, 0);
    const glm::vec3 overlap = PixelAt(out, 125, 125);
    EXPECT_NEAR(overlap.r, 1.0f, 0.02f);
    // Half red over white gives (1, 0.5, 0.5); over black it gives (0.5, 0, 0).
    EXPECT_NEAR(overlap.g, 0.5f, 0.03f);
    const glm::vec3 overBlack = PixelAt(out, 175, 175);
    EXPECT_NEAR(overBlack.r, 0.5f, 0.03f);
    EXPECT_NEAR(overBlack.g, 0.0f, 0.02f);
    // Both quads must share one draw call, and batching them must not lose their order.
    EXPECT_EQ(GetRenderer().LastFrame().drawCalls, 1);
    EXPECT_EQ(GetRenderer().LastFrame().uiQuads, 2);
}

TEST_F(UiRenderTest, SlicedImagesKeepTheirCornersAndSpritesAddedLaterAreUploaded) {
    // A wide sliced rounded rect: its corners stay round (the very corner is empty) while its edges are full
    // right up to the rect; stretched as a simple image the corner rounding would be much wider than tall.
    RenderList list = Screen();
    UiImage panel;
    panel.sprite = "rounded_rect";
    panel.type = ImageType::Sliced;
    panel.sliceScale = 0.5f;
    panel.placement.rect = PixelRect{10, 80, 180, 40};
    list.ui.push_back(panel);
    Image out = RenderImage(list, SIZE, 4);
    // One pixel in from the corner at (10, 80), where the rounding leaves the panel empty.
    EXPECT_LT(PixelAt(out, 11, 81).r, 0.2f);
    EXPECT_GT(PixelAt(out, 13, 100).r, 0.8f);   // middle of the left edge
    EXPECT_GT(PixelAt(out, 40, 83).r, 0.8f);    // bottom edge, past the corner
    EXPECT_GT(PixelAt(out, 100, 100).r, 0.9f);  // centre

    Image green(8, 8, 4);
    // Sets green and alpha only; the final check relies on red and blue starting at zero.
    for (size_t i = 0; i < green.pixels.size(); i += 4)
        green.pixels[i + 1] = green.pixels[i + 3] = 255;
    // The renderer has already drawn a frame by now, so the new sprite has to reach the GPU after
    // the first upload.
    ASSERT_TRUE(Env().sprites->Add("test_green", green));
    list = Screen();
    UiImage image = Square();
    image.sprite = "test_green";
    list.ui.push_back(image);
    out = RenderImage(list, SIZE, 0);
    EXPECT_EQ(PixelAt(out, 100, 100), glm::vec3(0, 1, 0));
}

TEST_F(UiRenderTest, F3TogglesTheDebugOverlayWithDrawCallsAndFrameTime) {
    Renderer& renderer = GetRenderer();
    // The renderer is shared, so the overlay is put into a known state before it is toggled.
    renderer.SetOverlayVisible(false);
    InputState input;
    input.BeginFrame();
    input.KeyDown(KeyCode::F3);
    EXPECT_TRUE(renderer.HandleDebugKeys(input));
    EXPECT_TRUE(renderer.OverlayVisible());
    input.BeginFrame();  // held, not pressed again
    EXPECT_FALSE(renderer.HandleDebugKeys(input));
    EXPECT_TRUE(renderer.OverlayVisible());

    // With no items in the list, any draw call counted below belongs to the overlay.
    const RenderList list = Screen();
    const Image shown = RenderImage(list, SIZE, 0);
    // Green text on a dark panel in the top-left corner.
    EXPECT_GT(ShareNear(shown, PixelRect{0, 120, 120, 80}, glm::vec3(0.6f, 1.0f, 0.6f), 0.25f), 0.01f);
    EXPECT_EQ(renderer.LastFrame().drawCalls, 1);

    input.BeginFrame();
    // The key must go up first, or the next KeyDown would not count as a new press.
    input.KeyUp(KeyCode::F3);
    input.BeginFrame();
    input.KeyDown(KeyCode::F3);
    EXPECT_TRUE(renderer.HandleDebugKeys(input));
    EXPECT_FALSE(renderer.OverlayVisible());
    const Image hidden = RenderImage(list, SIZE, 0);
    // A share of 1 means that every pixel is black, so nothing of the overlay remains.
    EXPECT_EQ(ShareNear(hidden, PixelRect{0, 0, 200, 200}, glm::vec3(0.0f), 0.01f), 1.0f);
    EXPECT_EQ(renderer.LastFrame().drawCalls, 0);
    // Frame time is still measured while the overlay is hidden.
    EXPECT_GT(renderer.LastFrame().frameMs, 0.0);
}

}  // namespace
}  // namespace engine::test
