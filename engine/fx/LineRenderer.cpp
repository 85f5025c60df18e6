/*
 * Gives a line's points in world space: world-space points are copied unchanged, local ones go
 * through the object's current transform.
 */
#include "engine/fx/LineRenderer.h"

#include "engine/core/SceneObject.h"

namespace engine {

ENGINE_REGISTER_TYPE(LineRenderer)

std::vector<Vector3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return points;
    std::vector<Vector3> out;
    out.reserve(points.size());
    const Transform& t = GetTransform();
    for (const Vector3& p : points)
        out.push_back(t.TransformPoint(p));
    return out;
}

}  // namespace engine
