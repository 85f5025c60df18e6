#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FloatingJoystick.h"

namespace engine::ui::test {
namespace {

// The lower half of the 400 x 400 screen is the touch area; the canvas scale is the parameter, so the
// stick's reach in screen pixels is radius x scale.
class FloatingJoystickTest : public UiTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        scale = GetParam();
        canvasObject->AddComponent<CanvasScaler>()->scaleFactor = scale;
        SceneObject* area = h.Spawn(R"({ "name": "Joystick", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0] },
            { "type": "FloatingJoystick", "radius": 50 } ] })",
                                    &canvasObject->GetTransform());
        stick = area->GetComponent<FloatingJoystick>();
        h.Step();
        reach = stick->radius * scale;
    }
    Vector2 RingCentre() const {
        const auto c = stick->background->GetWorldCorners();
        return Vector2((c[0] + c[2]) * 0.5f);
    }
    Vector2 HandleCentre() const {
        const auto c = stick->handle->GetWorldCorners();
        return Vector2((c[0] + c[2]) * 0.5f);
    }
    bool Shown() const { return stick->background->GetGameObject().ActiveInHierarchy(); }

    float scale = 1, reach = 50;
    FloatingJoystick* stick = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected, float eps = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, eps) << "y " << actual.y;
    EXPECT_NEAR(actual.y, expected.y, eps) << "x " << actual.x;
}

TEST_P(FloatingJoystickTest, AppearsUnderTheTouchFollowsTheDragWithinItsReachAndHidesOnRelease) {
    EXPECT_FALSE(Shown());
    ExpectNear(stick->Direction(), {0, 0});
    // Two circles: the ring spans the reach.
    const auto ring = stick->background->GetWorldCorners();
    EXPECT_NEAR(ring[2].x - ring[0].x, 2 * reach, 0.01f);
    EXPECT_EQ(stick->background->GetComponent<Image>()->sprite, "ring");
    EXPECT_EQ(stick->handle->GetComponent<Image>()->sprite, "circle");

    const Vector2 press(120, 90);
    TouchDown(press);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(stick->IsHeld());
    ExpectNear(RingCentre(), press, 0.5f);
    ExpectNear(stick->Direction(), {0, 0});

    TouchMove(press + Vector2(reach * 0.5f, 0));
    ExpectNear(stick->Direction(), {0.5f, 0});
    ExpectNear(HandleCentre(), press + Vector2(reach * 0.5f, 0), 0.5f);

    // Far beyond the ring: full deflection in that direction, the handle stays on the ring's edge, and the
    // ring does not chase the finger.
    TouchMove(press + Vector2(-3 * reach, 4 * reach));
    ExpectNear(stick->Direction(), {-0.6f, 0.8f});
    ExpectNear(HandleCentre(), press + Vector2(-0.6f, 0.8f) * reach, 0.5f);
    ExpectNear(RingCentre(), press, 0.5f);

    // Inside the dead zone reads as centred.
    TouchMove(press + Vector2(reach * 0.02f, 0));
    ExpectNear(stick->Direction(), {0, 0});

    TouchMove(press + Vector2(0, -reach));
    UiInput::PointerUp(1, press + Vector2(0, -reach));
    h.Step();
    EXPECT_TRUE(stick->ReleasedThisFrame());
    EXPECT_FALSE(stick->IsHeld());
    ExpectNear(stick->Direction(), {0, 0});
    EXPECT_FALSE(Shown());
    h.Step();
    EXPECT_FALSE(stick->ReleasedThisFrame());  // only in the frame of the release

    // The next touch places it anew.
    TouchDown({300, 150});
    ExpectNear(RingCentre(), {300, 150}, 0.5f);
}

TEST_P(FloatingJoystickTest, OnlyTheFirstFingerInsideTheAreaSteers) {
    TouchDown({200, 300}, 1);  // above the area
    EXPECT_FALSE(stick->IsHeld());
    UiInput::PointerUp(1, {200, 300});
    h.Step();

    TouchDown({100, 100}, 1);
    TouchDown({300, 100}, 2);
    TouchMove({300 + reach, 100}, 2);
    ExpectNear(stick->Direction(), {0, 0});
    ExpectNear(RingCentre(), {100, 100}, 0.5f);
    TouchUp({300 + reach, 100}, 2);
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_FALSE(stick->ReleasedThisFrame());

    // A touch cancelled under it (focus lost) lets go as a release does.
    UiInput::PointerCancel(1);
    h.Step();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_TRUE(stick->ReleasedThisFrame());
}

TEST_P(FloatingJoystickTest, TheMouseSteersLikeAFinger) {
    const int mouse = InputState::MOUSE_POINTER_ID;
    UiInput::PointerDown(mouse, {200, 100}, true);
    h.Step();
    UiInput::PointerMove(mouse, {200 + reach, 100});
    h.Step(3);  // held over several frames without moving
    EXPECT_TRUE(stick->IsHeld());
    ExpectNear(stick->Direction(), {1, 0});
    UiInput::PointerUp(mouse, {200 + reach, 100});
    h.Step();
    EXPECT_TRUE(stick->ReleasedThisFrame());
    EXPECT_FALSE(Shown());
}

TEST_P(FloatingJoystickTest, ArrowKeysAndWasdSteerWhileNoFingerHoldsTheStick) {
    UiInput::KeyDown(KeyCode::RightArrow);
    h.Step();
    ExpectNear(stick->Direction(), {1, 0});
    EXPECT_TRUE(Shown());
    UiInput::KeyDown(KeyCode::W);  // diagonals are full deflections too
    h.Step();
    ExpectNear(stick->Direction(), {0.7071f, 0.7071f});
    // A finger takes over, and the keys do not snatch the stick back while it holds.
    TouchDown({100, 100});
    ExpectNear(stick->Direction(), {0, 0});
    TouchMove({100 - reach, 100});
    ExpectNear(stick->Direction(), {-1, 0});
    TouchUp({100 - reach, 100});
    ExpectNear(stick->Direction(), {0.7071f, 0.7071f});  // the keys are still down
    UiInput::KeyUp(KeyCode::RightArrow);
    UiInput::KeyUp(KeyCode::W);
    h.Step();
    EXPECT_TRUE(stick->ReleasedThisFrame());
    ExpectNear(stick->Direction(), {0, 0});
    EXPECT_FALSE(Shown());

    stick->keyboardSteering = false;
    UiInput::KeyDown(KeyCode::A);
    h.Step();
    ExpectNear(stick->Direction(), {0, 0});
}

TEST_P(FloatingJoystickTest, ScriptsSteerWithClampedDirectionsUntilReleasedOrTouched) {
    stick->SetDirection({0, 0.5f});
    EXPECT_TRUE(Shown());
    ExpectNear(stick->Direction(), {0, 0.5f});
    ExpectNear(RingCentre(), {200, 50}, 0.5f);  // scriptedCentre of the area
    ExpectNear(HandleCentre(), {200, 50 + reach * 0.5f}, 0.5f);
    stick->SetDirection({3, 4});
    ExpectNear(stick->Direction(), {0.6f, 0.8f});
    h.Step();
    ExpectNear(stick->Direction(), {0.6f, 0.8f});  // held across frames

    stick->Release();
    EXPECT_TRUE(stick->ReleasedThisFrame());
    ExpectNear(stick->Direction(), {0, 0});
    EXPECT_FALSE(Shown());

    // A finger takes over from a script, and a script cannot move a stick a finger holds.
    stick->SetDirection({1, 0});
    TouchDown({150, 120});
    ExpectNear(stick->Direction(), {0, 0});
    stick->SetDirection({0, 1});
    ExpectNear(stick->Direction(), {0, 0});
    TouchMove({150, 120 - reach});
    ExpectNear(stick->Direction(), {0, -1});

    // Disabled, it reads as released.
    stick->SetEnabled(false);
    ExpectNear(stick->Direction(), {0, 0});
    EXPECT_FALSE(stick->IsHeld());
}

INSTANTIATE_TEST_SUITE_P(CanvasScale, FloatingJoystickTest, ::testing::Values(1.0f, 2.0f));

}  // namespace
}  // namespace engine::ui::test
