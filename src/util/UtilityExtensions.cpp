/*
 * Places objects under parents, clears children and turns transforms toward points. The
 * Instantiate overloads all lead to engine::Instantiate followed by SetParent, and SetParent ends
 * in ResetTransform, so a copy takes its local placement from the call and not from its source.
 * DestroyChildren removes the children first and only then tells the receivers up the hierarchy.
 * No state is kept between calls.
 */
#include "src/util/UtilityExtensions.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/math/Quat.h"
#include "src/core/DevLog.h"
#include "src/util/IChildrenDestroyedReceiver.h"

using engine::Component;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

SceneObject* UtilityExtensions::Instantiate(SceneObject& obj, Transform* parent, int layer) {
    SceneObject* copy = engine::Instantiate(obj);
    SetParent(*copy, parent, layer);
    return copy;
}

SceneObject* UtilityExtensions::Instantiate(SceneObject& obj, Transform* parent, int layer,
                                            const Vector3& localPosition) {
    SceneObject* copy = engine::Instantiate(obj);
    SetParent(*copy, parent, layer, localPosition);
    return copy;
}

// go is assigned only after the copy has been parented and reset; until then it keeps its former
// value.
SceneObject* UtilityExtensions::Instantiate(SceneObject& obj, SceneObject*& go, Transform* parent, int layer) {
    go = Instantiate(obj, parent, layer);
    return go;
}

SceneObject* UtilityExtensions::Instantiate(SceneObject& obj, SceneObject*& go, Transform* parent, int layer,
                                            const Vector3& localPosition) {
    go = Instantiate(obj, parent, layer, localPosition);
    return go;
}

SceneObject* UtilityExtensions::InstantiateSmart(SceneObject& obj, Component& parent) {
    return Instantiate(obj, &parent.GetTransform(), parent.GetGameObject().Layer());
}

SceneObject* UtilityExtensions::InstantiateSmart(SceneObject& obj, Component& parent, const Vector3& localPosition) {
    return Instantiate(obj, &parent.GetTransform(), parent.GetGameObject().Layer(), localPosition);
}

void UtilityExtensions::SetParent(Transform& t, Transform* parent, int layer) {
    t.SetParent(parent, true);
    t.GetGameObject().SetLayer(layer);
    ResetTransform(t);
}

void UtilityExtensions::SetParent(Transform& t, Transform* parent, int layer, const Vector3& localPosition) {
    t.SetParent(parent, true);
    t.GetGameObject().SetLayer(layer);
    // The reset must follow the parenting: local values are relative to the new parent, and a
    // world-preserving SetParent would recompute any that were set earlier.
    ResetTransform(t, localPosition, engine::Quat::Identity(), Vector3(1, 1, 1));
}

void UtilityExtensions::ResetTransform(Transform& transform) {
    ResetTransform(transform, Vector3(0, 0, 0), engine::Quat::Identity(), Vector3(1, 1, 1));
}

void UtilityExtensions::ResetTransform(Transform& transform, const Vector3& localPosition,
                                       const engine::Quaternion& localRotation, const Vector3& localScale) {
    transform.SetLocalPosition(localPosition);
    transform.SetLocalRotation(localRotation);
    transform.SetLocalScale(localScale);
}

void UtilityExtensions::DestroyChildren(Component* component, bool immediate) {
    if (!component || component->IsDestroying()) {
        DevLog::Log(engine::LogType::Log, "", "Behaviour null, cannot release children");
        return;
    }
    Transform& transform = component->GetTransform();
    // A copy: destroying at once takes the child out of the list being walked.
    std::vector<Transform*> children = transform.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        SceneObject& child = (*it)->GetGameObject();
        // A deferred destroy leaves the child in the scene until the frame ends, so hiding makes
        // it disappear right away in both modes.
        Hide(child);
        Destroy(&child, immediate);
    }
    // The walk starts at the component's own object and stops after the root, whose parent is
    // null. Unless immediate is set, the children still exist at this point, hidden, so receivers
    // must not take the call to mean that they are gone.
    for (Transform* t = &transform; t; t = t->Parent())
        for (IChildrenDestroyedReceiver* receiver : t->GetGameObject().GetComponents<IChildrenDestroyedReceiver>())
            receiver->OnChildrenDestroyed();
}

void UtilityExtensions::Destroy(engine::Object* obj, bool immediate) {
    if (immediate)
        engine::DestroyImmediate(obj);
    else
        engine::Destroy(obj);
}

void UtilityExtensions::LookAtHorizontal(Transform& t, const Transform& other) {
    LookAtHorizontal(t, other.Position());
}

void UtilityExtensions::LookAtHorizontal(Transform& t, const Vector3& worldPos) {
    // Taking t's own height removes any pitch: from (0, 2, 0) toward (3, 9, 4) the target becomes
    // (3, 2, 4).
    Vector3 target(worldPos.x, t.Position().y, worldPos.z);
    t.LookAt(target);
}

void UtilityExtensions::LookAt2D(Transform& t, const Vector3& worldPos) {
    Vector3 position = t.Position();
    // Using the object's own z keeps up within the xy plane: from (1, 1, 5) toward (1, 4, 0) it is
    // (0, 3, 0), whatever the target's depth.
    Vector3 up = Vector3(worldPos.x, worldPos.y, position.z) - position;
    t.SetRotation(engine::Quat::LookRotation(Vector3(0, 0, 1), up));
}
