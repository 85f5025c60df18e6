#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects)
        if (!o->GetTransform().Parent() && !o->IsDestroying()) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Scene::AllObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects.size());
    for (auto& o : objects)
        if (!o->IsDestroying()) out.push_back(o.get());
    return out;
}

}  // namespace engine
