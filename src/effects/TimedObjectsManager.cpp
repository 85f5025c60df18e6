/*
 * Cycles through a list of scene objects instead of creating new ones. Enabling hides them all and
 * resets the turn, NewTimedObject advances the turn and restarts that object, and Done hides one
 * again.
 */
#include "src/effects/TimedObjectsManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/effects/AnimateRandomly.h"

ENGINE_REGISTER_TYPE(TimedObjectsManager)

void TimedObjectsManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("animatedObjects", animatedObjects);
    r.Field("spawnPos", spawnPos);
    r.Method("NewTimedObject", &TimedObjectsManager::NewTimedObject);
}

void TimedObjectsManager::OnEnable() {
    for (const auto& o : animatedObjects)
        if (AnimateRandomly* a = o.Get()) a->GetGameObject().SetActive(false);
    lastActive = 0;
}

void TimedObjectsManager::NewTimedObject() {
    if (animatedObjects.empty()) return;
    // Advances before use and wraps: three objects are taken as 1, 2, 0, 1, while a single one
    // gives (0 + 1) % 1 = 0 each time.
    lastActive = (lastActive + 1) % int32_t(animatedObjects.size());
    AnimateRandomly* a = animatedObjects[size_t(lastActive)].Get();
    // A dead reference still uses up its turn, and nothing is shown for this call.
    if (!a) return;
    // Hidden and shown again: whatever it was doing stops and it starts over.
    a->GetGameObject().SetActive(false);
    a->GetGameObject().SetActive(true);
    const engine::SceneObject* from = spawnPos ? spawnPos.Get() : &GetGameObject();
    a->Init(this, from->GetTransform().Position(), engine::Vector3(0.0f), engine::Vector3(1.0f));
}

void TimedObjectsManager::Done(AnimateRandomly* object) {
    if (object) object->GetGameObject().SetActive(false);
}
