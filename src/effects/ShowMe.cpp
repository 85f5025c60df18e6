/*
 * Registers both components and places an object before activating it, so whatever starts on
 * activation already sees the new position.
 */
#include "src/effects/ShowMe.h"

#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(ShowMe)
ENGINE_REGISTER_TYPE(ShowMeMore)

void ShowMe::ShowAt(const engine::Vector3& position) {
    GetTransform().SetPosition(position);
    GetGameObject().SetActive(true);
}
