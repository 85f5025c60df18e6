/*
 * Runs the colour, scale and material effects and reads back what they wrote to transforms,
 * materials and listeners. The component tests add an effect to a FrameHarness scene, set its
 * public fields, start it, and step frames where time matters. One step is a sixtieth of a second,
 * so 30 steps bring a one-second curve to its middle. Colour conversion and material property
 * writes are called directly, without a scene.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "src/effects/ColorAnimation.h"
#include "src/effects/ColorHSV.h"
#include "src/effects/MaterialFlickerFeedback.h"
#include "src/effects/MaterialProperty.h"
#include "src/effects/PulseEffect.h"
#include "src/effects/SetColor.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

// EXPECT_NEAR does not return on failure, so a single call reports each channel that is off.
void ExpectColor(const Color& actual, const Color& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.r, expected.r, eps);
    EXPECT_NEAR(actual.g, expected.g, eps);
    EXPECT_NEAR(actual.b, expected.b, eps);
    EXPECT_NEAR(actual.a, expected.a, eps);
}

TEST(PulseEffectTest, ScalesAlongItsCurveAndEndsAtOne) {
    FrameHarness h;
    auto* pulse = h.Add<PulseEffect>("Pickup");
    pulse->pulseCurve = AnimationCurve::Linear(0, 0, 1, 1);
    pulse->animationScale = 2;
    pulse->Pulse();
    EXPECT_TRUE(pulse->isPulsing);
    h.Step(30);
    EXPECT_NEAR(pulse->GetTransform().LocalScale().y, 2, 1e-3);  // t = 0.5
    pulse->Pulse();                                              // already pulsing: no second run
    // That makes 63 steps, past the one-second end of the curve. Had the second Pulse restarted
    // it, t would be only 33/60 = 0.55 and isPulsing still true.
    h.Step(33);
    EXPECT_FALSE(pulse->isPulsing);
    // The scale is 1 + curve * animationScale, here 1 + 1 * 2 = 3, and the end of the pulse does
    // not put it back to 1.
    EXPECT_NEAR(pulse->GetTransform().LocalScale().z, 3, 0.05);  // left at the last value
}

TEST(PulseEffectTest, HidingItMidPulseLetsTheNextPulseRun) {
    FrameHarness h;
    auto* pulse = h.Add<PulseEffect>("Banner");
    pulse->pulseCurve = AnimationCurve::Linear(0, 0, 1, 1);
    pulse->Pulse();
    h.Step(10);
    pulse->GetGameObject().SetActive(false);
    // No step runs between hiding and this check, so deactivation itself has to clear the flag.
    // Left true, it would make later calls of Pulse do nothing.
    EXPECT_FALSE(pulse->isPulsing);
    pulse->Pulse();  // hidden: nothing starts
    EXPECT_FALSE(pulse->isPulsing);

    pulse->GetGameObject().SetActive(true);
    // The interrupted pulse may have left the scale above 1; starting from 1 again makes the
    // growth checked below the work of the new pulse alone.
    pulse->GetTransform().SetLocalScale(Vector3(1));
    pulse->Pulse();
    EXPECT_TRUE(pulse->isPulsing);
    h.Step(5);
    EXPECT_GT(pulse->GetTransform().LocalScale().x, 1.05f);
}

TEST(ColorAnimationTest, WithoutARendererItAnimatesTheColourOfItsMaterial) {
    FrameHarness h;
    Material material;
    material.color = Color::Black();
    material.emission = Color::Black();
    auto* anim = h.Add<ColorAnimation>("Glow");
    anim->material = &material;
    anim->startColor = Color::Black();
    anim->toColor = Color::White();
    anim->animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    h.Step();  // Start picks the material
    anim->StartAnim();
    h.Step(29);
    // After 29 steps the curve stands near 29/60 = 0.48, so the tolerance has to cover one frame,
    // about 0.017.
    ExpectColor(material.color, Color(0.5f, 0.5f, 0.5f, 1), 0.02f);
    ExpectColor(material.emission, Color::Black());  // only the named property moves
    h.Step(40);
    const Color last = material.color;
    h.Step(5);
    EXPECT_EQ(material.color, last);  // ended at the last key

    anim->colorName = "_EmissionColor";
    anim->InstantiateMaterial();
    // Start and end are both red, so the result does not depend on the curve. The check follows
    // without a step: StartAnim has to write the first colour itself, and to the property named
    // just before.
    anim->StartAnim(Color::Red(), Color::Red());
    EXPECT_EQ(material.emission, Color::Red());
}

TEST(ColorAnimationTest, WithARendererItAnimatesTheRenderersOwnCopy) {
    FrameHarness h;
    Material shared;
    shared.color = Color::Blue();
    auto* mr = h.Add<MeshRenderer>("Hull");
    mr->sharedMaterial = &shared;
    auto* anim = mr->GetGameObject().AddComponent<ColorAnimation>();
    anim->renderer = mr;
    anim->noStop = true;
    // A curve that stays at 1 gives toColor from the first frame on, so the check needs no exact
    // timing.
    anim->animationCurve = AnimationCurve::Constant(0, 1, 1);
    anim->toColor = Color::Green();
    h.Step();
    anim->StartAnim();
    h.Step(120);
    EXPECT_EQ(mr->DrawnMaterial()->color, Color::Green());
    EXPECT_EQ(shared.color, Color::Blue());
    anim->Stop(Color::Yellow());
    // A further frame shows that the stopped animation, endless because of noStop, no longer
    // writes green over the yellow.
    h.Step();
    EXPECT_EQ(mr->DrawnMaterial()->color, Color::Yellow());
}

TEST(MaterialFlickerFeedbackTest, FlashesForItsFramesAndAReplayKeepsTheFirstMaterials) {
    FrameHarness h;
    Material hull, wing, flash;
    auto* a = h.Add<MeshRenderer>("Hull");
    a->sharedMaterial = &hull;
    auto* b = h.Add<MeshRenderer>("Wing");
    b->sharedMaterial = &wing;
    auto* flicker = h.Add<MaterialFlickerFeedback>("Flash");
    flicker->targetRenderers = {a, b};
    flicker->flickerMaterial = &flash;
    h.Step();

    flicker->Play();
    EXPECT_EQ(a->sharedMaterial.Get(), &flash);
    EXPECT_EQ(b->sharedMaterial.Get(), &flash);
    h.Step(2);
    EXPECT_TRUE(flicker->IsActive());
    flicker->Play();  // prolonged, not re-remembered (it would remember the flash itself)
    // A flash lasts three frames from the last Play. Replayed after two, it has to survive frames
    // three and four and end with frame five.
    h.Step(2);
    EXPECT_EQ(a->sharedMaterial.Get(), &flash);
    h.Step();
    EXPECT_FALSE(flicker->IsActive());
    EXPECT_EQ(a->sharedMaterial.Get(), &hull);
    EXPECT_EQ(b->sharedMaterial.Get(), &wing);

    // Hidden mid-flash: it shows its own look again.
    flicker->Play();
    // No frame is stepped after this Play, so the materials come back through the deactivation and
    // not through the frame count.
    flicker->GetGameObject().SetActive(false);
    EXPECT_EQ(a->sharedMaterial.Get(), &hull);
}

TEST(ColorHSVTest, ConvertsBothWays) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is in degrees and is -1 where there is none, as for greys. For (1, 0, 0.5) red is the
    // largest channel, so the hue is 60 * (0 - 0.5) / 1 = -30, wrapped to 330. For (0.5, 0.25,
    // 0.25) the saturation is 0.25 / 0.5 = 0.5.
    const Case cases[] = {
        {Color::Red(), 0, 1, 1},
        {Color::Green(), 120, 1, 1},
        {Color::Blue(), 240, 1, 1},
        {Color(1, 0, 0.5f, 1), 330, 1, 1},
        {Color(0.5f, 0.25f, 0.25f, 1), 0, 0.5f, 0.5f},
        {Color::Gray(), -1, 0, 0.5f},
        {Color::Black(), -1, 0, 0},
    };
    for (const Case& c : cases) {
        const ColorHSV hsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.h, 1e-3) << hsv.ToString();
        EXPECT_NEAR(hsv.s, c.s, 1e-3) << hsv.ToString();
        EXPECT_NEAR(hsv.v, c.v, 1e-3) << hsv.ToString();
        // Greys are left out of the round trip, as their hue of -1 is a marker and not an angle.
        if (c.s > 0) ExpectColor(hsv.ToColor(), c.rgb);
    }
    ExpectColor(ColorHSV(120, 1, 1), Color::Green());
    ExpectColor(ColorHSV(0, 0, 0.3f, 0.5f), Color(0.3f, 0.3f, 0.3f, 0.5f));
    ColorHSV x;
    // Hue wraps around the circle, 400 - 360 = 40, while saturation and value are clamped to 0..1.
    x.SetH(400);
    x.SetS(2);
    x.SetV(-1);
    EXPECT_FLOAT_EQ(x.h, 40);
    EXPECT_FLOAT_EQ(x.s, 1);
    EXPECT_FLOAT_EQ(x.v, 0);
    EXPECT_EQ(ColorHSV(12.345f, 0.5f, 1, 1).ToString(), "h: 12.35, s: 0.50, v: 1.00, a: 1.00");
}

TEST(SetColorTest, FiresTheColourOfTheState) {
    FrameHarness h;
    auto* set = h.Add<SetColor>("Tint");
    set->colorActive = Color::Cyan();
    set->colorInactive = Color::Magenta();
    std::vector<Color> seen;
    set->onSetColor.AddListener([&](Color c) { seen.push_back(c); });
    set->SetActive(true);
    set->SetActive(false);
    // Comparing the whole list also fails on an extra or missing event, not just on a wrong
    // colour.
    EXPECT_EQ(seen, (std::vector<Color>{Color::Cyan(), Color::Magenta()}));
}

TEST(MaterialPropertyTest, UnknownNamesWriteNothing) {
    Material m;
    m.color = Color::White();
    EXPECT_FALSE(MaterialProperty::SetColor(m, MaterialProperty::PropertyToID("_Tint"), Color::Red()));
    // The id 0 is refused like an unknown name; the return value tells the caller whether anything
    // was written.
    EXPECT_FALSE(MaterialProperty::SetColor(m, 0, Color::Red()));
    EXPECT_EQ(m.color, Color::White());
    EXPECT_TRUE(MaterialProperty::SetColor(m, MaterialProperty::COLOR, Color::Red()));
    EXPECT_EQ(m.color, Color::Red());
}

}  // namespace
