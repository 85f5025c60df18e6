#include "engine/core/SceneObject.h"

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
    for (const SavedComponent& s : SaveComponents(*so))
        if (s.Alive() && !s.component->IsDestroying() && !fn(s.component)) return;
}

std::vector<SavedComponent> SaveComponents(const SceneObject& o) {
    std::vector<SavedComponent> out;
    out.reserve(o.Components().size());
    for (auto& c : o.Components())
        out.push_back(SavedComponent{c.get(), c->GetHandle()});
    return out;
}

SceneObject::SceneObject(std::string name) : name(std::move(name)), transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::InvalidateActive() {
    // A cached value below an uncached one is never kept, so an uncached object ends the walk.
    if (!activeValid) return;
    activeValid = false;
    for (Transform* child : transform.Children())
        child->GetGameObject().InvalidateActive();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    InvalidateActive();
    bool nowActive = ActiveInHierarchy();
    // Switched off while its parent goes dark (from an OnDisable of the walk above it): the parent's walk
    // skips objects that are off themselves, so this subtree's running components are ended here.
    if (wasActive != nowActive || (!active && HasRunningComponents())) PropagateActive(nowActive);
}

bool SceneObject::HasRunningComponents() const {
    for (const auto& c : components)
        if (c->enableCalled) return true;
    for (Transform* child : transform.Children())
        if (child->GetGameObject().HasRunningComponents()) return true;
    return false;
}

void SceneObject::PropagateActive(bool nowActive) {
    // User code runs inside: every component and child is re-checked by its handle before its turn.
    Handle self = GetHandle();
    for (const SavedComponent& s : SaveComponents(*this)) {
        if (!s.Alive() || s.component->IsDestroying()) continue;
        // Routines of the whole subtree stop when it goes dark.
        if (!nowActive)
            if (Engine* e = Engine::TryCurrent()) e->Routines().StopAll(*s.component);
        if (s.Alive()) s.component->Refresh();
    }
    if (!IsAlive(self)) return;
    std::vector<std::pair<SceneObject*, Handle>> kids;
    for (Transform* child : transform.Children())
        kids.emplace_back(&child->GetGameObject(), child->GetGameObject().GetHandle());
    for (auto& [so, h] : kids)
        if (IsAlive(h) && so->activeSelf && !so->IsDestroying() && so->ActiveInHierarchy() == nowActive)
            so->PropagateActive(nowActive);
}

void SceneObject::WakeHierarchy() {
    if (!ActiveInHierarchy()) return;
    Handle self = GetHandle();
    for (const SavedComponent& s : SaveComponents(*this))
        if (s.Alive() && !s.component->IsDestroying()) s.component->Refresh();
    if (!IsAlive(self)) return;
    std::vector<std::pair<SceneObject*, Handle>> kids;
    for (Transform* child : transform.Children())
        kids.emplace_back(&child->GetGameObject(), child->GetGameObject().GetHandle());
    for (auto& [so, h] : kids)
        if (IsAlive(h)) so->WakeHierarchy();
}

const std::vector<SceneObject::InterfaceMatch>& SceneObject::InterfaceMatches(
    const std::type_info& type, void* (*cast)(Component*)) const {
    for (const InterfaceCache& cache : interfaceCache)
        if (*cache.type == type) return cache.matches;
    InterfaceCache cache{&type, {}};
    for (auto& c : components)
        if (void* t = cast(c.get())) cache.matches.push_back(InterfaceMatch{c.get(), t});
    interfaceCache.push_back(std::move(cache));
    return interfaceCache.back().matches;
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
    ComponentsChanged();
    Engine* engine = Engine::TryCurrent();
    if (engine) engine->RegisterComponent(raw);
    // While content is being built, waking is left to the loader so every field and reference is set first.
    if (!engine || !engine->IsBuildingContent()) raw->Refresh();
}

}  // namespace engine
