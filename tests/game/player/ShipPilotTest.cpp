// The scripted pilot: the same seed flies the same course, and the player's touch takes over.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "src/game/enemies/BaseMovingEnemy.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/enemies/TurretEnemy.h"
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
        pilot->enemyLayer = Mask("Enemy");
        pilot->threatLayer = Mask("EnemyProjectile");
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
    Vector3 ShipPos() { return s.object->GetTransform().Position(); }
    Ship s;
};

TEST_F(ShipPilotTest, ItMovesAwayFromShotsAndEnemiesNearTheShip) {
    for (const char* layer : {"EnemyProjectile", "Enemy"}) {
        SceneObject* threat = h.Create(std::string("Threat ") + layer);
        threat->SetLayer(Layers::NameToLayer(layer));
        threat->GetTransform().SetPosition(Surface(ShipPos() + Vector3(0, 0, 3)));
        threat->AddComponent<SphereCollider>()->SetRadius(0.5f);
        ShipPilot* pilot = MakePilot();
        pilot->changeInterval = 1000;  // one heading for the whole test
        const float before = Vec::Distance(ShipPos(), threat->GetTransform().Position());
        h.StepSeconds(0.5f);
        EXPECT_GT(Vec::Distance(ShipPos(), threat->GetTransform().Position()), before + 1.0f) << layer;
        DestroyImmediate(threat);
        DestroyImmediate(&pilot->GetGameObject());
    }
}

TEST_F(ShipPilotTest, ItFliesToAnExposedTurretAndCirclesItAtItsDistance) {
    h.Add<Spawner>("Spawner")->delayBeforeSpawningStarts = 1000;
    SceneObject* o = h.Create("Turret");
    o->GetTransform().SetPosition(Surface(Vector3(0, RADIUS, 30)));
    o->SetLayer(Layers::NameToLayer("Enemy"));
    auto* turret = o->AddComponent<TurretEnemy>();
    turret->hideHeightFromWorldCenter = RADIUS;
    turret->fightHeightFromWorldCenter = RADIUS;
    turret->timeTakenToAppear = 0;
    ShipPilot* pilot = MakePilot();
    h.Step();
    Spawner::i->onWaveChanged.Raise(0);
    h.Step();
    ASSERT_TRUE(turret->CanTakeDamage());
    const Vector3 at = o->GetTransform().Position();
    h.StepSeconds(8);
    // Round it: near the orbit's distance all the while, and going somewhere.
    Vector3 last = ShipPos();
    for (int k = 0; k < 6; ++k) {
        h.StepSeconds(0.5f);
        const float d = Vec::Distance(ShipPos(), at);
        EXPECT_GT(d, pilot->orbitDistance * 0.5f) << k;
        EXPECT_LT(d, pilot->orbitDistance * 1.6f) << k;
        EXPECT_GT(Vec::Distance(ShipPos(), last), 1.0f) << k;
        last = ShipPos();
    }
}

TEST_F(ShipPilotTest, WithNothingElseToDoItHuntsTheNearestEnemyTheGunsMayAimAtAcrossThePlanet) {
    // Far beyond the guns' reach, a quarter of the way round the planet; the one that may not be aimed at
    // is nearer and must not draw the ship.
    TestEnemy* prey = MakeEnemy("Prey", Surface(Vector3(0, 0.2f, -1)), 10);
    TestEnemy* ghost = MakeEnemy("Ghost", Surface(Vector3(1, 0.6f, 0)), 10);
    ghost->aimable = false;
    ShipPilot* pilot = MakePilot();
    const Vector3 at = prey->GetTransform().Position();
    ASSERT_GT(Vec::Distance(ShipPos(), at), 60.0f);
    h.StepSeconds(18);
    EXPECT_LT(Vec::Distance(ShipPos(), at), pilot->huntDistance * 1.6f);
    EXPECT_GT(Vec::Distance(ShipPos(), ghost->GetTransform().Position()), 40.0f);
}

TEST_F(ShipPilotTest, AChaserThatItCirclesEndsUpInFrontOfTheGuns) {
    // The shipped ship's aim: a cone of 120 degrees either side of its heading, 14 units deep. Hunting a
    // chaser while backing off from it used to settle into a circle with the chaser just behind that cone,
    // and the guns never fired again.
    PlayerController& ship = *s.controller;
    ship.haveAutoRetarget = true;
    ship.alwaysRetarget = true;
    ship.retargetMaxAngle = 120;
    ship.retargetEnemyRadius = 14;
    ShipPilot* pilot = MakePilot();
    pilot->changeInterval = 1000;
    pilot->avoidDistance = 5;
    // A wave's survivor once it chases: it turns towards the ship at its rotation speed and walks on.
    SceneObject* chaser = h.Create("Chaser");
    chaser->SetLayer(Layers::NameToLayer("Enemy"));
    // Five units behind the ship, outside its guns' cone.
    chaser->GetTransform().SetPosition(Surface(Vector3(0, 1, -0.1f)));
    chaser->AddComponent<RigidBody>();
    chaser->AddComponent<SphereCollider>()->SetRadius(1.2f);
    auto* enemy = chaser->AddComponent<BaseMovingEnemy>();
    enemy->maxHealth = 1e9f;  // never dies: what the guns aim at is what counts
    enemy->movementType = MovementType::Chasing;
    enemy->movementSpeed = MinMaxFloat{2.5f, 2.5f};
    enemy->rotationSpeed = 60;
    h.StepSeconds(2);
    // Over the next half minute the guns keep finding it.
    int aimedAt = 0;
    for (int k = 0; k < 30 * 60; ++k) {
        h.Step();
        if (ship.CurrentTarget().Get() == chaser) ++aimedAt;
    }
    EXPECT_GT(aimedAt, 60 * 5);
}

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
