/*
 * Tests the closing flight, in which the camera controller switches off the follow rig, moves the
 * ship to a target, levels its model and, after a delay, has the gameplay controller declare the
 * win. The tests count frames at 60 per second, and Fly itself already runs the first one. That is
 * why step counts are often one less than the frame they aim for.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/math/Quat.h"
#include "src/game/frame/CameraController.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/player/PlayerController.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;
using engine::testing::LogCapture;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A match reduced to what the flight touches: the controller, its gameplay controller, a follow rig on the
// camera, a ship with a banked model child and the point it flies to.
class CameraControllerTest : public ::testing::Test {
protected:
    // The references are linked before Initialize, and one step then lets the new components start
    // before a test calls Fly.
    CameraControllerTest() {
        SceneObject* root = h.Create("Game");
        controller = root->AddComponent<GameController>();
        gameplay = root->AddComponent<GameplayController>();
        controller->gameplay = gameplay;

        ship = h.Create("Ship");
        ship->GetTransform().SetPosition(Vector3(0, 10, 0));
        model = h.Create("Model", &ship->GetTransform());
        model->GetTransform().SetLocalRotation(Quat::Euler(0, 0, 40));  // banked
        target = h.Create("FlyTarget");
        target->GetTransform().SetPosition(Vector3(0, 40, 30));
        target->GetTransform().SetRotation(Quat::Euler(-30, 0, 0));

        SceneObject* camObject = h.Create("Camera");
        rig = camObject->AddComponent<FollowCamera>();
        rig->target = ship;
        camera = camObject->AddComponent<CameraController>();
        camera->cam = camObject->AddComponent<Camera>();
        camera->followRig = rig;
        controller->cameraController = camera;
        camera->flyTarget = target;
        camera->Initialize(*controller);
        h.Step();
    }

    // Share of the flight covered, read from height alone: the ship starts at y 10 and the target
    // is at y 40, so y 25 gives 0.5. It holds only for the fixture's own ship.
    float Progress() const { return (ship->GetTransform().Position().y - 10) / 30; }

    FrameHarness h;
    GameController* controller = nullptr;
    GameplayController* gameplay = nullptr;
    FollowCamera* rig = nullptr;
    CameraController* camera = nullptr;
    SceneObject* ship = nullptr;
    SceneObject* model = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(CameraControllerTest, FlightTakesItsFramesThenTheDelayBeforeTheWin) {
    EXPECT_EQ(controller->Camera(), camera->cam.Get());
    camera->Fly(*ship, model);
    EXPECT_FALSE(rig->Enabled());
    // The default flight lasts 300 frames, so one frame covers 1/300 of the way.
    EXPECT_NEAR(Progress(), 1.0f / 300, 1e-4f);  // the first frame of the flight runs at once
    // With the frame run by Fly this makes 299, one short of arrival.
    h.Step(298);
    EXPECT_LT(Progress(), 1.0f);
    h.Step();  // the 300th frame
    ExpectNear(ship->GetTransform().Position(), target->GetTransform().Position());
    EXPECT_NEAR(Quat::Angle(ship->GetTransform().Rotation(), target->GetTransform().Rotation()), 0, 0.01f);
    EXPECT_NEAR(Quat::Angle(model->GetTransform().LocalRotation(), Quat::Identity()), 0, 0.01f);
    // Arriving does not end the sequence, because the delay before the win still counts as flying.
    EXPECT_TRUE(camera->IsFlying());

    h.Step(300);  // one frame to leave the flight, then 5 s less one frame
    EXPECT_FALSE(gameplay->HasWon());
    h.Step(2);
    EXPECT_TRUE(gameplay->HasWon());
    EXPECT_FALSE(camera->IsFlying());
    EXPECT_FALSE(rig->Enabled());  // the rig stays off
}

TEST_F(CameraControllerTest, BlendFollowsTheCurveAndIsClamped) {
    // Overshoots to 1.5 halfway and dips below 0 at the start: the ship neither passes the target nor
    // backs away from its start.
    camera->curve = AnimationCurve({Keyframe{0, -0.5f}, Keyframe{0.5f, 1.5f}, Keyframe{1, 1}});
    camera->flyingDuration = 1;
    camera->Fly(*ship, model);
    // The first frame reads the curve near its start, where it is still negative, so the blend is
    // held at 0.
    EXPECT_GE(Progress(), 0.0f);
    float highest = 0;
    for (int f = 0; f < 60; ++f) {
        h.Step();
        highest = std::max(highest, Progress());
        EXPECT_LE(Progress(), 1.0f + 1e-5f) << f;
    }
    // Full progress shows that the overshoot was cut to 1 rather than scaled down.
    EXPECT_NEAR(highest, 1.0f, 1e-5f);
    ExpectNear(ship->GetTransform().Position(), target->GetTransform().Position());
}

TEST_F(CameraControllerTest, BankingStraightensWithTheBlend) {
    camera->flyingDuration = 1;
    camera->Fly(*ship, model);
    // Fly's own frame plus 29 make 30 of 60, so half of the 40 degree bank is left.
    h.Step(29);  // halfway
    const float angle = Quat::Angle(model->GetTransform().LocalRotation(), Quat::Identity());
    EXPECT_NEAR(angle, 20, 0.5f);
}

TEST_F(CameraControllerTest, MissingTargetOrShipEndsQuietlyOrIsLogged) {
    LogCapture log;
    // Without a target, Fly logs one error and returns before touching the rig, so the camera
    // keeps following.
    camera->flyTarget.Reset();
    camera->Fly(*ship, model);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_FALSE(camera->IsFlying());
    EXPECT_TRUE(rig->Enabled());

    camera->flyTarget = target;
    camera->Fly(*ship, nullptr);  // no model: only the ship moves
    h.Step(10);
    // The ship disappears in mid-flight, after 11 frames; the flight must then end by itself
    // without declaring a win.
    DestroyImmediate(ship);
    h.Step(400);
    EXPECT_FALSE(camera->IsFlying());
    EXPECT_FALSE(gameplay->HasWon());
}

TEST_F(CameraControllerTest, FlyPlayerFliesTheScenesShipAndStraightensItsModel) {
    LogCapture log;
    // The fixture's ship has no PlayerController, so it does not count as the scene's ship.
    camera->FlyPlayer();  // no ship in the scene yet
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(rig->Enabled());

    auto* end = h.Add<EndSequence>("EndSequence");
    end->isRunning = end->gameOver = true;  // the ship no longer steers itself
    SceneObject* shipObject = h.Create("PlayerShip");
    // Kept inactive until the model is assigned, so the player component does not start with the
    // reference empty.
    shipObject->SetActive(false);
    auto* player = shipObject->AddComponent<PlayerController>();
    SceneObject* shipModel = h.Create("ShipModel", &shipObject->GetTransform());
    shipModel->GetTransform().SetLocalRotation(Quat::Euler(0, 0, -30));
    player->shipTransform = shipModel;
    shipObject->SetActive(true);
    camera->flyingDuration = 1;
    camera->FlyPlayer();
    // Fly's first frame plus these 60 go past the one-second flight, so the ship must rest exactly
    // on the target.
    h.Step(60);
    ExpectNear(shipObject->GetTransform().Position(), target->GetTransform().Position());
    EXPECT_NEAR(Quat::Angle(shipModel->GetTransform().LocalRotation(), Quat::Identity()), 0, 0.01f);
}

}  // namespace
