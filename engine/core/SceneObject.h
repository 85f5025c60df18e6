#pragma once
// A named object in a scene: an active flag, a layer, a tag, a Transform and a list of components. Owned by
// its Scene; created with Engine::CreateObject or by loading content, ended with Destroy.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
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
    bool ActiveInHierarchy() const;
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

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (!c->IsDestroying())
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (!c->IsDestroying())
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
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
    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);

    std::string name;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    Scene* scene = nullptr;
    int layer = 0;
    std::string tag = "Untagged";
    bool activeSelf = true;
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
