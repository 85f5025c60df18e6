#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

bool ContactTracker::Before(const Pair& x, const Pair& y) {
    if (x.lo != y.lo) return x.lo < y.lo;
    if (x.hi != y.hi) return x.hi < y.hi;
    return x.trigger < y.trigger;
}

void ContactTracker::Clear() {
    current.clear();
    previous.clear();
    points.clear();
    scratchPoints.clear();
    events.clear();
    targets.clear();
}

void ContactTracker::AddPoint(Collider* x, Collider* y, const Vector3& point, const Vector3& normalTowardsX,
                              float separation) {
    // a is the side with the smaller serial, so one pair has one key whichever way Bullet ordered it.
    const bool xFirst = x->serial < y->serial;
    Collider* a = xFirst ? x : y;
    Collider* b = xFirst ? y : x;
    const Vector3 normal = xFirst ? normalTowardsX : -normalTowardsX;
    const bool trigger = a->isTrigger || b->isTrigger;
    // Points of one manifold arrive together: extend the last pair when it is the same one.
    if (current.empty() || current.back().a != a || current.back().b != b ||
        current.back().trigger != trigger)
        current.push_back(Pair{a->serial, b->serial, trigger, a, b, a->GetHandle(), b->GetHandle(),
                               uint32_t(scratchPoints.size()), 0});
    scratchPoints.push_back(Point{point, normal, separation});
    ++current.back().count;
}

void ContactTracker::Collect(const PhysicsWorld& world, btCollisionDispatcher& dispatcher) {
    current.clear();
    scratchPoints.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int n = manifold->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject& o0 = *manifold->getBody0();
        const btCollisionObject& o1 = *manifold->getBody1();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = manifold->getContactPoint(k);
            if (pt.getDistance() > 0) continue;
            // For a compound shape the point's index is the child's; other shapes ignore it.
            Collider* c0 = PhysicsWorld::ColliderOf(o0, pt.m_index0);
            Collider* c1 = PhysicsWorld::ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || c0->world != &world || c1->world != &world) continue;
            // Parts of a compound body can keep an old manifold after their pair became ignored.
            if (world.IsIgnored(*c0, *c1)) continue;
            // Bullet's normal lies on body 1 and points towards body 0.
            const Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            AddPoint(c0, c1, point, FromBt(pt.m_normalWorldOnB), pt.getDistance());
        }
    }

    // Sort the pairs and merge duplicates (one collider pair seen through several manifolds), laying their
    // points out pair by pair.
    std::stable_sort(current.begin(), current.end(), Before);
    points.clear();
    size_t out = 0;
    for (size_t i = 0; i < current.size(); ++i) {
        const Pair& p = current[i];
        if (out > 0 && SameKey(current[out - 1], p)) {
            points.insert(points.end(), scratchPoints.begin() + p.first,
                          scratchPoints.begin() + p.first + p.count);
            current[out - 1].count += p.count;
            continue;
        }
        Pair merged = p;
        merged.first = uint32_t(points.size());
        points.insert(points.end(), scratchPoints.begin() + p.first,
                      scratchPoints.begin() + p.first + p.count);
        current[out++] = merged;
    }
    current.resize(out);
}

bool ContactTracker::Live(const PhysicsWorld& world, const Collider* c, Handle h, uint64_t serial) {
    // The handle first: the pointer is only read while its object is alive.
    return Object::IsAlive(h) && c->world == &world && c->serial == serial && c->IsActiveAndEnabled();
}

bool ContactTracker::Valid(const PhysicsWorld& world, const Pair& p) const {
    return Live(world, p.a, p.ha, p.lo) && Live(world, p.b, p.hb, p.hi);
}

void ContactTracker::Deliver(const PhysicsWorld& world) {
    // Walk both sorted lists together: in both is a stay, only in current an enter, only in previous an exit.
    events.clear();
    size_t i = 0, j = 0;
    while (i < current.size() || j < previous.size()) {
        if (j >= previous.size() || (i < current.size() && Before(current[i], previous[j]))) {
            events.push_back(Event{Phase::Enter, false, uint32_t(i++)});
        } else if (i >= current.size() || Before(previous[j], current[i])) {
            events.push_back(Event{Phase::Exit, true, uint32_t(j++)});
        } else {
            events.push_back(Event{Phase::Stay, false, uint32_t(i++)});
            ++j;
        }
    }
    for (const Event& e : events) {
        const Pair& p = e.fromPrevious ? previous[e.index] : current[e.index];
        // A collider that left the world (or went away) ends its pairs silently.
        if (!Valid(world, p)) continue;
        Send(world, p, e.phase, true);
        Send(world, p, e.phase, false);
    }
    // What touches now is the next step's previous; pairs broken meanwhile need no exit later.
    previous.clear();
    for (const Pair& p : current)
        if (Valid(world, p)) previous.push_back(p);
    current.clear();
}

void ContactTracker::Send(const PhysicsWorld& world, const Pair& p, Phase phase, bool sideA) {
    if (!Valid(world, p)) return;
    Collider& self = sideA ? *p.a : *p.b;
    Collider& other = sideA ? *p.b : *p.a;

    // Receivers are gathered first: a call may add or remove components.
    targets.clear();
    auto gather = [&](SceneObject& obj) {
        for (auto& comp : obj.Components())
            if (comp->IsActiveAndEnabled()) targets.push_back(Target{comp.get(), comp->GetHandle()});
    };
    gather(self.GetGameObject());
    RigidBody* selfBody = self.body;
    if (selfBody && &selfBody->GetGameObject() != &self.GetGameObject()) gather(selfBody->GetGameObject());
    if (targets.empty()) return;

    if (!p.trigger) {
        RigidBody* otherBody = other.body;
        collision.collider = &other;
        collision.rigidbody = otherBody;
        collision.gameObject = &other.GetGameObject();
        collision.transform = otherBody ? &otherBody->GetTransform() : &other.GetTransform();
        collision.relativeVelocity = (selfBody ? selfBody->velocityAtStep : Vector3(0.0f)) -
                                     (otherBody ? otherBody->velocityAtStep : Vector3(0.0f));
        collision.contacts.clear();
        if (phase != Phase::Exit)
            for (uint32_t k = p.first; k < p.first + p.count; ++k) {
                const Point& pt = points[k];
                collision.contacts.push_back(
                    ContactPoint{pt.point, sideA ? pt.normal : -pt.normal, pt.separation, &self, &other});
            }
    }

    // No call can reach this tracker again (Simulate is refused during delivery), so targets and collision
    // stay as they are for the whole loop.
    const Collision& call = collision;
    for (const Target& t : targets) {
        if (!Valid(world, p)) return;
        if (!Object::IsAlive(t.handle) || !t.component->IsActiveAndEnabled()) continue;
        Component& c = *t.component;
        if (p.trigger) {
            switch (phase) {
                case Phase::Enter:
                    c.OnTriggerEnter(other);
                    break;
                case Phase::Stay:
                    c.OnTriggerStay(other);
                    break;
                case Phase::Exit:
                    c.OnTriggerExit(other);
                    break;
            }
        } else {
            switch (phase) {
                case Phase::Enter:
                    c.OnCollisionEnter(call);
                    break;
                case Phase::Stay:
                    c.OnCollisionStay(call);
                    break;
                case Phase::Exit:
                    c.OnCollisionExit(call);
                    break;
            }
        }
    }
}

}  // namespace engine
