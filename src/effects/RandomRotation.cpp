/*
 * Replaces the object's world rotation with one from the shared random generator; nothing is added
 * to the old rotation, so repeated calls do not build up.
 */
#include "src/effects/RandomRotation.h"

#include "engine/core/Transform.h"
#include "engine/platform/Random.h"

ENGINE_REGISTER_TYPE(RandomRotation)

void RandomRotation::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("atStart", atStart);
    r.Method("RotateNow", &RandomRotation::RotateNow);
}

void RandomRotation::RotateNow() {
    GetTransform().SetRotation(engine::Random::Shared().Rotation());
}
