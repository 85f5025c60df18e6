#pragma once
// The base of every scene component. The engine calls, in this order over a component's life:
//   Awake (once, when its object is first active), OnEnable (each time it becomes active and enabled),
//   Start (once, at the beginning of the first frame step after it was enabled), Update / LateUpdate
//   (every frame while active and enabled), OnDisable, OnDestroy (once, when destroyed).
// Application calls (pause, focus, quit) and physics contact calls reach active, enabled components.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    using RecordOwner = Component;
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override { return StaticType(); }

    Component() = default;
    ~Component() override;

    SceneObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const;
    std::string Name() const override;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool e);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component: it runs at once up to its first wait and stops when the
    // component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Life-cycle calls.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Contact calls, from the physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    void Reflect(Reflector& r) override { r.Field("enabled", enabled); }

    bool HasAwoken() const { return awoken; }
    bool HasStarted() const { return started; }
    // Creation order, across all scenes.
    uint64_t Sequence() const { return sequence; }

private:
    friend class SceneObject;
    friend class Engine;
    void DoAwake();
    void DoEnable();
    void DoDisable();
    // Brings the OnEnable/OnDisable state in line with "active in hierarchy and enabled".
    void Refresh();
    bool OwnerActive() const;

    SceneObject* owner = nullptr;
    uint64_t sequence = 0;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;       // OnEnable ran and OnDisable has not
    bool queuedForStart = false;     // in the engine's list of Starts to run
    uint8_t frameCalls = FRAME_ALL;  // set from the exact type when it is added
    // The owner's ActiveInHierarchy, copied here so the frame passes read the component alone; the owner
    // drops the copies of its components whenever it drops its own cached value.
    mutable bool ownerActive = false;
    mutable bool ownerActiveValid = false;
};

}  // namespace engine

// Components are always used with their objects; the template members below need the full type.
#include "engine/core/SceneObject.h"
