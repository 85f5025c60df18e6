#pragma once
// An effect that outlives the moment its owner is hidden: when first enabled it leaves its parent for the
// scene root (keeping its world pose), so an enemy that is pooled or destroyed right after its death still
// shows its burst. Once the former parent is gone and no particle of the effect is alive, it removes itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DetachedEffect : public engine::Component {
    ENGINE_TYPE(DetachedEffect, engine::Component)
public:
    engine::SceneObject* Owner() const { return owner.Get(); }

    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::SceneObject> owner;
    bool detached = false;
};
