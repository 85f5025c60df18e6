/*
 * Runs a camera shake frame by frame in the test harness and checks the rotation it leaves behind.
 * The fixture gives one camera a tilted rest rotation and a default preset. Tests then request
 * shakes, step frames, and compare the current rotation with the rest rotation, along with the
 * severity, remaining time and running preset. Two tests go through an array component that picks
 * presets by index, one of them loaded from scene text. The last test checks that shaking draws
 * nothing from the game's seeded random state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "src/game/frame/CameraShake.h"
#include "src/game/frame/CameraShakeArray.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FRAME;
using engine::testing::FrameHarness;
using engine::testing::LogCapture;

namespace {

// A preset whose wobble factors sit at 1 from the first frame, so every shaken frame moves the rotation.
ShakeData Preset(std::string name, float amount, float duration) {
    ShakeData d;
    d.name = std::move(name);
    d.shakeSpeed = 20;
    d.shakeAmount = amount;
    d.shakeDuration = duration;
    // Equal bounds leave 1 as the only value the factor can drift to.
    d.wobbleX = MutatingFloat(1, 1);
    d.wobbleY = MutatingFloat(1, 1);
    d.wobbleX.speed = d.wobbleY.speed = 1000;
    return d;
}

class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* cam = h.Create("Camera");
        // Set before any shake is requested, since the shake stores the rotation it finds as the
        // one to restore.
        cam->GetTransform().SetLocalRotation(start);
        shake = cam->AddComponent<CameraShake>();
        shake->defaultShake = Preset("default", 4, 1);
        h.Step();  // so the frame delta that a request's first shaken frame uses is a real one
    }
    Quaternion Rot() const { return shake->GetTransform().LocalRotation(); }
    float AngleFromStart() const { return Quat::Angle(Rot(), start); }

    FrameHarness h;
    CameraShake* shake = nullptr;
    // Not the identity, so a shake that reset the rotation instead of restoring it would be
    // caught.
    const Quaternion start = Quat::Euler(10, 30, 0);
};

TEST_F(CameraShakeTest, DefaultShakeWobblesForItsDurationThenRestores) {
    shake->Shake();
    EXPECT_TRUE(shake->isRunning);
    EXPECT_GT(AngleFromStart(), 0.01f);  // the first frame runs at once
    EXPECT_NEAR(Quat::Dot(shake->orig, start), 1.0f, 1e-6f);
    // The call itself ran one frame, so this makes 59 of the 60 frames in a one-second shake; the
    // three further steps below reach frame 62, where the rotation is restored.
    h.Step(58);
    EXPECT_TRUE(shake->isRunning);
    EXPECT_GT(AngleFromStart(), 0.01f);
    EXPECT_LT(shake->severity, 4.0f);  // decays every frame
    h.Step(3);
    EXPECT_FALSE(shake->isRunning);
    // A quaternion and its negative describe the same rotation, so a dot product of -1 is as good
    // a match as 1.
    EXPECT_NEAR(std::fabs(Quat::Dot(Rot(), start)), 1.0f, 1e-6f);
}

TEST_F(CameraShakeTest, SecondShakeProlongsAndReamplifiesWithoutMovingOrig) {
    shake->Shake(2, 0.5f);
    // The first request lasts 0.5 s, or 30 frames, so the second one arrives while it is still
    // running.
    h.Step(20);
    const Quaternion midShake = Rot();
    EXPECT_GT(Quat::Angle(midShake, start), 0.01f);
    shake->Shake(6, 1);
    EXPECT_FLOAT_EQ(shake->severity, 6.0f);
    EXPECT_FLOAT_EQ(shake->runShakeDuration, 1.0f);
    EXPECT_NEAR(std::fabs(Quat::Dot(shake->orig, start)), 1.0f, 1e-6f);  // not the mid-shake rotation
    h.Step(30);                                                          // past the first request's end
    EXPECT_TRUE(shake->isRunning);
    // Sixty frames of 1/60 s leave a float remainder just above zero, so one more frame shakes and the
    // frame after it restores.
    h.Step(31);
    EXPECT_TRUE(shake->isRunning);
    h.Step();
    EXPECT_FALSE(shake->isRunning);
    EXPECT_NEAR(std::fabs(Quat::Dot(Rot(), start)), 1.0f, 1e-6f);
}

TEST_F(CameraShakeTest, SamePresetOnlyResetsAmplitudeAndTime) {
    const ShakeData hit = Preset("hit", 3, 1);
    shake->Shake(hit);
    // Ten frames of decay pull the severity below 3, which makes the exact 3 after the second
    // request proof of a reset.
    h.Step(10);
    const float driftX = shake->data.wobbleX.value;
    EXPECT_FLOAT_EQ(driftX, 1.0f);
    shake->Shake(hit);
    // Exactly 3, with no decay yet: a repeat of the running preset runs no frame of its own inside
    // the call, unlike the restart in the next test.
    EXPECT_FLOAT_EQ(shake->severity, 3.0f);
    EXPECT_FLOAT_EQ(shake->runShakeDuration, 1.0f);
    EXPECT_FLOAT_EQ(shake->data.wobbleX.value, driftX);  // the running preset was not copied again
    EXPECT_GT(AngleFromStart(), 0.01f);                  // and the rotation was not restored
}

TEST_F(CameraShakeTest, OtherPresetStopsTheRunningShakeFirst) {
    // At two seconds this preset would outlast the whole test, so the shake can only end in time
    // if the second preset's duration replaced it.
    shake->Shake(Preset("small", 1, 2));
    h.Step(10);
    shake->Shake(Preset("big", 9, 0.25f));
    EXPECT_EQ(shake->data.name, "big");
    // One frame of decay over a one-frame share of the amount: 9 x 59/60 = 8.85.
    EXPECT_NEAR(shake->severity, 9.0f * (1 - FRAME), 1e-4f);  // restarted: its first frame ran at once
    EXPECT_NEAR(std::fabs(Quat::Dot(shake->orig, start)), 1.0f, 1e-6f);  // restored before the new one
    // 0.25 s is 15 frames and one ran inside the call, so 16 more leave room for a float remainder
    // and for the restoring frame.
    h.Step(16);
    EXPECT_FALSE(shake->isRunning);  // the new, shorter duration holds
    EXPECT_NEAR(std::fabs(Quat::Dot(Rot(), start)), 1.0f, 1e-6f);
}

TEST_F(CameraShakeTest, StopShakeRestoresAndOnlyAfterAShakeRan) {
    shake->StopShake();  // nothing ran: the rotation is left alone
    EXPECT_NEAR(std::fabs(Quat::Dot(Rot(), start)), 1.0f, 1e-6f);
    shake->Shake();
    h.Step(5);
    shake->StopShake();
    EXPECT_FALSE(shake->isRunning);
    EXPECT_NEAR(std::fabs(Quat::Dot(Rot(), start)), 1.0f, 1e-6f);
    // A routine that survived the stop would turn the camera again during these frames.
    h.Step(5);
    EXPECT_NEAR(std::fabs(Quat::Dot(Rot(), start)), 1.0f, 1e-6f);  // the routine is gone
}

TEST_F(CameraShakeTest, DeactivationMidShakeRestoresAndLetsLaterShakesRun) {
    shake->Shake();
    h.Step(5);
    shake->GetGameObject().SetActive(false);
    // The flag has to clear along with the routine; left set, it could make the next request look
    // like the prolonging of a shake that nothing drives any more.
    EXPECT_FALSE(shake->isRunning);
    EXPECT_NEAR(std::fabs(Quat::Dot(Rot(), start)), 1.0f, 1e-6f);
    shake->GetGameObject().SetActive(true);
    shake->Shake();
    h.Step(1);
    EXPECT_TRUE(shake->isRunning);
    EXPECT_GT(AngleFromStart(), 0.01f);
}

TEST_F(CameraShakeTest, SmoothShakeTurnsAtMostItsAngleRatePerFrame) {
    ShakeData smooth = Preset("smooth", 30, 1);
    smooth.smooth = true;
    // 60 degrees per second over 60 frames per second gives the limit of 1 degree checked below,
    // while the amount of 30 asks for far larger jumps.
    smooth.smoothAngleDelta = 60;  // one degree per frame
    shake->Shake(smooth);
    for (int f = 0; f < 30; ++f) {
        const Quaternion before = Rot();
        h.Step();
        EXPECT_LE(Quat::Angle(before, Rot()), 1.0f + 1e-3f);
    }
    // Guards against passing the limit by hardly moving at all.
    EXPECT_GT(AngleFromStart(), 1.0f);
}

TEST_F(CameraShakeTest, ShakesAnotherTransformWhenSet) {
    SceneObject* rig = h.Create("Rig");
    SceneObject* o = h.Create("Shaker");
    // Kept inactive while the target and preset are assigned, so the component is fully configured
    // before it first becomes active.
    o->SetActive(false);
    auto* other = o->AddComponent<CameraShake>();
    other->transform = rig;
    other->defaultShake = Preset("d", 5, 1);
    o->SetActive(true);
    other->Shake();
    h.Step(2);
    EXPECT_GT(Quat::Angle(rig->GetTransform().LocalRotation(), Quat::Identity()), 0.01f);
    // The shaker's own transform must stay at rest, since only the rig is meant to turn.
    EXPECT_NEAR(std::fabs(Quat::Dot(o->GetTransform().LocalRotation(), Quat::Identity())), 1.0f, 1e-6f);
}

TEST_F(CameraShakeTest, ArrayShakesByIndexAndLogsBadIndices) {
    auto* array = h.Add<CameraShakeArray>("Shakes");
    array->cameraShake = shake;
    array->array = {Preset("a", 1, 1), Preset("b", 2, 1)};
    array->Shake(1);
    EXPECT_EQ(shake->data.name, "b");
    EXPECT_TRUE(shake->isRunning);

    LogCapture log;
    // Index 2 is one past the end of the two presets and -1 lies before the start; each logs one
    // error and leaves the running preset alone.
    array->Shake(2);
    array->Shake(-1);
    EXPECT_EQ(shake->data.name, "b");
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    // With the camera reference cleared, even the valid index 0 must log an error rather than use
    // the missing component.
    array->cameraShake.Reset();
    array->Shake(0);
    EXPECT_EQ(log.Count(LogType::Error), 3u);
}

TEST(CameraShakeContentTest, PresetsLoadFromContentAndWireByIndex) {
    // Uses its own harness instead of the fixture, because the scene text brings its own camera.
    FrameHarness h;
    h.LoadSceneText(R"({ "objects": [
        { "name": "Camera", "components": [ { "type": "CameraShake",
            "defaultShake": { "name": "d", "shakeAmount": 2, "shakeDuration": 0.5 } } ] },
        { "name": "Shakes", "components": [ { "type": "CameraShakeArray", "cameraShake": "Camera",
            "array": [ { "name": "hit", "shakeSpeed": 10, "shakeAmount": 3, "shakeDuration": 0.5,
                         "smooth": true, "smoothAngleDelta": 90,
                         "wobbleX": { "range": { "min": 0.5, "max": 1 } } } ] } ] }
    ] })");
    auto* array = h.GetEngine().Find("Shakes")->GetComponent<CameraShakeArray>();
    ASSERT_EQ(array->array.size(), 1u);
    EXPECT_TRUE(array->array[0].smooth);
    EXPECT_FLOAT_EQ(array->array[0].wobbleX.range.min, 0.5f);
    ASSERT_EQ(array->shake.Count(), 1);  // the presets' names, by index
    EXPECT_EQ(array->shake[0].name, "hit");
    EXPECT_EQ(array->shake[0].ID, 0);
    array->Shake(0);
    auto* shake = h.GetEngine().Find("Camera")->GetComponent<CameraShake>();
    EXPECT_EQ(shake->data.name, "hit");
    EXPECT_TRUE(shake->isRunning);
}

// A shake is looks only: a seeded match must play the same whether or not the view shook.
TEST_F(CameraShakeTest, AShakeLeavesTheGamesRandomDrawsAlone) {
    // A real range, unlike the fixed 1 of the helper, so the wobble needs random goals to drift
    // towards.
    shake->defaultShake.wobbleX = MutatingFloat(0.2f, 1);
    shake->defaultShake.wobbleY = MutatingFloat(0.2f, 1);
    shake->defaultShake.wobbleX.speed = shake->defaultShake.wobbleY.speed = 50;  // many fresh goals
    Random::InitState(11);
    // Taken after seeding and before the shake; a single draw from the shared generator would make
    // the final comparison fail.
    const RandomGenerator::State before = Random::GetState();
    // Both start outside the 0.2 to 1 range on the wrong side, so the first sample replaces them.
    float low = 10, high = -10;
    shake->Shake();
    for (int n = 0; n < 60; ++n) {
        h.Step();
        low = std::min(low, shake->data.wobbleX.value);
        high = std::max(high, shake->data.wobbleX.value);
    }
    // Without visible drift the state comparison below would prove nothing, as a wobble that never
    // drew a number would pass it too.
    EXPECT_GT(high - low, 0.2f) << "the wobble still drifts at random";
    EXPECT_EQ(Random::GetState(), before);
}

}  // namespace
