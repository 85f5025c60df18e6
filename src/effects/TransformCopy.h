#pragma once
// Copies local position, rotation and scale of another transform onto its own (a marker snapping to a
// socket). SetParent makes its object a child of `parent` when enabled, keeping its world pose.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class TransformCopy : public engine::Component {
    ENGINE_TYPE(TransformCopy, engine::Component)
public:
    void CopyLocalPosition(const engine::Transform& from) {
        GetTransform().SetLocalPosition(from.LocalPosition());
    }
    void CopyLocalRotation(const engine::Transform& from) {
        GetTransform().SetLocalRotation(from.LocalRotation());
    }
    void CopyLocalScale(const engine::Transform& from) { GetTransform().SetLocalScale(from.LocalScale()); }
    void CopyLocalRotationScale(const engine::Transform& from) {
        CopyLocalRotation(from);
        CopyLocalScale(from);
    }
    void CopyLocal(const engine::Transform& from) {
        CopyLocalPosition(from);
        CopyLocalRotationScale(from);
    }
};

class SetParent : public engine::Component {
    ENGINE_TYPE(SetParent, engine::Component)
public:
    engine::Ref<engine::SceneObject> parent;

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("parent", parent);
    }
};
