#pragma once
// A polyline drawn as a camera-facing strip: points, widths and colours (one value is constant, two are the
// start and end, one per point is exact), in world space or in the object's local space.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledRegistry.h"
#include "engine/math/Math.h"

namespace engine {

class LineRenderer : public Component {
    ENGINE_TYPE(LineRenderer, Component)
public:
    std::vector<Vector3> points;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;

    void Reflect(Reflector& r) override {
        Super::Reflect(r);
        r.Field("points", points);
        r.Field("startWidth", startWidth);
        r.Field("endWidth", endWidth);
        r.Field("startColor", startColor);
        r.Field("endColor", endColor);
        r.Field("useWorldSpace", useWorldSpace);
        r.Field("loop", loop);
    }

    int PositionCount() const { return int(points.size()); }
    // Grows with zero points or drops the last ones.
    void SetPositionCount(int n) { points.resize(size_t(std::max(0, n)), Vector3(0)); }
    void SetPosition(int i, const Vector3& p) {
        if (i >= 0 && i < int(points.size())) points[size_t(i)] = p;
    }
    Vector3 GetPosition(int i) const {
        return i >= 0 && i < int(points.size()) ? points[size_t(i)] : Vector3(0);
    }
    void SetPositions(const std::vector<Vector3>& p) { points = p; }
    // The points in world space, as the renderer draws them.
    std::vector<Vector3> WorldPoints() const;

    // Listed for the render walk while enabled.
    void OnEnable() override { EnabledRegistry<LineRenderer>::Add(*this, registryOrder); }
    void OnDisable() override { EnabledRegistry<LineRenderer>::Remove(*this, registryOrder); }

private:
    RegistryOrder registryOrder;
};

}  // namespace engine
