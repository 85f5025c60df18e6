/*
 * Loads an animation curve and a colour gradient from JSON content into a small component,
 * evaluates them, then clones the object and checks that the copy carries the same data. Loading
 * relies on the component's Reflect, which ties each member to its key in the content.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "tests/support/FrameHarness.h"

namespace engine {
namespace {

class CurveHolder : public Component {
    ENGINE_TYPE(CurveHolder, Component)
public:
    AnimationCurve curve;
    Gradient gradient;
    void Reflect(Reflector& r) override {
        Super::Reflect(r);
        // The name must match the key in the JSON, or the member would not receive its data.
        r.Field("curve", curve);
        r.Field("gradient", gradient);
    }
};
ENGINE_REGISTER_TYPE(CurveHolder)

TEST(AnimContent, CurvesAndGradientsLoadFromContentAndSurviveCopies) {
    testing::FrameHarness h;
    SceneObject* o = h.Spawn(R"({ "name": "Holder", "components": [ { "type": "CurveHolder",
        "curve": { "keys": [ { "time": 0, "value": 1, "outTangent": 2 }, { "time": 2, "value": 3, "inTangent": -1 } ],
                   "postWrapMode": 1 },
        "gradient": { "colorKeys": [ { "color": "#ff0000", "time": 0 }, { "color": "#0000ff", "time": 1 } ],
                      "alphaKeys": [ { "alpha": 0.5, "time": 0 } ], "mode": 1 } } ] })");
    ASSERT_NE(o, nullptr);
    const CurveHolder* c = o->GetComponent<CurveHolder>();
    ASSERT_NE(c, nullptr);
    // Halfway between the keys, the values give 0.5 + 1.5 and the tangents, scaled by the 2 s gap,
    // add 0.5 + 0.25.
    EXPECT_NEAR(c->curve.Evaluate(1.0f), 2.75f, 1e-5f);
    EXPECT_EQ(c->curve.postWrapMode, CurveWrapMode::Loop);
    EXPECT_NEAR(c->curve.Evaluate(3.0f), 2.75f, 1e-5f);  // looped back to time 1
    EXPECT_EQ(c->gradient.mode, GradientMode::Fixed);
    // Fixed mode does not blend: between two keys it takes the later one's colour, here blue. The
    // single alpha key applies at every time.
    EXPECT_EQ(c->gradient.Evaluate(0.5f), Color(0, 0, 1, 0.5f));

    SceneObject* copy = Instantiate(*o);
    const CurveHolder* cc = copy->GetComponent<CurveHolder>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->curve.keys.size(), 2u);
    EXPECT_EQ(cc->gradient.Evaluate(0.0f), Color(1, 0, 0, 0.5f));
}

}  // namespace
}  // namespace engine
