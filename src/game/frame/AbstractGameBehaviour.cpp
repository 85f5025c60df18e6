/*
 * Reads and writes the world position directly through the object's transform, so no second copy
 * can drift.
 */
#include "src/game/frame/AbstractGameBehaviour.h"

#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(AbstractGameBehaviour)

engine::Vector3 AbstractGameBehaviour::Position() const {
    return GetTransform().Position();
}

void AbstractGameBehaviour::SetPosition(const engine::Vector3& position) {
    GetTransform().SetPosition(position);
}
