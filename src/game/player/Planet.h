#pragma once
// The sphere everything walks on, centred on the world origin, and the static operations that hold a body
// on its surface: snap onto it, move along it, stand upright (local up pointing away from the centre).
// There is no force-based gravity; "attracting" places a body exactly on the sphere.
//
// The operations read the static Radius, which the newest planet copies from its `radius` when it wakes.
// The planet's own position is never read: the centre is always the origin.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "src/game/player/IGravityObject.h"

class Planet : public engine::Component {
    ENGINE_TYPE(Planet, engine::Component)
public:
    // The planet of the running scene; empty once it is destroyed.
    static engine::Ref<Planet> i;
    static Planet* Instance() { return i.Get(); }

    float radius = 50;
    // The planet's collider, for ray tests.
    engine::Ref<engine::SphereCollider> sphereCollider;

    static float Radius() { return radiusInUse; }
    static void SetRadius(float value) { radiusInUse = value; }
    static float Diameter() { return 2 * radiusInUse; }

    // The surface point in the direction of the unit vector `gravityUp`.
    static engine::Vector3 GetSnappedPosition(const engine::Vector3& gravityUp);
    // Puts the target on the surface straight below (or above) it; with `rotate`, tilts it upright while
    // keeping its heading around the new up axis.
    static void Attract(IGravityObject& target, bool rotate);
    static void Attract(engine::Transform& target, bool rotate);
    // A straight step of `localMove` (in the target's own axes) projected back onto the sphere, so the arc
    // travelled is slightly shorter than the step; steps are per frame and small against the radius.
    static void MoveOnPlanetLocal(IGravityObject& target, const engine::Vector3& localMove, bool rotate);
    // The same with the step in world axes.
    static void MoveOnPlanetWorld(IGravityObject& target, const engine::Vector3& worldMove, bool rotate);
    // Euler(angles) * (point - pivot) + pivot, with the engine's Euler order (z, then x, then y).
    static engine::Vector3 RotatePointAroundPivot(const engine::Vector3& point, const engine::Vector3& pivot,
                                                  const engine::Vector3& angles);

    // True when the ray meets the running planet's collider within maxDistance (only that collider is
    // tested); false without a planet or collider.
    static bool Raycast(const engine::Ray& ray, float maxDistance, engine::RaycastHit& hit);

    // The collider's radius = `radius`.
    void UpdateSphereCollideRadius();

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("radius", radius);
        r.Field("sphereCollider", sphereCollider);
    }
    void Awake() override;

private:
    static void MoveOnPlanet(IGravityObject& target, const engine::Vector3& worldMove, bool rotate);

    static inline float radiusInUse = 50;
};
