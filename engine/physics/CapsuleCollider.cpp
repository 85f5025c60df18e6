/*
 * Fits a capsule to the object's scale and reports changed dimensions through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_TYPE(CapsuleCollider)

void CapsuleCollider::SetRadius(float r) {
    if (radius == r) return;
    radius = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (height == h) return;
    height = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    axis = std::clamp(axis, 0, 2);
    if (direction == axis) return;
    direction = axis;
    ShapeChanged();
}

ShapeGeometry CapsuleCollider::LocalShape(const Vector3& scale) const {
    // Reflect exposes the field without SetDirection's clamp, so the index is bounded again before
    // it subscripts s.
    const int axis = std::clamp(direction, 0, 2);
    const Vector3 s = glm::abs(scale);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::abs(radius) * across;
    const float halfHeight = std::abs(height) * s[axis] * 0.5f;
    // With radius 0.5, height 2, Y axis and scale (2, 3, 1), r is 1, halfHeight 3 and the last
    // argument 2.
    return ShapeGeometry::Capsule(scale * Center(), axis, r, std::max(0.0f, halfHeight - r));
}

}  // namespace engine
