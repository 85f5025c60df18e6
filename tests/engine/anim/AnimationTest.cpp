#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/FrameHarness.h"

namespace engine {
namespace {

// A badge: "in" rises from y 0 to 2 in one second and grows in x; "spin" loops a half-second turn.
constexpr const char* BADGE =
    R"({ "name": "Badge", "position": [5, 0, 0], "components": [ { "type": "Animation",
    "clip": "in", "clips": [
      { "name": "in", "curves": [
          { "property": 1, "curve": { "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 2 } ] } },
          { "property": 6, "curve": { "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 3 } ] } } ] },
      { "name": "spin", "loop": true, "curves": [
          { "property": 4, "curve": { "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 90 } ] } } ] } ] } ] })";

TEST(AnimationTest, PlaysItsDefaultClipWhenShownAndStopsOnTheLastPose) {
    testing::FrameHarness h;
    SceneObject* o = h.Spawn(BADGE);
    auto* a = o->GetComponent<Animation>();
    EXPECT_TRUE(a->IsPlaying("in"));
    h.Step(30);
    const Transform& t = o->GetTransform();
    EXPECT_NEAR(t.LocalPosition().y, 1, 0.05f);  // curves with flat tangents: half way at half time
    EXPECT_NEAR(t.LocalPosition().x, 5, 1e-5);   // not animated: left alone
    EXPECT_NEAR(t.LocalScale().x, 2, 0.05f);
    EXPECT_NEAR(t.LocalScale().y, 1, 1e-5);
    h.Step(40);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_NEAR(t.LocalPosition().y, 2, 1e-5);

    a->Rewind();
    EXPECT_NEAR(t.LocalPosition().y, 0, 1e-5);
    o->SetActive(false);
    o->SetActive(true);  // shown again: the default clip from the start
    EXPECT_TRUE(a->IsPlaying("in"));
    EXPECT_NEAR(a->Time(), 0, 1e-6);
}

TEST(AnimationTest, LoopingClipsStartOverAndUnknownNamesChangeNothing) {
    testing::FrameHarness h;
    SceneObject* o = h.Spawn(BADGE);
    auto* a = o->GetComponent<Animation>();
    EXPECT_TRUE(a->Play("spin"));
    h.Step(45);  // three quarters of a second: a quarter into the second turn
    EXPECT_TRUE(a->IsPlaying("spin"));
    EXPECT_NEAR(a->Time(), 0.25f, 1e-3);
    EXPECT_NEAR(o->GetTransform().LocalEulerAngles().y, 45, 1.0f);

    EXPECT_FALSE(a->Play("dance"));
    EXPECT_TRUE(a->IsPlaying("spin"));
    a->Stop();
    h.Step(10);
    EXPECT_NEAR(a->Time(), 0.25f, 1e-3);

    Animation empty;
    EXPECT_FALSE(empty.Play());
    EXPECT_EQ(empty.CurrentClip(), nullptr);
}

}  // namespace
}  // namespace engine
