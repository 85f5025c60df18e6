#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/UiInput.h"
#include "src/game/player/GravityTransform.h"
#include "src/game/player/Planet.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

// Drives over the surface the way the ship does: the stick's x and y become its own right and forward,
// at `speed` for a full deflection.
class StickDriver : public GravityTransform {
    ENGINE_TYPE(StickDriver, GravityTransform)
public:
    Ref<ui::IJoystick> stick;
    float speed = 10;
    void Update() override {
        ui::IJoystick* s = stick.Get();
        if (!s) return;
        const Vector2 d = s->Direction();
        const Vector3 move =
            GetTransform().TransformDirection(Vector3(d.x, 0, d.y)) * (speed * Time::DeltaTime());
        Planet::MoveOnPlanetWorld(*this, move, true);
    }
};
ENGINE_REGISTER_TYPE(StickDriver)

class JoystickSteeringTest : public ::testing::Test {
protected:
    JoystickSteeringTest() {
        ui::Screen::SetSize(540, 960);
        ui::UiInput::Reset();
        h.Spawn(R"({ "name": "Planet", "components": [ { "type": "Planet", "radius": 20 } ] })");
        SceneObject* canvas = h.Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::GraphicRaycaster>();
        SceneObject* es = h.Create("EventSystem");
        es->AddComponent<ui::EventSystem>();
        es->AddComponent<ui::StandaloneInputModule>();
        SceneObject* area = h.Spawn(R"({ "name": "Joystick", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "FloatingJoystick", "radius": 100 } ] })",
                                    &canvas->GetTransform());
        stick = area->GetComponent<ui::FloatingJoystick>();
        driver = h.Add<StickDriver>("Ship");
        driver->stick = Ref<ui::IJoystick>(stick, stick);
        driver->GetTransform().SetPosition(Vector3(0, 20, 0));  // the north pole, facing +z
        h.Step();
    }
    ~JoystickSteeringTest() override {
        ui::UiInput::Reset();
        ui::Screen::Reset();
    }
    Vector3 Pos() { return driver->GetTransform().Position(); }

    FrameHarness h;
    ui::FloatingJoystick* stick = nullptr;
    StickDriver* driver = nullptr;
};

TEST_F(JoystickSteeringTest, DraggingTheStickDrivesTheObjectOverThePlanetAndLettingGoStopsIt) {
    // Push up (forward) at full deflection for one second.
    ui::UiInput::PointerDown(1, {270, 300});
    h.Step();
    ui::UiInput::PointerMove(1, {270, 500});
    h.Step(60);
    const Vector3 forward = Pos();
    EXPECT_NEAR(Vec::Magnitude(forward), 20.0f, 1e-3f);  // on the surface
    EXPECT_GT(forward.z, 8.0f);                          // about 10 units along the arc, towards +z
    EXPECT_NEAR(forward.x, 0.0f, 1e-3f);
    // Standing upright on the new spot.
    EXPECT_GT(Vec::Dot(driver->GetTransform().Up(), Vec::Normalized(forward)), 0.999f);

    // Half a deflection to the right: half the speed along the object's own right.
    const Vector3 right = driver->GetTransform().Right();
    ui::UiInput::PointerMove(1, {320, 300});
    h.Step(60);
    const Vector3 moved = Pos() - forward;
    EXPECT_NEAR(Vec::Magnitude(moved), 5.0f, 0.3f);
    EXPECT_GT(Vec::Dot(Vec::Normalized(moved), right), 0.95f);

    // Let go: it stays where it is.
    ui::UiInput::PointerUp(1, {320, 300});
    h.Step();
    const Vector3 stopped = Pos();
    h.Step(30);
    EXPECT_LT(Vec::Magnitude(Pos() - stopped), 1e-4f);
}

TEST_F(JoystickSteeringTest, APilotSteersThroughTheSameStickWithoutTouches) {
    stick->SetDirection({-1, 0});
    const Vector3 left = -driver->GetTransform().Right();
    h.Step(30);
    EXPECT_GT(Vec::Dot(Vec::Normalized(Pos() - Vector3(0, 20, 0)), left), 0.95f);
    EXPECT_NEAR(Vec::Magnitude(Pos()), 20.0f, 1e-3f);
    stick->Release();
    const Vector3 stopped = Pos();
    h.Step(10);
    EXPECT_LT(Vec::Magnitude(Pos() - stopped), 1e-4f);
}

}  // namespace
