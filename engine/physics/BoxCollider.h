#pragma once
// A box of the given size in the object's local axes, scaled with the object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_TYPE(BoxCollider, Collider)
public:
    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& s);

    ShapeGeometry LocalShape(const Vector3& scale) const override;

    void Reflect(Reflector& r) override {
        Super::Reflect(r);
        r.Field("size", size);
    }

private:
    Vector3 size{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
