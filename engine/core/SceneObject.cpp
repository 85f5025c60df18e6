#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

const TypeInfo& SceneObject::StaticType() {
    static const TypeInfo info("SceneObject", nullptr, {});
    return info;
}

void ForEachComponentOf(Object* o, const std::function<bool(Object*)>& fn) {
    if (!o || &o->GetType() != &SceneObject::StaticType()) return;
    for (const SavedComponent& s : SavedComponents(*static_cast<SceneObject*>(o)))
        if (s.Alive() && !s.component->IsDestroying() && !fn(s.component)) return;
}

SavedComponents::SavedComponents(const SceneObject& o) {
    for (auto& c : o.Components())
        Push(SavedComponent{c.get(), c->GetHandle()});
}

SavedChildren::SavedChildren(const SceneObject& o) {
    for (Transform* child : o.GetTransform().Children())
        Push(SavedChild{&child->GetGameObject(), child->GetGameObject().GetHandle()});
}

SceneObject::SceneObject(std::string name) : transform(*this), name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::InvalidateActive() {
    // Below an uncached object, only values that do not depend on it are kept (those of objects that are off
    // by themselves, and their components' copies), so an uncached object ends the walk.
    if (!activeValid) return;
    DropActiveCache();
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
    Engine* engine = nowActive ? nullptr : Engine::TryCurrent();
    for (const SavedComponent& s : SavedComponents(*this)) {
        if (!s.Alive() || s.component->IsDestroying()) continue;
        // Routines of the whole subtree stop when it goes dark.
        if (engine) engine->Routines().StopAll(*s.component);
        if (s.Alive()) s.component->Refresh();
    }
    if (!IsAlive(self)) return;
    for (const SavedChild& k : SavedChildren(*this))
        if (k.Alive() && k.object->activeSelf && !k.object->IsDestroying() &&
            k.object->ActiveInHierarchy() == nowActive)
            k.object->PropagateActive(nowActive);
}

void SceneObject::WakeHierarchy() {
    if (!ActiveInHierarchy()) return;
    Handle self = GetHandle();
    for (const SavedComponent& s : SavedComponents(*this))
        if (s.Alive() && !s.component->IsDestroying()) s.component->Refresh();
    if (!IsAlive(self)) return;
    for (const SavedChild& k : SavedChildren(*this))
        if (k.Alive()) k.object->WakeHierarchy();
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
    // The record tells a component type from a data asset; no cast is needed.
    if (!type.IsA(Component::StaticType())) return nullptr;
    std::unique_ptr<Object> obj = type.Create();
    if (!obj) return nullptr;
    auto* c = static_cast<Component*>(obj.release());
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
