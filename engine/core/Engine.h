#pragma once
// The frame loop and the owner of scenes, objects and routines. One Engine is current at a time; the free
// functions below (Instantiate, Destroy, FindObjectsOfType, ...) act on it.
//
// Engine::Step(dt) runs one frame, in this order:
//   input; Start for components enabled since the last step; one physics step with the scaled delta and its
//   contact calls; Update in execution order; routines resume; tweens advance; LateUpdate; end-of-frame
//   destruction; pending scene loads; render.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ContentHost.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

class RoutineScheduler;
class SceneManager;
class AssetDatabase;

struct EngineSettings {
    std::string assetsRoot = "assets";
    bool createModules = true;  // false: a bare engine without physics, tweens, ... (a few unit tests)
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    void Step(float unscaledDelta);
    bool InStep() const { return inStep; }

    // ---- objects ----
    // A new empty object in the active scene (or under `parent`, in the parent's scene).
    SceneObject* CreateObject(std::string name = "Object", Transform* parent = nullptr);
    SceneObject* CreateObjectIn(Scene& scene, std::string name, Transform* parent = nullptr);
    // Destruction takes effect at the end of the frame (after `delay` seconds of scaled time when > 0).
    void Destroy(Object* obj, float delay = 0);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(SceneObject* obj);

    // Active, enabled components of type T, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // The first active object with this name (or path "A/B"), searching the loaded scenes.
    SceneObject* Find(std::string_view nameOrPath) const;

    // ---- scenes ----
    SceneManager& Scenes() { return Content().Scenes(); }
    Scene& ActiveScene();
    Scene& PersistentScene() { return *persistent; }
    std::vector<Scene*> LoadedScenes() const;
    AssetDatabase& Assets() { return Content().Assets(); }
    bool IsBuildingContent() const { return content && content->IsBuilding(); }
    const EngineSettings& Settings() const { return settings; }

    // ---- clocks ----
    TimeState& GetTime() { return time; }
    const TimeState& GetTime() const { return time; }

    // ---- routines ----
    RoutineScheduler& Routines() { return *routines; }

    // ---- application calls ----
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    void Quit();  // OnApplicationQuit to every active component
    bool IsPaused() const { return paused; }

    // ---- modules ----
    template <class M>
    M* GetModule() const {
        for (auto& m : modules)
            if (auto* p = dynamic_cast<M*>(m.get())) return p;
        return nullptr;
    }
    void AddModule(std::unique_ptr<EngineModule> module);

    // ---- used by the object model ----
    void RegisterComponent(Component* c);
    void OnComponentEnabledChanged(Component& c, bool enabled);
    Scene& CreateScene(std::string name, int buildIndex = -1, std::string path = {});
    void UnloadScene(Scene& scene);
    void SetActiveScene(Scene& scene) { active = &scene; }
    // Components whose Start has not run yet; exposed for the harness and tests.
    size_t PendingStartCount() const { return pendingStart.size(); }

    // Held around every call into user code that may come outside a frame step (Awake, OnEnable,
    // OnDisable, OnDestroy, routines, application calls). Destroyed objects are freed only when none is
    // held and no step runs, so a caller up the stack never returns into freed memory.
    struct UserCall {
        UserCall();
        ~UserCall();
        UserCall(const UserCall&) = delete;
        UserCall& operator=(const UserCall&) = delete;
        Engine* engine;
    };

private:
    // A component in a frame list, with what the list is ordered by saved alongside, so ordering never reads
    // a destroyed component.
    struct Entry {
        Component* component;
        Handle handle;
        int order = 0;
        uint8_t frameCalls = 0;  // the component's, so merging new entries never reads the component
        uint64_t sequence = 0;
    };
    static bool Before(const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    }
    ContentHost& Content() const;
    void RunStarts();
    void RunUpdates(bool late);
    void MergeNewEntries();
    void ProcessDestroyQueue();
    void DestroyNow(Object* obj);
    void TearDownTree(SceneObject& obj);
    void FinishComponent(Component& c);
    void ReleaseTree(SceneObject& root);
    void ReleaseComponent(Component& c);
    void FreeIfSafe();
    void FreeReleased();
    template <class Fn>
    void ForEachActive(Fn&& fn);
    // Calls fn for each module that takes calls of this kind (an EngineModule::LISTENS_ bit).
    template <class Fn>
    void ForEachListener(uint8_t kind, Fn&& fn);

    EngineSettings settings;
    TimeState time;
    std::vector<std::unique_ptr<EngineModule>> modules;
    // The modules that take object destroys, component destroys and enable changes (by LISTENS_ bit).
    std::vector<EngineModule*> listeners[3];
    bool listenersStale = true;
    int listenerDepth = 0;
    std::unique_ptr<RoutineScheduler> routines;
    std::unique_ptr<ContentHost> content;
    std::vector<std::unique_ptr<Scene>> loadedScenes;
    Scene* active = nullptr;
    Scene* persistent = nullptr;

    std::vector<Entry> all;  // creation order
    size_t deadInAll = 0;    // entries of `all` whose component is gone; purged once they are half
    // Execution order, then creation order; each holds only the components whose type has that call.
    // Registrations wait in `fresh` and are merged in before the next pass.
    std::vector<Entry> updateOrder;
    std::vector<Entry> lateUpdateOrder;
    std::vector<Entry> fresh;
    std::vector<Entry> pendingStart;
    std::vector<Entry> startBatch;  // the Starts being run, its room kept from frame to frame
    // Torn-down components removed from their objects, kept until it is safe to free them; torn-down
    // objects stay in their scene's list (read as destroying) until then.
    std::vector<std::unique_ptr<Component>> released;
    std::vector<std::unique_ptr<SceneObject>> releasedObjectsKept;  // of scenes unloaded inside a frame
    std::vector<SceneObject*> retiredObjects;  // torn down, still in their scenes, in teardown order
    int userCalls = 0;
    struct PendingDestroy {
        Handle handle;
        double at;
    };
    std::vector<PendingDestroy> destroyQueue;
    uint64_t nextSequence = 1;
    bool inStep = false;
    bool paused = false;
    Engine* previous = nullptr;

    friend class SceneObject;
    friend class Component;
};

// ---- free functions on the current engine ----
inline SceneObject* CreateObject(std::string name = "Object", Transform* parent = nullptr) {
    return Engine::Current().CreateObject(std::move(name), parent);
}
inline void Destroy(Object* obj, float delay = 0) {
    Engine::Current().Destroy(obj, delay);
}
inline void DestroyImmediate(Object* obj) {
    Engine::Current().DestroyImmediate(obj);
}
inline void DontDestroyOnLoad(SceneObject* obj) {
    Engine::Current().DontDestroyOnLoad(obj);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}

// False only when c cannot be a T.
template <class T>
bool MayBeA(const Component& c) {
    const TypeInfo* record = ScanRecordOf<T>();
    return !record || c.GetType().IsA(*record);
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    const TypeInfo* record = ScanRecordOf<T>();
    for (const Entry& e : all) {
        if (!Object::IsAlive(e.handle)) continue;
        const Component* c = e.component;
        if ((record && !c->GetType().IsA(*record)) || c->IsDestroying()) continue;
        if (!includeInactive && !c->IsActiveAndEnabled()) continue;
        if (T* t = dynamic_cast<T*>(e.component)) out.push_back(t);
    }
    return out;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    const TypeInfo* record = ScanRecordOf<T>();
    for (const Entry& e : all) {
        if (!Object::IsAlive(e.handle)) continue;
        const Component* c = e.component;
        if ((record && !c->GetType().IsA(*record)) || c->IsDestroying()) continue;
        if (!includeInactive && !c->IsActiveAndEnabled()) continue;
        if (T* t = dynamic_cast<T*>(e.component)) return t;
    }
    return nullptr;
}

}  // namespace engine
