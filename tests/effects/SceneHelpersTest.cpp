/*
 * Checks small scene helpers: palette blending, texture scrolling, showing and hiding, transform
 * changes, velocity averaging and grid points. Helpers that work over time are stepped through the
 * frame harness, with checks on both sides of the moment something should change. The velocity and
 * point tests need no scene, as the caller passes in all values, including time.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "src/effects/AnimatedTextureOffset.h"
#include "src/effects/AverageVelocity.h"
#include "src/effects/HideMe.h"
#include "src/effects/PaletteCycler.h"
#include "src/effects/Point.h"
#include "src/effects/RotateMe.h"
#include "src/effects/RotateSimple.h"
#include "src/effects/Scaler.h"
#include "src/effects/ShowMe.h"
#include "src/effects/TransformCopy.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

// Holds a black scene with three palettes, red, green and blue, each giving two renderer colours
// and a background colour. The harness is declared first because members are initialised in order
// and the camera and cycler are created through it.
struct PaletteScene {
    FrameHarness h;
    Material shared;
    Camera* camera = h.Add<Camera>("Background");
    PaletteCycler* cycler = h.Add<PaletteCycler>("Palettes");
    std::vector<MeshRenderer*> renderers;

    explicit PaletteScene(int count) {
        shared.color = Color::Black();
        camera->backgroundColor = Color::Black();
        for (int n = 0; n < count; ++n) {
            auto* mr = h.Add<MeshRenderer>("Piece" + std::to_string(n));
            // All renderers start from one shared material, so a blend that wrote to it instead of
            // to each renderer's copy would be noticed.
            mr->sharedMaterial = &shared;
            renderers.push_back(mr);
            cycler->affectedRenderers.emplace_back(mr);
        }
        cycler->backgroundCamera = camera;
        // A blend lasts one second, so 30 frames are half of it and 70 are past its end.
        cycler->cycleLerpTime = 1;
        for (Color c : {Color::Red(), Color::Green(), Color::Blue()})
            cycler->regularPalettes.push_back({{c, c}, c});
    }
};

TEST(PaletteCyclerTest, IndicesWrapBothWaysAndTheBlendEndsOnThePalette) {
    // With three palettes all of these mean index 2, blue: 5 wraps down by 3 and -1 wraps up to
    // the last.
    for (int index : {2, 5, -1}) {
        PaletteScene s(2);
        s.cycler->CycleRegular(index);
        s.h.Step(30);
        // Half way: the renderers' own copies and the camera are between black and blue; the shared one is
        // not.
        EXPECT_NEAR(s.renderers[0]->DrawnMaterial()->color.b, 0.5f, 0.03f) << index;
        EXPECT_NEAR(s.camera->backgroundColor.b, 0.5f, 0.03f) << index;
        EXPECT_EQ(s.shared.color, Color::Black());
        s.h.Step(40);
        EXPECT_EQ(s.renderers[1]->DrawnMaterial()->color, Color::Blue()) << index;
        EXPECT_EQ(s.camera->backgroundColor, Color::Blue()) << index;
    }
}

TEST(PaletteCyclerTest, RenderersBeyondThePalettesColoursTurnWhite) {
    engine::testing::LogCapture quiet;
    PaletteScene s(3);
    // One colour for three renderers: the first takes it and those without an entry fall back to
    // white.
    s.cycler->bossPalette = {{Color::Red()}, Color::Red()};
    s.cycler->CycleBoss();
    s.h.Step(70);
    EXPECT_EQ(s.renderers[0]->DrawnMaterial()->color, Color::Red());
    EXPECT_EQ(s.renderers[2]->DrawnMaterial()->color, Color::White());
    // An empty list of palettes: nothing to blend to.
    s.cycler->regularPalettes.clear();
    // With no palettes there is nothing to wrap the index by; the call leaves the boss colours in
    // place.
    s.cycler->CycleRegular(1);
    s.h.Step(70);
    EXPECT_EQ(s.renderers[0]->DrawnMaterial()->color, Color::Red());
}

TEST(AnimatedTextureOffsetTest, ScrollsItsOwnCopyAndWrapsBelowTen) {
    FrameHarness h;
    Material source;
    source.textureOffset = Vector2(0.5f, 0);
    auto* scroll = h.Add<AnimatedTextureOffset>("Belt");
    scroll->sourceMaterial = &source;
    scroll->speed = Vector2(3, 0);
    Material* handedOut = nullptr;
    // The component announces the material copy it scrolls, so whoever draws with it can pick it
    // up; the source stays unchanged.
    scroll->setMaterial.AddListener([&](Material* m) { handedOut = m; });
    h.Step();
    ASSERT_NE(handedOut, nullptr);
    EXPECT_EQ(handedOut, scroll->SharedMaterial());
    h.StepSeconds(1);
    // One frame plus one second at 3 per second: 0.5 + 3.05 = 3.55.
    EXPECT_NEAR(handedOut->textureOffset.x, 0.5f + 3 * (1 + 1.0f / 60), 0.01f);
    EXPECT_EQ(source.textureOffset, Vector2(0.5f, 0));
    float highest = 0;
    // 300 frames scroll 15 units, so the offset passes ten at least once. Each frame adds only
    // 0.05, so the highest value seen must lie just under the wrap point.
    for (int n = 0; n < 300; ++n) {
        h.Step();
        highest = std::max(highest, handedOut->textureOffset.x);
    }
    EXPECT_LT(highest, 10.0f);
    EXPECT_GT(highest, 9.9f);
}

TEST(ShowAndHideTest, HideMeHidesAtCreationAndAtTheEndOfTheFrameShowMeMoreByCount) {
    FrameHarness h;
    SceneObject* banner = h.Create("Banner");
    banner->AddComponent<HideMe>();
    EXPECT_FALSE(banner->ActiveSelf());
    banner->SetActive(true);
    // Hide only takes effect at the end of the frame, so the banner is still active right after
    // the call.
    banner->GetComponent<HideMe>()->Hide();
    EXPECT_TRUE(banner->ActiveSelf());
    h.Step();
    EXPECT_FALSE(banner->ActiveSelf());
    // Switched off while shown: hidden at the end of the frame as well.
    banner->SetActive(true);
    banner->GetComponent<HideMe>()->SetEnabled(false);
    EXPECT_TRUE(banner->ActiveSelf());
    h.Step();
    EXPECT_FALSE(banner->ActiveSelf());

    auto* marker = h.Add<ShowMe>("Marker");
    marker->GetGameObject().SetActive(false);
    marker->ShowAt(Vector3(1, 2, 3));
    EXPECT_TRUE(marker->GetGameObject().ActiveSelf());
    EXPECT_EQ(marker->GetTransform().Position(), Vector3(1, 2, 3));

    auto* stars = h.Add<ShowMeMore>("Stars");
    std::vector<SceneObject*> pips;
    for (int v : {0, 1, 2, 3}) {
        pips.push_back(h.Create("Pip"));
        stars->handle.push_back({pips.back(), v});
    }
    for (int count : {0, 2, 5, -1}) {
        stars->SetVisible(count);
        // Pip k carries the value k and shows when the count is at least that: 0 shows one pip, 2
        // shows three, 5 all and -1 none. The cast to int matters, since comparing -1 with an
        // unsigned k would make it huge.
        for (size_t k = 0; k < pips.size(); ++k)
            EXPECT_EQ(pips[k]->ActiveSelf(), count >= int(k)) << count << k;
    }
}

TEST(TransformHelpersTest, RotatorsScalersCopiesAndParents) {
    FrameHarness h;
    auto* spin = h.Add<RotateSimple>("Rock");
    // Only the direction of this axis counts: despite its length of 2, one second at speed 90
    // turns 90 degrees.
    spin->axis = Vector3(0, 2, 0);
    spin->speed = 90;
    h.StepSeconds(1);
    EXPECT_NEAR(Quat::EulerAngles(spin->GetTransform().Rotation()).y, 90, 0.01f);

    auto* perFrame = h.Add<RotateMe>("Wheel");
    // Here the length does count, as degrees per frame: 10 frames times 2 make 20.
    perFrame->axis = Vector3(0, 0, 2);
    h.Step(10);
    EXPECT_NEAR(Quat::EulerAngles(perFrame->GetTransform().Rotation()).z, 20, 0.01f);
    // Sets the angle outright; the 20 degrees already turned are not added.
    perFrame->SetAngle(45);
    EXPECT_NEAR(Quat::EulerAngles(perFrame->GetTransform().LocalRotation()).z, 45, 0.01f);

    auto* scaler = h.Add<Scaler>("Pop");
    scaler->baseScale = Vector3(2, 1, 1);
    scaler->offset = Vector3(0.5f, 0, 0);
    // The result is baseScale times the value plus offset: 2 * 3 + 0.5 = 6.5 in x and 1 * 3 + 0 =
    // 3 in y and z.
    scaler->SetScale(3);
    EXPECT_EQ(scaler->GetTransform().LocalScale(), Vector3(6.5f, 3, 3));
    EXPECT_TRUE(scaler->GetGameObject().ActiveSelf());

    SceneObject* socket = h.Create("Socket");
    socket->GetTransform().SetLocalPosition(Vector3(1, 2, 3));
    socket->GetTransform().SetLocalScale(Vector3(2, 2, 2));
    auto* copy = h.Add<TransformCopy>("Copy");
    copy->CopyLocal(socket->GetTransform());
    EXPECT_EQ(copy->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->GetTransform().LocalScale(), Vector3(2, 2, 2));

    SceneObject* child = h.Create("Child");
    child->SetActive(false);
    child->GetTransform().SetPosition(Vector3(5, 5, 5));
    // The parent is taken on activation, so it is set while the child is inactive. The world
    // position is kept: under a socket at (1, 2, 3) with scale 2, the local position becomes (2,
    // 1.5, 1).
    child->AddComponent<SetParent>()->parent = socket;
    child->SetActive(true);
    EXPECT_EQ(child->GetTransform().Parent(), &socket->GetTransform());
    EXPECT_LT(Vec::Distance(child->GetTransform().Position(), Vector3(5, 5, 5)), 1e-4f);
}

TEST(AverageVelocityTest, MovesAtTheThresholdAndStopsAfterItsGracePeriod) {
    AverageVelocity v;
    v.precision = 4;
    // A mean speed equal to this threshold still counts as moving: (20 + 20 + 0 + 0) / 4 = 10 does
    // not start the stop.
    v.stoppedMoving = 10;
    v.timeToFullStop = 0.5f;
    for (int n = 0; n < 4; ++n)
        v.Register(Vector3(20, 0, 0), 0.1f * float(n));
    EXPECT_TRUE(v.IsMoving());
    EXPECT_FLOAT_EQ(v.VelocityMagnitude(), 20);
    // Two slow samples bring the mean of the last four to 10: still moving.
    v.Register(Vector3(0, 0, 0), 0.4f);
    v.Register(Vector3(0, 0, 0), 0.5f);
    EXPECT_FLOAT_EQ(v.VelocityMagnitude(), 10);
    EXPECT_TRUE(v.IsMoving());
    v.Register(Vector3(0, 0, 0), 0.6f);  // below: the grace period starts
    EXPECT_TRUE(v.IsMoving());
    // 0.4 s into the grace period that began at 0.6; at 1.1 the full 0.5 s have passed, and
    // stopping also clears the samples.
    v.Register(Vector3(0, 0, 0), 1.0f);
    EXPECT_TRUE(v.IsMoving());
    v.Register(Vector3(0, 0, 0), 1.1f);
    EXPECT_FALSE(v.IsMoving());
    EXPECT_EQ(v.Counted(), 0);

    v.timeToFullStop = -1;  // stops at once
    // The mean covers only the samples present: one of 30 gives 30, where dividing by the full
    // window of 4 would give 7.5 and miss the threshold.
    v.Register(Vector3(30, 0, 0), 2);
    EXPECT_TRUE(v.IsMoving());
    // Vectors are averaged, not speeds, so 30 and -30 cancel to zero.
    v.Register(Vector3(-30, 0, 0), 2.1f);
    EXPECT_FALSE(v.IsMoving());
}

TEST(PointTest, GridDistancesStepsAndComparisons) {
    EXPECT_FLOAT_EQ(Point2D::Distance({1, 2}, {4, -2}), 7);
    EXPECT_EQ(Point2D(3, -4).ToString(), "3 -4");
    EXPECT_EQ(Point2DDirection::ShiftPoint({0, 0}, Direction::Up), Point2D(0, 1));
    EXPECT_EQ(Point2DDirection::ShiftPoint({0, 0}, Direction::Left), Point2D(-1, 0));
    EXPECT_EQ(Point2DDirection::ShiftPoint({2, 2}, Direction::Invalid), Point2D(2, 2));
    // One equal coordinate is enough to make NotEquals false; it is true here only when x, y and z
    // all differ.
    EXPECT_FALSE(Point3D(1, 2, 3).NotEquals({1, 5, 6}));
    EXPECT_TRUE(Point3D(1, 2, 3).NotEquals({0, 5, 6}));
    EXPECT_EQ(Point3D(1, 2, 3).ToVector3({0.5f, 0.5f, 0.5f}), Vector3(1.5f, 2.5f, 3.5f));
}

}  // namespace
