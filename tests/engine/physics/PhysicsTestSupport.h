#pragma once
// Small scene pieces for the physics tests: spheres and boxes with or without a body, and a component that
// records every contact call its object receives (and can act inside one).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/FrameHarness.h"

namespace physicstest {

enum class BodyKind { None, Kinematic, Dynamic };

// "TriggerEnter:B", "CollisionExit:Ground", ...: the call and the other collider's object.
class ContactLog : public engine::Component {
    ENGINE_TYPE(ContactLog, engine::Component)
public:
    std::vector<std::string> calls;
    std::vector<engine::Collision> collisions;  // copies of what the collision calls received
    // Runs inside every call, after it is recorded.
    std::function<void(const std::string& call, engine::Collider& other)> onCall;

    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override { NoteCollision("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { NoteCollision("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { NoteCollision("CollisionExit", c); }

    int Count(const std::string& call) const;
    // The calls with consecutive repeats folded: "TriggerEnter:B TriggerStay:B* TriggerExit:B".
    std::string Summary() const;

private:
    void Note(const std::string& call, engine::Collider& other);
    void NoteCollision(const std::string& call, const engine::Collision& c);
};

struct Piece {
    engine::SceneObject* object = nullptr;
    engine::Collider* collider = nullptr;
    engine::RigidBody* body = nullptr;
    ContactLog* log = nullptr;
};

// A sphere (radius r) at p; bodies made here use no gravity unless asked.
Piece MakeSphere(engine::testing::FrameHarness& h, const std::string& name, const engine::Vector3& p, float r,
                 bool trigger, BodyKind kind, bool gravity = false);
Piece MakeBox(engine::testing::FrameHarness& h, const std::string& name, const engine::Vector3& p,
              const engine::Vector3& size, bool trigger, BodyKind kind, bool gravity = false);

}  // namespace physicstest
