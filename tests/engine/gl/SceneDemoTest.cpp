/*
 * Loads a small match from scene text, runs it through the engine's render phase and checks the
 * pixels and draw statistics that come out. The fixture's SetUp paints the objects and hooks the
 * render module, so that each step of the harness leaves a fresh render list in the fixture. Frame
 * takes that step, draws the list offscreen and returns the image. The tests then find where to
 * look by asking the camera and the rect transforms, so layout and drawing are checked against
 * each other.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GlTestSupport.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRenderItems.h"
#include "tests/support/FrameHarness.h"

namespace engine::test {
namespace {

// A match as content builds it: scene components for the 3D part and a scaled canvas for the HUD, drawn
// through the render phase the window uses.
constexpr const char* DEMO = R"({ "objects": [
  { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -40],
    "components": [ { "type": "Camera", "fieldOfView": 60, "backgroundColor": "#000000" } ] },
  { "name": "Sun", "rotation": [30, 30, 0], "components": [ { "type": "Light" } ] },
  { "name": "Planet", "scale": [16, 16, 16], "components": [ { "type": "MeshRenderer", "mesh": 0 } ] },
  { "name": "Ship", "position": [0, 10, -2], "children": [
      { "name": "Hull", "scale": [2, 0.8, 1.2], "components": [ { "type": "MeshRenderer", "mesh": 1 } ] },
      { "name": "Nose", "position": [0, 0.8, 0], "scale": [0.8, 0.8, 0.8],
        "components": [ { "type": "MeshRenderer", "mesh": 2 } ] },
      { "name": "Wings", "scale": [4, 0.2, 0.8], "components": [ { "type": "MeshRenderer", "mesh": 1 } ] } ] },
  { "name": "Asteroid", "position": [-8, 13, 0], "scale": [2.5, 2.5, 2.5],
    "components": [ { "type": "MeshRenderer", "mesh": 0 } ] },
  { "name": "Mine", "position": [8, 13, 0], "scale": [2, 2, 2], "components": [ { "type": "MeshRenderer", "mesh": 1 } ] },
  { "name": "Orbiter", "position": [7, -13, 0], "scale": [2, 2, 2],
    "components": [ { "type": "MeshRenderer", "mesh": 3 } ] },
  { "name": "Sparks", "position": [-7, -13, 0], "components": [
      { "type": "ParticleSystem", "playOnAwake": false, "additive": true, "shape": 3, "maxParticles": 50,
        "startSpeed": { "min": 0, "max": 0 }, "startSize": { "min": 3, "max": 3 }, "startLifetime": { "min": 5, "max": 5 },
        "startColor": { "color": "#ffcc33" } } ] },
  { "name": "Laser", "components": [
      { "type": "LineRenderer", "points": [[-10, -19, 0], [10, -19, 0]], "startWidth": 0.8, "endWidth": 0.8,
        "startColor": "#33ffff", "endColor": "#33ffff" } ] },
  { "name": "Hud", "components": [
      { "type": "Canvas" },
      { "type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5 } ],
    "children": [
      { "name": "Heart", "components": [
          { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
            "anchoredPosition": [40, -40], "sizeDelta": [150, 150] },
          { "type": "Image", "sprite": "heart", "color": "#ff2244" } ] },
      { "name": "Score", "components": [
          { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
            "anchoredPosition": [-40, -40], "sizeDelta": [420, 120] },
          { "type": "Text", "text": "1250", "fontSize": 96, "alignment": 2, "color": "#ffee00" } ] },
      { "name": "Joystick", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0] },
          { "type": "FloatingJoystick", "radius": 150 } ] } ] }
] })";

class SceneDemoTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp does not end this one, and without a context there is nothing
        // to draw with.
        if (IsSkipped()) return;
        // The screen size is set before the scene loads, so the canvas and camera work with the
        // size of the image drawn later.
        ui::Screen::SetSize(SIZE.x, SIZE.y);
        ui::UiInput::Reset();
        h.LoadSceneText(DEMO);
        Paint("Planet", Color(0.25f, 0.45f, 0.9f, 1));
        for (const char* part : {"Ship/Hull", "Ship/Nose", "Ship/Wings"})
            Paint(part, Color(0.9f, 0.1f, 0.1f, 1));
        for (const char* enemy : {"Asteroid", "Mine", "Orbiter"})
            Paint(enemy, Color(0.1f, 0.85f, 0.2f, 1));
        // The system does not play on awake, so this one particle is all it shows. With speed 0 it
        // stays at the emitter, and its lifetime of 5 outlasts the single frame drawn.
        Engine::Current().Find("Sparks")->GetComponent<ParticleSystem>()->Emit(1);
        // The window's render phase: the scene walk, then the canvas.
        auto* render = h.GetEngine().GetModule<RenderModule>();
        // The list arrives by const reference, so the sink keeps a copy for Frame to draw after
        // the step.
        render->SetSink([this](const RenderList& l) { list = l; });
        render->SetUiSource([this](std::vector<UiItem>& out) {
            // The builder fills a whole render list, but only its UI items are wanted here; they
            // replace what the output vector held.
            RenderList ui;
            ui::BuildUiRenderItems(h.GetEngine(), ui, SIZE.x, SIZE.y);
            out = std::move(ui.ui);
        });
    }
    // Screen size and UI input are static state that outlives the fixture, so both are reset for
    // the next test. GoogleTest calls this after a skipped SetUp too.
    void TearDown() override {
        ui::UiInput::Reset();
        ui::Screen::Reset();
    }
    // The path must name an object with a MeshRenderer. A failed assert returns from this helper
    // only, not from SetUp.
    void Paint(const char* path, Color c) {
        SceneObject* obj = Engine::Current().Find(path);
        ASSERT_NE(obj, nullptr) << path;
        obj->GetComponent<MeshRenderer>()->GetMaterial().color = c;
    }
    Vector2 ScreenOf(const char* path) {
        const Vector3 s =
            Camera::Main()->WorldToScreenPoint(Engine::Current().Find(path)->GetTransform().Position());
        return {s.x, s.y};
    }
    // Corners 0 and 2 are opposite, bottom left and top right, so their difference is the size as
    // long as the rect is not rotated.
    PixelRect RectOf(const char* path) {
        const auto c = ui::RectTransform::Of(*Engine::Current().Find(path))->GetWorldCorners();
        return PixelRect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    static PixelRect Around(Vector2 p, float half) {
        return PixelRect{p.x - half, p.y - half, 2 * half, 2 * half};
    }
    // The step must come first, since it makes the sink refill the list that is drawn here. A test
    // that calls this twice overwrites its PNG.
    Image Frame() {
        h.Step();
        Image image = RenderImage(list, SIZE);
        if (const char* path = std::getenv("PS_GL_SCENE_PNG")) WritePng(path, image);
        return image;
    }

    // The canvas reference of 1080 x 1920 has the same shape, so width and height both give a
    // scale of 1/3, whatever the match setting.
    static constexpr glm::ivec2 SIZE{360, 640};
    testing::FrameHarness h;
    RenderList list;
};

// Compares channels by ratio, so shading does not matter much: the ship's 0.9, 0.1, 0.1 still
// passes at half brightness, while grey or white fails.
bool Reddish(glm::vec3 c) {
    return c.r > 0.3f && c.r > 2.5f * c.g && c.r > 2.5f * c.b;
}
bool Greenish(glm::vec3 c) {
    return c.g > 0.25f && c.g > 2 * c.r && c.g > 2 * c.b;
}

TEST_F(SceneDemoTest, EveryPartOfAMatchShowsWhereItsTransformsSay) {
    ui::FloatingJoystick* stick =
        Engine::Current().Find("Hud/Joystick")->GetComponent<ui::FloatingJoystick>();
    stick->SetDirection({1, 0});
    const Image image = Frame();
    ASSERT_EQ(image.width, SIZE.x);

    // The planet: blue at the centre of the screen, lit from the upper left, black beyond its rim.
    const Vector2 centre(SIZE.x / 2.0f, SIZE.y / 2.0f);
    // The planet's scale of 16 gives a radius of 8 units, and the camera stands 40 units away. A
    // 60 degree view is about 46.2 units high there, so 640 rows make the radius about 111 pixels.
    const float radius = 8 / Camera::Main()->WorldUnitsPerPixel(40);
    const glm::vec3 middle = AverageColor(image, Around(centre, 4));
    EXPECT_GT(middle.b, middle.r + 0.1f);
    // 0.45 on both axes is about 0.64 of the radius from the centre, so both samples lie well
    // inside the disc.
    EXPECT_GT(AverageColor(image, Around(centre + Vector2(-0.45f, 0.45f) * radius, 4)).b,
              AverageColor(image, Around(centre + Vector2(0.45f, -0.45f) * radius, 4)).b + 0.2f);
    // The comparison can be exact because only the black clear colour reaches this pixel.
    EXPECT_EQ(PixelAt(image, int(centre.x + radius * 1.1f), int(centre.y)), glm::vec3(0));

    // The ship over the planet's top, and each enemy where it stands.
    EXPECT_TRUE(Reddish(AverageColor(image, Around(ScreenOf("Ship"), 2))));
    // The thin wing, seen from a little below: its lit front face lies within a few rows of the centre line.
    bool wing = false;
    for (int dy = -3; dy <= 3; ++dy) {
        // 0.18 of the radius is about 1.4 units to the side: past the hull, which ends at 1, and
        // short of the wing tip at 2. The wing is only 0.2 units high, about 3 pixels, so one
        // fixed row could miss its lit face.
        const glm::vec3 c =
            PixelAt(image, int(ScreenOf("Ship").x + 0.18f * radius), int(ScreenOf("Ship").y) + dy);
        wing = wing || (Reddish(c) && c.r > 0.6f);
    }
    EXPECT_TRUE(wing);
    for (const char* enemy : {"Asteroid", "Mine", "Orbiter"})
        EXPECT_TRUE(Greenish(AverageColor(image, Around(ScreenOf(enemy), 2)))) << enemy;

    // Additive yellow sparks, and the cyan laser across the bottom.
    const glm::vec3 sparks = AverageColor(image, Around(ScreenOf("Sparks"), 3));
    // Over a black background, adding leaves the particle's own colour, #ffcc33, or about 1, 0.8,
    // 0.2.
    EXPECT_GT(sparks.r, 0.5f);
    EXPECT_GT(sparks.g, 0.4f);
    EXPECT_LT(sparks.b, sparks.g - 0.2f);
    // The middle of the line, which runs from x = -10 to 10 at this height.
    const Vector3 laser = Camera::Main()->WorldToScreenPoint(Vector3(0, -19, 0));
    const glm::vec3 beam = PixelAt(image, int(laser.x), int(laser.y));
    EXPECT_GT(beam.g, 0.6f);
    EXPECT_GT(beam.b, 0.6f);
    EXPECT_LT(beam.r, 0.4f);

    // The HUD, placed by its rect transforms on the 1080 x 1920 reference scaled to the screen: the heart at
    // the top left, its middle red and its bottom corners dark.
    const PixelRect heart = RectOf("Hud/Heart");
    // The offset of 40 reference units is scaled by 1/3, to about 13.3 pixels from the left and
    // top edges.
    EXPECT_NEAR(heart.x, 40.0f / 3, 0.5f);
    EXPECT_NEAR(heart.y + heart.height, SIZE.y - 40.0f / 3, 0.5f);
    EXPECT_TRUE(
        Reddish(AverageColor(image, Around({heart.x + heart.width / 2, heart.y + heart.height * 0.55f}, 3))));
    EXPECT_LT(glm::length(PixelAt(image, int(heart.x + 1), int(heart.y + 1))), 0.05f);
    // The score is yellow, right-aligned inside its rect, and nothing yellow lies outside it.
    const PixelRect score = RectOf("Hud/Score");
    // The text colour #ffee00 as fractions: 0xee is 238, and 238 / 255 is 0.933.
    const glm::vec3 yellow(1, 0.933f, 0);
    EXPECT_GT(ShareNear(image, PixelRect{score.x + score.width / 2, score.y, score.width / 2, score.height},
                        yellow, 0.2f),
              0.05f);
    EXPECT_EQ(ShareNear(image, PixelRect{score.x, score.y, score.width / 4, score.height}, yellow, 0.3f),
              0.0f);
    // A strip 10 pixels high that ends 2 pixels below the rect, clear of its edge.
    EXPECT_EQ(ShareNear(image, PixelRect{score.x, score.y - 12, score.width, 10}, yellow, 0.3f), 0.0f);

    // The joystick: two circles, the handle pushed to the right edge of the ring, the ring's middle clear.
    const PixelRect ring = RectOf("Hud/Joystick/Background");
    const PixelRect knob = RectOf("Hud/Joystick/Background/Handle");
    const Vector2 ringCentre(ring.x + ring.width / 2, ring.y + ring.height / 2);
    // A full push to the right moves the handle's centre one ring radius from the middle, onto the
    // rim.
    EXPECT_NEAR(knob.x + knob.width / 2, ringCentre.x + ring.width / 2, 1.0f);
    EXPECT_GT(AverageColor(image, Around({knob.x + knob.width / 2, knob.y + knob.height / 2}, 3)).g, 0.55f);
    EXPECT_GT(AverageColor(image, Around({ring.x + ring.width * 0.08f, ringCentre.y}, 1)).g, 0.15f)
        << "the rim";
    EXPECT_LT(AverageColor(image, Around(ringCentre, 2)).g, 0.05f) << "inside the ring";
}

TEST_F(SceneDemoTest, AThousandMoreIdenticalAsteroidsAddNoDrawCalls) {
    Frame();
    // Copied, so the second frame cannot change the numbers to compare with.
    const RenderStats before = GetRenderer().LastFrame();
    for (int i = 0; i < 1000; ++i) {
        SceneObject* rock = h.Create("Rock");
        // A grid of 40 columns and 25 rows, x from -10 to 9.5 and y from -6 to 6, placed behind
        // the planet as seen from the camera.
        rock->GetTransform().SetPosition(Vector3(float(i % 40) * 0.5f - 10, float(i / 40) * 0.5f - 6, 20));
        rock->GetTransform().SetLocalScale(Vector3(0.3f));
        // The planet and the asteroid already draw spheres, so the rocks can join that batch;
        // another kind of mesh could need a draw of its own.
        rock->AddComponent<MeshRenderer>()->mesh = PrimitiveType::Sphere;
    }
    Frame();
    const RenderStats after = GetRenderer().LastFrame();
    EXPECT_EQ(after.meshInstances, before.meshInstances + 1000);
    EXPECT_EQ(after.drawCalls, before.drawCalls);
}

}  // namespace
}  // namespace engine::test
