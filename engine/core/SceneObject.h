#pragma once
// A named object in a scene: an active flag, a layer, a tag, a Transform and a list of components. Owned by
// its Scene; created with Engine::CreateObject or by loading content, ended with Destroy.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ScratchStack.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override { return StaticType(); }

    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    std::string Name() const override { return name; }
    void SetName(std::string n) { name = std::move(n); }
    const std::string& GetName() const { return name; }

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }

    int Layer() const { return layer; }
    void SetLayer(int l) { layer = l; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool ActiveSelf() const { return activeSelf; }
    // Kept until this object's or an ancestor's active flag, parent or life state changes.
    bool ActiveInHierarchy() const {
        if (!activeValid) {
            const Transform* parent = transform.Parent();
            activeCached = activeSelf && state == LifeState::Alive &&
                           (!parent || parent->GetGameObject().ActiveInHierarchy());
            activeValid = true;
        }
        return activeCached;
    }
    // Deactivating disables every component below (OnDisable) and stops their routines; activating wakes
    // components that never woke and enables them.
    void SetActive(bool active);

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        raw->frameCalls = FrameCallsOf<T>();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component of a registered type by its record; nullptr for abstract types.
    Component* AddComponent(const TypeInfo& type);

    // Types with a record of their own are told by it alone (see HasOwnRecord), those that only inherit
    // one are filtered by it before the cast; interfaces are matched once per object and type, until the
    // component list changes.
    template <class T>
    T* GetComponent() const {
        if constexpr (requires { T::StaticType(); }) {
            const TypeInfo& record = T::StaticType();
            for (auto& c : components)
                if (!c->IsDestroying() && c->GetType().IsA(record)) {
                    if constexpr (HasOwnRecord<T>)
                        return static_cast<T*>(c.get());
                    else if (T* t = dynamic_cast<T*>(c.get()))
                        return t;
                }
        } else {
            for (const InterfaceMatch& m : InterfaceMatches(typeid(T), &CastTo<T>))
                if (!m.component->IsDestroying()) return static_cast<T*>(m.target);
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if constexpr (requires { T::StaticType(); }) {
            const TypeInfo& record = T::StaticType();
            for (auto& c : components)
                if (!c->IsDestroying() && c->GetType().IsA(record)) {
                    if constexpr (HasOwnRecord<T>)
                        out.push_back(static_cast<T*>(c.get()));
                    else if (T* t = dynamic_cast<T*>(c.get()))
                        out.push_back(t);
                }
        } else {
            for (const InterfaceMatch& m : InterfaceMatches(typeid(T), &CastTo<T>))
                if (!m.component->IsDestroying()) out.push_back(static_cast<T*>(m.target));
        }
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Runs Awake/OnEnable for components of this object and its children that are due. The content loader
    // calls it once a batch of new objects has every field set.
    void WakeHierarchy();

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend class ContentLoader;
    friend class ContentBuilder;
    friend class Transform;
    struct InterfaceMatch {
        Component* component;
        void* target;  // the component as the interface
    };
    struct InterfaceCache {
        const std::type_info* type;
        std::vector<InterfaceMatch> matches;
    };
    template <class T>
    static void* CastTo(Component* c) {
        return dynamic_cast<T*>(c);
    }
    const std::vector<InterfaceMatch>& InterfaceMatches(const std::type_info& type,
                                                        void* (*cast)(Component*)) const;
    void ComponentsChanged() { interfaceCache.clear(); }
    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);
    // Whether OnEnable ran without its OnDisable anywhere in this subtree.
    bool HasRunningComponents() const;
    // Drops the cached ActiveInHierarchy of this object and everything below it.
    void InvalidateActive();
    // Drops this object's alone, with its components' copies of it. One that is off by itself or dying is
    // off whatever is above it, so its value is known at once: the frame passes then skip its components
    // without reading the object.
    void DropActiveCache() {
        const bool knownOff = !activeSelf || state != LifeState::Alive;
        activeCached = false;
        activeValid = knownOff;
        for (const auto& c : components) {
            c->ownerActive = false;
            c->ownerActiveValid = knownOff;
        }
    }

    // What creating, activating and destroying read, beside the life state in the first cache line; the
    // transform's local values, parent and children in the next.
    bool activeSelf = true;
    mutable bool activeCached = false;
    mutable bool activeValid = false;
    std::vector<std::unique_ptr<Component>> components;
    Scene* scene = nullptr;
    Transform transform;
    int layer = 0;
    uint32_t sceneIndex = 0;  // its place in its scene's list
    std::string name;
    std::string tag = "Untagged";
    mutable std::vector<InterfaceCache> interfaceCache;
};

// A component saved with its handle before user code runs, so it is re-checked before its own call.
struct SavedComponent {
    Component* component;
    Handle handle;
    bool Alive() const { return Object::IsAlive(handle); }
};
// An object's components as they are now, in scratch space (see ScratchFrame): a walk that calls user code
// visits these, not what the calls add.
class SavedComponents : public ScratchFrame<SavedComponent> {
public:
    explicit SavedComponents(const SceneObject& o);
};
// The same for an object's children.
struct SavedChild {
    SceneObject* object;
    Handle handle;
    bool Alive() const { return Object::IsAlive(handle); }
};
class SavedChildren : public ScratchFrame<SavedChild> {
public:
    explicit SavedChildren(const SceneObject& o);
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform.Children())
        if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (Transform* child : transform.Children())
        for (T* t : child->GetGameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

inline bool Component::OwnerActive() const {
    if (!ownerActiveValid) {
        ownerActive = owner->ActiveInHierarchy();
        ownerActiveValid = true;
    }
    return ownerActive;
}

inline bool Component::IsActiveAndEnabled() const {
    return enabled && owner && !IsDestroying() && OwnerActive();
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->Parent())
        if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
