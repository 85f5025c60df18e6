#pragma once
// A sphere; its radius scales with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_TYPE(SphereCollider, Collider)
public:
    float Radius() const { return radius; }
    void SetRadius(float r);

    ShapeGeometry LocalShape(const Vector3& scale) const override;

    void Reflect(Reflector& r) override {
        Super::Reflect(r);
        r.Field("radius", radius);
    }

private:
    float radius = 0.5f;
};

}  // namespace engine
