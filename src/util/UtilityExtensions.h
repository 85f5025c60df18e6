#pragma once
// Helpers on scene objects, components and transforms: show and hide, find or add components, copy under a
// parent, parent and reset, destroy children, horizontal and 2D looks, and layer-mask tests.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

class UtilityExtensions {
public:
    // ---- activation ----
    static void Show(engine::SceneObject& go, bool active) { go.SetActive(active); }
    static void Show(engine::SceneObject& go) { go.SetActive(true); }
    static void Hide(engine::SceneObject& go) { go.SetActive(false); }
    static void Show(engine::Component& c, bool active) { Show(c.GetGameObject(), active); }
    static void Show(engine::Component& c) { Show(c.GetGameObject(), true); }
    static void Hide(engine::Component& c) { Show(c.GetGameObject(), false); }
    // The object's own active flag.
    static bool IsVisibleLocal(const engine::Component& c) { return c.GetGameObject().ActiveSelf(); }
    // Active in the scene: the object and all its parents active.
    static bool IsVisible(const engine::Component& c) { return c.GetGameObject().ActiveInHierarchy(); }

    // ---- components ----
    template <class T>
    static T* GetOrCreateComponent(engine::SceneObject& go) {
        if (T* found = go.GetComponent<T>()) return found;
        return go.AddComponent<T>();
    }
    template <class T>
    static T* GetOrCreateComponent(engine::Component& c) {
        return GetOrCreateComponent<T>(c.GetGameObject());
    }

    // The component held in `check` while it lives; otherwise the object's own (added when there is none
    // and `create` is set), stored in `check`. Repeated calls cost no lookup.
    template <class T>
    static T* GetComponentSmart(engine::SceneObject& go, engine::Ref<T>& check, bool create = true) {
        if (T* live = check.Get()) return live;
        T* found = go.GetComponent<T>();
        if (!found && create) found = go.AddComponent<T>();
        check = engine::Ref<T>(found);
        return check.Get();
    }
    template <class T>
    static T* GetComponentSmart(engine::Component& c, engine::Ref<T>& check, bool create = true) {
        return GetComponentSmart<T>(c.GetGameObject(), check, create);
    }

    // The T of each direct child that has one, in child order.
    template <class T>
    static std::vector<T*> GetComponentsInImmediateChildren(const engine::Transform& transform) {
        std::vector<T*> out;
        out.reserve(transform.ChildCount());
        for (engine::Transform* child : transform.Children())
            if (T* c = child->GetGameObject().GetComponent<T>()) out.push_back(c);
        return out;
    }

    // ---- copies ----
    // A copy of obj, then SetParent(copy, parent, layer).
    static engine::SceneObject* Instantiate(engine::SceneObject& obj, engine::Transform* parent, int layer);
    static engine::SceneObject* Instantiate(engine::SceneObject& obj, engine::Transform* parent, int layer,
                                            const engine::Vector3& localPosition);
    // The same, also handing the copy back through go.
    static engine::SceneObject* Instantiate(engine::SceneObject& obj, engine::SceneObject*& go,
                                            engine::Transform* parent, int layer);
    static engine::SceneObject* Instantiate(engine::SceneObject& obj, engine::SceneObject*& go,
                                            engine::Transform* parent, int layer,
                                            const engine::Vector3& localPosition);
    // A copy under parent's transform, on the layer of parent's object.
    static engine::SceneObject* InstantiateSmart(engine::SceneObject& obj, engine::Component& parent);
    static engine::SceneObject* InstantiateSmart(engine::SceneObject& obj, engine::Component& parent,
                                                 const engine::Vector3& localPosition);

    // ---- parenting ----
    // Parents t (keeping its world placement during the change), sets the object's layer, then resets the
    // local placement (ResetTransform).
    static void SetParent(engine::Transform& t, engine::Transform* parent, int layer);
    // The same, ending at localPosition with no rotation and scale one.
    static void SetParent(engine::Transform& t, engine::Transform* parent, int layer,
                          const engine::Vector3& localPosition);
    static void SetParent(engine::SceneObject& go, engine::Transform* parent, int layer) {
        SetParent(go.GetTransform(), parent, layer);
    }
    static void SetParent(engine::SceneObject& go, engine::Transform* parent, int layer,
                          const engine::Vector3& localPosition) {
        SetParent(go.GetTransform(), parent, layer, localPosition);
    }
    static void SetParent(engine::Component& c, engine::Transform* parent, int layer) {
        SetParent(c.GetTransform(), parent, layer);
    }
    static void SetParent(engine::Component& c, engine::Transform* parent, int layer,
                          const engine::Vector3& localPosition) {
        SetParent(c.GetTransform(), parent, layer, localPosition);
    }

    // Local position zero, rotation identity, scale one.
    static void ResetTransform(engine::Transform& transform);
    static void ResetTransform(engine::Transform& transform, const engine::Vector3& localPosition,
                               const engine::Quaternion& localRotation, const engine::Vector3& localScale);

    // ---- destruction ----
    // Without a live component: a Log-level line "Behaviour null, cannot release children" and nothing
    // else. Otherwise each child, from the last to the first, is hidden and destroyed (at once when
    // immediate, else at the end of the frame); then OnChildrenDestroyed goes to every
    // IChildrenDestroyedReceiver on the component's object and its ancestors.
    static void DestroyChildren(engine::Component* component, bool immediate = false);
    template <class T>
    static void DestroyChildren(const engine::Ref<T>& component, bool immediate = false) {
        DestroyChildren(static_cast<engine::Component*>(component.Get()), immediate);
    }
    static void Destroy(engine::Object* obj, bool immediate);

    // ---- looks ----
    // Looks at the point with its height replaced by t's own.
    static void LookAtHorizontal(engine::Transform& t, const engine::Transform& other);
    static void LookAtHorizontal(engine::Transform& t, const engine::Vector3& worldPos);
    // Forward stays +z; up points at the target in the xy plane.
    static void LookAt2D(engine::Transform& t, const engine::Vector3& worldPos);

    // ---- layers ----
    // Bit (layer & 31) of the mask, read as a signed number: bit 31 never counts.
    static bool Includes(uint32_t mask, int layer) {
        return static_cast<int32_t>(mask & (1u << (static_cast<uint32_t>(layer) & 31u))) > 0;
    }
    static bool Includes(uint32_t mask, const engine::SceneObject& obj) { return Includes(mask, obj.Layer()); }
    static bool IsInLayerMask(uint32_t mask, int layer) { return Includes(mask, layer); }
    static bool IsInLayerMask(uint32_t mask, const engine::SceneObject& obj) { return Includes(mask, obj); }

    // Marking an asset for saving is an editor matter: nothing in the built application.
    static void SaveAsset(engine::Object*) {}
};

class ObjectExtensions {
public:
    static void SetActive(engine::Component& c, bool active) { UtilityExtensions::Show(c, active); }
};
