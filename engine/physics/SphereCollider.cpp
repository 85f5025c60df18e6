/*
 * Gives the sphere collider its scaled geometry and reports radius changes.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_TYPE(SphereCollider)

void SphereCollider::SetRadius(float r) {
    if (radius == r) return;
    radius = r;
    ShapeChanged();
}

ShapeGeometry SphereCollider::LocalShape(const Vector3& scale) const {
    const Vector3 s = glm::abs(scale);
    // Radius 0.5 at scale (1, -3, 2) becomes 1.5; the centre keeps the sign.
    return ShapeGeometry::Sphere(scale * Center(), std::abs(radius) * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
