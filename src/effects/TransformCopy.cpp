/*
 * Registers both components and, on enabling, hands SetParent's object to `parent`, or to no
 * parent when that is empty.
 */
#include "src/effects/TransformCopy.h"

#include "engine/core/SceneObject.h"

ENGINE_REGISTER_TYPE(TransformCopy)
ENGINE_REGISTER_TYPE(SetParent)

void SetParent::OnEnable() {
    engine::SceneObject* p = parent.Get();
    GetTransform().SetParent(p ? &p->GetTransform() : nullptr, true);
}
