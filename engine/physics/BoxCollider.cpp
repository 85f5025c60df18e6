/*
 * Builds the box from the scaled centre and absolute scaled size, and passes only real size
 * changes to ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ENGINE_REGISTER_TYPE(BoxCollider)

void BoxCollider::SetSize(const Vector3& s) {
    if (size == s) return;
    size = s;
    ShapeChanged();
}

ShapeGeometry BoxCollider::LocalShape(const Vector3& scale) const {
    return ShapeGeometry::Box(scale * Center(), glm::abs(scale * size) * 0.5f);
}

}  // namespace engine
