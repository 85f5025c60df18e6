#include "engine/core/SceneObject.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

const TypeInfo& SceneObject::StaticType() {
    static const TypeInfo info("SceneObject", nullptr, {});
    return info;
}

void ForEachComponentOf(Object* o, const std::function<bool(Object*)>& fn) {
    auto* so = dynamic_cast<SceneObject*>(o);
    if (!so) return;
    for (auto& c : so->Components())
        if (!c->IsDestroying() && !fn(c.get())) return;
}

SceneObject::SceneObject(std::string name) : name(std::move(name)), transform(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->Parent()) {
        const SceneObject& o = t->GetGameObject();
        if (!o.activeSelf || o.IsDestroying()) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) PropagateActive(nowActive);
}

void SceneObject::PropagateActive(bool nowActive) {
    if (!nowActive) {
        // Children first go dark with their parent; routines of the whole subtree stop.
        for (auto& c : components) {
            if (c->IsDestroying()) continue;
            if (Engine* e = Engine::TryCurrent()) e->Routines().StopAll(*c);
            c->Refresh();
        }
    } else {
        for (size_t i = 0; i < components.size(); ++i)
            if (!components[i]->IsDestroying()) components[i]->Refresh();
    }
    std::vector<Transform*> kids = transform.Children();
    for (Transform* child : kids) {
        SceneObject& so = child->GetGameObject();
        if (so.activeSelf && !so.IsDestroying()) so.PropagateActive(nowActive);
    }
}

void SceneObject::WakeHierarchy() {
    if (!ActiveInHierarchy()) return;
    for (size_t i = 0; i < components.size(); ++i)
        if (!components[i]->IsDestroying()) components[i]->Refresh();
    std::vector<Transform*> kids = transform.Children();
    for (Transform* child : kids)
        child->GetGameObject().WakeHierarchy();
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Object> obj = type.Create();
    auto* c = dynamic_cast<Component*>(obj.get());
    if (!c) return nullptr;
    obj.release();
    c->frameCalls = type.GetFrameCalls();
    Attach(std::unique_ptr<Component>(c));
    return c;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner = this;
    components.push_back(std::move(c));
    Engine* engine = Engine::TryCurrent();
    if (engine) engine->RegisterComponent(raw);
    // While content is being built, waking is left to the loader so every field and reference is set first.
    if (!engine || !engine->Scenes().IsBuilding()) raw->Refresh();
}

}  // namespace engine
