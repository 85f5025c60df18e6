/*
 * Sets the local scale from a factor, optionally switching the object off and on first.
 */
#include "src/effects/Scaler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(Scaler)

void Scaler::SetScale(float scale) {
    GetGameObject().SetActive(false);
    GetGameObject().SetActive(true);
    // Set after the switch, so it replaces a scale written while the components were being
    // enabled.
    SetScaleNoVis(scale);
}

void Scaler::SetScaleNoVis(float scale) {
    GetTransform().SetLocalScale(offset + baseScale * scale);
}
