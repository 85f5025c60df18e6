#pragma once
// Turns the touching collider pairs of each step into enter/stay/exit calls. After a step it reads Bullet's
// contact manifolds (a pair touches when one of its points is at distance <= 0), sorts the pairs, compares
// them with the previous step's and delivers:
//   - trigger pairs (either collider a trigger): OnTriggerEnter/Stay/Exit(other collider);
//   - solid pairs: OnCollisionEnter/Stay/Exit(Collision) with the contact points seen from each side;
// to the active, enabled components of each collider's object and, when the collider belongs to a body on
// another (parent) object, of the body's object too. Before every single call both colliders are checked
// again (alive, still in the world, active and enabled), so a call that destroys or deactivates something
// stops the calls that would involve it, and nothing freed is touched. A pair whose collider has left the
// world since the last step is dropped without an exit call.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;

namespace engine {

class Collider;
class Component;
class PhysicsWorld;

class ContactTracker {
public:
    void Collect(const PhysicsWorld& world, btCollisionDispatcher& dispatcher);
    void Deliver(const PhysicsWorld& world);
    size_t PairCount() const { return previous.size(); }
    void Clear();

private:
    struct Pair {
        uint64_t lo, hi;  // serials of a and b
        bool trigger;
        Collider* a;
        Collider* b;
        Handle ha, hb;
        uint32_t first, count;  // contact points
    };
    struct Point {
        Vector3 point;
        Vector3 normal;  // from b towards a
        float separation;
    };
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool fromPrevious;  // Exit: an entry of previous; otherwise of current
        uint32_t index;
    };
    struct Target {
        Component* component;
        Handle handle;
    };

    static bool Before(const Pair& x, const Pair& y);
    static bool SameKey(const Pair& x, const Pair& y) {
        return x.lo == y.lo && x.hi == y.hi && x.trigger == y.trigger;
    }
    static bool Live(const PhysicsWorld& world, const Collider* c, Handle h, uint64_t serial);
    bool Valid(const PhysicsWorld& world, const Pair& p) const;
    void AddPoint(Collider* x, Collider* y, const Vector3& point, const Vector3& normalTowardsX,
                  float separation);
    void Send(const PhysicsWorld& world, const Pair& p, Phase phase, bool sideA);

    std::vector<Pair> current, previous;
    std::vector<Point> points, scratchPoints;  // contact points of current, pair by pair
    std::vector<Event> events;
    std::vector<Target> targets;
    Collision collision;
};

}  // namespace engine
