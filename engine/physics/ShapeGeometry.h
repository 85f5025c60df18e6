#pragma once
// Exact geometry of the three collider shapes, used by queries and by the colliders' own ClosestPoint,
// bounds and Raycast. Every shape is a box core (half extents, zero for a sphere, zero on two axes for a
// capsule) rounded by a radius, placed by a centre and a rotation; so one rounded-box routine answers
// distance, closest point and ray / sphere casts for all three.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

enum class ShapeKind : uint8_t { Sphere, Box, Capsule };

struct ShapeGeometry {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 coreHalf{0.0f};  // box: half extents; capsule: half the end-sphere distance on its axis
    float radius = 0;        // sphere and capsule radius; 0 for a box
    int axis = 1;            // capsule axis (0 x, 1 y, 2 z) in the shape's own frame

    static ShapeGeometry Sphere(const Vector3& center, float radius);
    static ShapeGeometry Box(const Vector3& center, const Vector3& halfExtents);
    static ShapeGeometry Capsule(const Vector3& center, int axis, float radius, float halfSegment);

    // This shape placed in a frame: the frame's rotation and position applied to it.
    ShapeGeometry InFrame(const Vector3& position, const Quaternion& rot) const;

    Bounds GetBounds() const;
    // The nearest point of the shape to p; p itself when inside.
    Vector3 ClosestPoint(const Vector3& p) const;
    // Distance from p to the shape, 0 inside.
    float Distance(const Vector3& p) const;
    bool OverlapsSphere(const Vector3& c, float r) const { return Distance(c) <= r; }

    // Sweeps a sphere of castRadius (0: a ray) from origin along the unit direction dir. False when the
    // sweep starts touching or inside the shape, or meets it only beyond maxDistance. On a hit, distance is
    // how far the centre travelled and normal the shape's surface normal at the contact.
    bool Cast(const Vector3& origin, const Vector3& dir, float castRadius, float maxDistance, float& distance,
              Vector3& normal) const;
};

}  // namespace engine
