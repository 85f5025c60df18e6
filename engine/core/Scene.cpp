/*
 * Keeps a scene's objects in creation order, with each object storing its own index so that Take
 * finds it without a search. Take leaves a null place, which the listing methods skip along with
 * objects being destroyed.
 */
#include "engine/core/Scene.h"

#include <cassert>

#include "engine/core/SceneObject.h"

namespace engine {

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects)
        if (o && !o->GetTransform().Parent() && !o->IsDestroying()) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Scene::AllObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects.size());
    for (auto& o : objects)
        if (o && !o->IsDestroying()) out.push_back(o.get());
    return out;
}

void Scene::Add(std::unique_ptr<SceneObject> object) {
    object->sceneIndex = uint32_t(objects.size());
    objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject& object) {
    assert(object.sceneIndex < objects.size() && objects[object.sceneIndex].get() == &object);
    std::unique_ptr<SceneObject> taken = std::move(objects[object.sceneIndex]);
    ++holes;
    // Closing up needs more than 32 empty places and more than half the list: with 100 places the
    // 51st triggers it, with 40 places the 33rd.
    if (holes > 32 && holes * 2 > objects.size()) {
        size_t kept = 0;
        for (size_t i = 0; i < objects.size(); ++i) {
            if (!objects[i]) continue;
            objects[i]->sceneIndex = uint32_t(kept);
            if (kept != i) objects[kept] = std::move(objects[i]);
            ++kept;
        }
        objects.resize(kept);
        holes = 0;
    }
    return taken;
}

}  // namespace engine
