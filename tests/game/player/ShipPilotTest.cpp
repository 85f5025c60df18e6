// The scripted pilot: the same seed flies the same course, and the player's touch takes over.
#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "src/game/player/ShipPilot.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace engine;
using namespace playertest;

namespace {

class ShipPilotTest : public PlayerTest {
protected:
    ShipPilotTest() {
        s = MakeShip();
        s.controller->haveAutoRetarget = false;
    }
    ShipPilot* MakePilot(ScriptedJoystick* thumb = nullptr) {
        auto* pilot = h.Add<ShipPilot>("Pilot");
        pilot->changeInterval = 0.5f;
        pilot->ship = s.controller;
        if (thumb) pilot->player = Ref<ui::IJoystick>(thumb, thumb);
        s.controller->joystick = Ref<ui::IJoystick>(pilot, pilot);
        return pilot;
    }
    // The pilot's stick and the ship's position every half second for three seconds.
    void Fly(ShipPilot* pilot, std::vector<Vector2>& sticks, std::vector<Vector3>& course) {
        for (int k = 0; k < 6; ++k) {
            h.StepSeconds(0.5f);
            sticks.push_back(pilot->Direction());
            course.push_back(s.object->GetTransform().Position());
        }
    }
    Ship s;
};

TEST_F(ShipPilotTest, TheSameSeedFliesTheSameCourseAndTheShipKeepsMoving) {
    std::vector<Vector2> first, second;
    std::vector<Vector3> course, unused;
    Random::InitState(11);
    ShipPilot* a = MakePilot();
    Fly(a, first, course);
    DestroyImmediate(&a->GetGameObject());
    Random::InitState(11);
    Fly(MakePilot(), second, unused);
    ASSERT_EQ(first.size(), second.size());
    for (size_t k = 0; k < first.size(); ++k) {
        EXPECT_NEAR(Vec::Distance(first[k], second[k]), 0.0f, 1e-6f) << k;
        EXPECT_NEAR(Vec::Magnitude(first[k]), 1.0f, 1e-4f) << k;
    }
    for (size_t k = 1; k < course.size(); ++k)
        EXPECT_GT(Vec::Distance(course[k], course[k - 1]), 1.0f) << k;
}

TEST_F(ShipPilotTest, WhileThePlayerTouchesTheirJoystickItSteers) {
    auto* thumb = h.Add<ScriptedJoystick>("Thumb");
    thumb->SetDirection(Vector2(0, 1));
    std::vector<Vector2> sticks;
    std::vector<Vector3> course;
    Fly(MakePilot(thumb), sticks, course);
    // The stick's up, negated in the ship's axes: straight along -z the whole way.
    for (const Vector3& p : course)
        EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_LT(course.back().z, -10.0f);
}

TEST_F(ShipPilotTest, WithAutoplayOffOnlyThePlayerFlies) {
    struct Restore {
        ~Restore() { ShipPilot::SetAutoplay(true); }
    } restore;
    ShipPilot::SetAutoplay(false);
    auto* thumb = h.Add<ScriptedJoystick>("Thumb");
    ShipPilot* pilot = MakePilot(thumb);
    const Vector3 start = s.object->GetTransform().Position();
    h.StepSeconds(1.0f);
    EXPECT_EQ(pilot->Direction(), Vector2(0.0f));
    EXPECT_NEAR(Vec::Distance(s.object->GetTransform().Position(), start), 0.0f, 1e-4f);
    thumb->SetDirection(Vector2(0, 1));
    h.StepSeconds(1.0f);
    EXPECT_EQ(pilot->Direction(), Vector2(0, 1));
    EXPECT_LT(s.object->GetTransform().Position().z, start.z - 1.0f);
}

}  // namespace
