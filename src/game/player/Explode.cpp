/*
 * Shows the pieces, then frees and throws the bodies, either from Start when autoStart is set or
 * whenever Explosion is called.
 */
#include "src/game/player/Explode.h"

ENGINE_REGISTER_TYPE(Explode)

void Explode::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("explosionForce", explosionForce);
    r.Field("explosionRadius", explosionRadius);
    r.Field("rigidBodies", rigidBodies);
    r.Field("particles", particles);
    r.Field("autoStart", autoStart);
    r.Method("Explosion", &Explode::Explosion);
}

void Explode::Start() {
    // Kept from here on, so a burst triggered later still starts at this point even if the object
    // has moved.
    explodeOrigin = GetTransform().Position();
    if (autoStart) Explosion();
}

void Explode::Explosion() {
    for (const engine::Ref<engine::SceneObject>& particle : particles)
        if (engine::SceneObject* object = particle.Get()) object->SetActive(true);
    for (const engine::Ref<engine::RigidBody>& ref : rigidBodies) {
        if (engine::RigidBody* body = ref.Get()) {
            // Forces do not move a kinematic body, so it is released first.
            body->SetKinematic(false);
            body->AddExplosionForce(explosionForce, explodeOrigin, explosionRadius);
        }
    }
}
