/*
 * Builds test pieces and keeps the record of their contact calls. Both makers place an object, set
 * up its collider and pass it to Finish, which adds the optional body and then the log. Incoming
 * calls are stored first and handed to onCall afterwards; Count and Summary read the stored list.
 */
#include "PhysicsTestSupport.h"

using namespace engine;

namespace physicstest {

ENGINE_REGISTER_TYPE(ContactLog)

int ContactLog::Count(const std::string& call) const {
    int n = 0;
    // Matches by prefix: "TriggerStay" counts stays with anyone, and "TriggerEnter:B" would also
    // count "TriggerEnter:Ball".
    for (const auto& c : calls)
        n += c.rfind(call, 0) == 0;
    return n;
}

std::string ContactLog::Summary() const {
    std::string out;
    for (size_t i = 0; i < calls.size(); ++i) {
        // Two or more equal calls in a row give one star, so the number of repeats is lost.
        if (i > 0 && calls[i] == calls[i - 1]) {
            if (out.back() != '*') out += '*';
            continue;
        }
        if (!out.empty()) out += ' ';
        out += calls[i];
    }
    return out;
}

void ContactLog::Note(const std::string& call, Collider& other) {
    calls.push_back(call + ":" + other.GetGameObject().GetName());
    // Must stay last: the callback may destroy this log.
    if (onCall) onCall(call, other);
}

void ContactLog::NoteCollision(const std::string& call, const Collision& c) {
    collisions.push_back(c);
    calls.push_back(call + ":" + c.gameObject->GetName());
    if (onCall) onCall(call, *c.collider);
}

namespace {

Piece Finish(SceneObject* o, Collider* c, BodyKind kind, bool gravity) {
    Piece p;
    p.object = o;
    p.collider = c;
    // Without a body the pointer stays null, which Push in the contact tests relies on.
    if (kind != BodyKind::None) {
        p.body = o->AddComponent<RigidBody>();
        p.body->SetKinematic(kind == BodyKind::Kinematic);
        p.body->SetUseGravity(gravity);
    }
    p.log = o->AddComponent<ContactLog>();
    return p;
}

}  // namespace

Piece MakeSphere(testing::FrameHarness& h, const std::string& name, const Vector3& p, float r, bool trigger,
                 BodyKind kind, bool gravity) {
    SceneObject* o = h.Create(name);
    o->GetTransform().SetPosition(p);
    auto* c = o->AddComponent<SphereCollider>();
    c->SetRadius(r);
    c->SetTrigger(trigger);
    return Finish(o, c, kind, gravity);
}

Piece MakeBox(testing::FrameHarness& h, const std::string& name, const Vector3& p, const Vector3& size,
              bool trigger, BodyKind kind, bool gravity) {
    SceneObject* o = h.Create(name);
    o->GetTransform().SetPosition(p);
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return Finish(o, c, kind, gravity);
}

}  // namespace physicstest
