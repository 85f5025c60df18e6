#pragma once
// A capsule along one local axis: `height` is its full length including both caps (never less than twice
// the radius). The height scales with that axis, the radius with the larger of the other two.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    ENGINE_TYPE(CapsuleCollider, Collider)
public:
    static constexpr int X_AXIS = 0;
    static constexpr int Y_AXIS = 1;
    static constexpr int Z_AXIS = 2;

    float Radius() const { return radius; }
    void SetRadius(float r);
    float Height() const { return height; }
    void SetHeight(float h);
    int Direction() const { return direction; }
    void SetDirection(int axis);

    ShapeGeometry LocalShape(const Vector3& scale) const override;

    void Reflect(Reflector& r) override {
        Super::Reflect(r);
        r.Field("radius", radius);
        r.Field("height", height);
        r.Field("direction", direction);
    }

private:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = Y_AXIS;
};

}  // namespace engine
