#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/AssetDatabase.h"
#include "engine/content/DataAsset.h"
#include "engine/content/SceneManager.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
Engine* current = nullptr;
}

// ---- modules ----

void ModuleRegistry::Register(Factory f) {
    const_cast<std::vector<Factory>&>(All()).push_back(std::move(f));
}

const std::vector<ModuleRegistry::Factory>& ModuleRegistry::All() {
    static std::vector<Factory> factories;
    return factories;
}

// ---- time ----

float Time::DeltaTime() {
    return Engine::Current().GetTime().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Engine::Current().GetTime().unscaledDeltaTime;
}
double Time::Elapsed() {
    return Engine::Current().GetTime().elapsed;
}
double Time::UnscaledElapsed() {
    return Engine::Current().GetTime().unscaledElapsed;
}
float Time::TimeScale() {
    return Engine::Current().GetTime().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Current().GetTime().timeScale = std::max(0.0f, scale);
}
uint64_t Time::FrameCount() {
    return Engine::Current().GetTime().frameCount;
}
double Time::RealtimeSinceStartup() {
    return Clock::MonotonicSeconds() - Engine::Current().GetTime().startRealtime;
}

// ---- engine ----

Engine::Engine(EngineSettings s) : settings(std::move(s)) {
    previous = current;
    current = this;
    time.startRealtime = Clock::MonotonicSeconds();
    routines = std::make_unique<RoutineScheduler>(*this);
    assets = std::make_unique<AssetDatabase>(settings.assetsRoot);
    scenes = std::make_unique<SceneManager>(*this);
    active = &CreateScene("Untitled");
    persistent = &CreateScene("DontDestroyOnLoad");
    if (settings.createModules)
        for (auto& factory : ModuleRegistry::All())
            AddModule(factory());
}

Engine::~Engine() {
    // Scenes first (their components may still talk to modules and assets), then the rest.
    inStep = false;
    for (auto it = loadedScenes.rbegin(); it != loadedScenes.rend(); ++it) {
        Scene& scene = **it;
        for (SceneObject* root : scene.RootObjects())
            DestroyNow(root);
        scene.objects.clear();
    }
    loadedScenes.clear();
    routines.reset();
    modules.clear();
    scenes.reset();
    assets.reset();
    current = previous;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no Engine is running");
    return *current;
}

Engine* Engine::TryCurrent() {
    return current;
}

void Engine::AddModule(std::unique_ptr<EngineModule> module) {
    if (!module) return;
    modules.push_back(std::move(module));
    std::stable_sort(modules.begin(), modules.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
}

Scene& Engine::CreateScene(std::string name, int buildIndex, std::string path) {
    loadedScenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex, std::move(path)));
    return *loadedScenes.back();
}

void Engine::UnloadScene(Scene& scene) {
    if (&scene == persistent) return;
    for (SceneObject* root : scene.RootObjects())
        DestroyNow(root);
    std::erase_if(loadedScenes, [&](const auto& s) { return s.get() == &scene; });
    if (active == &scene) active = loadedScenes.empty() ? nullptr : loadedScenes.front().get();
}

Scene& Engine::ActiveScene() {
    return *active;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : loadedScenes)
        out.push_back(s.get());
    return out;
}

SceneObject* Engine::CreateObject(std::string name, Transform* parent) {
    return CreateObjectIn(parent ? *parent->GetGameObject().GetScene() : *active, std::move(name), parent);
}

SceneObject* Engine::CreateObjectIn(Scene& target, std::string name, Transform* parent) {
    Scene* scene = parent ? parent->GetGameObject().GetScene() : &target;
    auto obj = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = obj.get();
    raw->scene = scene;
    scene->objects.push_back(std::move(obj));
    if (parent) raw->GetTransform().SetParent(parent, false);
    return raw;
}

void Engine::RegisterComponent(Component* c) {
    c->sequence = nextSequence++;
    all.push_back(Entry{c, c->GetHandle()});
    orderDirty = true;
}

void Engine::OnComponentEnabledChanged(Component& c, bool enabled) {
    if (enabled && !c.started) {
        bool queued = std::any_of(pendingStart.begin(), pendingStart.end(), [&](const Entry& e) {
            return e.component == &c && Object::IsAlive(e.handle);
        });
        if (!queued) pendingStart.push_back(Entry{&c, c.GetHandle()});
    }
    for (auto& m : modules)
        m->OnComponentEnabled(c, enabled);
}

void Engine::SortIfNeeded(bool purge) {
    const auto dead = [](const Entry& e) { return !Object::IsAlive(e.handle); };
    if (purge || orderDirty) std::erase_if(all, dead);
    if (!orderDirty) return;  // the passes skip entries that died since
    std::vector<Entry> sorted = all;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        return a.component->GetType().ExecutionOrder() < b.component->GetType().ExecutionOrder();
    });
    updateOrder.clear();
    lateUpdateOrder.clear();
    for (const Entry& e : sorted) {
        if (e.component->frameCalls & FRAME_UPDATE) updateOrder.push_back(e);
        if (e.component->frameCalls & FRAME_LATE_UPDATE) lateUpdateOrder.push_back(e);
    }
    orderDirty = false;
}

void Engine::RunStarts() {
    // Starts may enable further components; those start in this same phase, as they would before their
    // first Update.
    while (!pendingStart.empty()) {
        std::vector<Entry> batch;
        batch.swap(pendingStart);
        std::stable_sort(batch.begin(), batch.end(), [](const Entry& a, const Entry& b) {
            if (!Object::IsAlive(a.handle) || !Object::IsAlive(b.handle)) return false;
            return a.component->GetType().ExecutionOrder() < b.component->GetType().ExecutionOrder();
        });
        for (const Entry& e : batch) {
            if (!Object::IsAlive(e.handle)) continue;
            Component* c = e.component;
            if (c->started) continue;
            if (!c->IsActiveAndEnabled()) continue;  // queued again when it is next enabled
            c->started = true;
            c->Start();
        }
    }
}

void Engine::RunUpdates(bool late) {
    SortIfNeeded(!late);
    // The lists change only here, so components added during the pass (only in `all` yet) get their first
    // Update next frame, after their Start; those destroyed during it are skipped by their handles.
    std::vector<Entry>& order = late ? lateUpdateOrder : updateOrder;
    size_t kept = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const Entry e = order[i];
        if (!Object::IsAlive(e.handle)) continue;
        order[kept++] = e;
        Component* c = e.component;
        if (!c->started || !c->IsActiveAndEnabled()) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
    order.resize(kept);
}

void Engine::Step(float unscaledDelta) {
    if (inStep) throw std::logic_error("Engine::Step called from inside a frame");
    inStep = true;
    float clamped = std::clamp(unscaledDelta, 0.0f, time.maximumDeltaTime);
    time.frameCount++;
    time.unscaledDeltaTime = clamped;
    time.deltaTime = clamped * time.timeScale;
    time.unscaledElapsed += clamped;
    time.elapsed += time.deltaTime;

    for (auto& m : modules)
        m->OnInput(*this);
    RunStarts();
    for (auto& m : modules)
        m->OnPhysics(*this, time.deltaTime);
    RunUpdates(false);
    routines->Resume();
    for (auto& m : modules)
        m->OnAfterRoutines(*this, time.deltaTime, time.unscaledDeltaTime);
    RunUpdates(true);
    ProcessDestroyQueue();
    scenes->ProcessPending();
    ProcessDestroyQueue();
    for (auto& m : modules)
        m->OnRender(*this);
    inStep = false;
}

template <class Fn>
void Engine::ForEachActive(Fn&& fn) {
    std::vector<Entry> snapshot = all;
    for (const Entry& e : snapshot)
        if (Object::IsAlive(e.handle) && e.component->IsActiveAndEnabled()) fn(*e.component);
}

void Engine::SetPaused(bool p) {
    paused = p;
    ForEachActive([p](Component& c) { c.OnApplicationPause(p); });
}

void Engine::SetFocused(bool focused) {
    ForEachActive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::Quit() {
    ForEachActive([](Component& c) { c.OnApplicationQuit(); });
}

void Engine::Destroy(Object* obj, float delay) {
    if (!obj || obj->IsDestroying()) return;
    if (dynamic_cast<DataAsset*>(obj)) {
        Log::Write(LogType::Error, "Destroying data assets is not permitted: they live for the whole run");
        return;
    }
    if (delay > 0) {
        destroyQueue.push_back(PendingDestroy{obj->GetHandle(), time.elapsed + delay});
        return;
    }
    // Unity-style: the object is marked now and goes at the end of the frame.
    destroyQueue.push_back(PendingDestroy{obj->GetHandle(), -1});
    obj->destroying = true;
    if (auto* so = dynamic_cast<SceneObject*>(obj)) {
        // Its components stop taking part at once.
        for (auto& c : so->components) {
            if (c->enableCalled) c->DoDisable();
        }
        so->destroying = true;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->enableCalled) c->DoDisable();
    }
}

void Engine::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (dynamic_cast<DataAsset*>(obj)) {
        Log::Write(LogType::Error, "Destroying data assets is not permitted: they live for the whole run");
        return;
    }
    DestroyNow(obj);
}

void Engine::ProcessDestroyQueue() {
    if (destroyQueue.empty()) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : destroyQueue)
        (p.at < 0 || p.at <= time.elapsed ? due : later).push_back(p);
    destroyQueue.swap(later);
    for (auto& p : due) {
        Object* obj = Object::Resolve(p.handle);
        if (!obj) continue;
        if (p.at >= 0 && !obj->IsDestroying()) {
            // A delayed destroy has come due: it now behaves like one requested this frame.
            DestroyNow(obj);
            continue;
        }
        DestroyNow(obj);
    }
}

void Engine::DestroyComponent(Component& c) {
    routines->StopAll(c);
    if (c.enableCalled) c.DoDisable();
    for (auto& m : modules)
        m->OnComponentDestroyed(c);
    c.destroying = true;
    if (c.awoken) c.OnDestroy();
}

void Engine::DestroyObjectTree(SceneObject& obj) {
    std::vector<Transform*> kids = obj.GetTransform().Children();
    for (Transform* child : kids)
        DestroyObjectTree(child->GetGameObject());
    for (auto& m : modules)
        m->OnObjectDestroyed(obj);
    for (auto& c : obj.components) {
        if (c->enableCalled) {
            bool was = c->destroying;
            c->destroying = false;
            c->DoDisable();
            c->destroying = was;
        }
    }
    for (auto& c : obj.components) {
        routines->StopAll(*c);
        for (auto& m : modules)
            m->OnComponentDestroyed(*c);
        c->destroying = true;
        if (c->awoken) c->OnDestroy();
    }
    obj.destroying = true;
}

void Engine::DestroyNow(Object* obj) {
    if (auto* so = dynamic_cast<SceneObject*>(obj)) {
        Handle h = so->GetHandle();
        DestroyObjectTree(*so);
        if (!Object::IsAlive(h)) return;  // an OnDestroy destroyed it already
        // Free the subtree, children first, keeping the scene's list in order.
        std::vector<SceneObject*> doomed;
        std::vector<SceneObject*> stack{so};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            doomed.push_back(o);
            for (Transform* t : o->GetTransform().Children())
                stack.push_back(&t->GetGameObject());
        }
        so->GetTransform().DetachFromParent();
        for (SceneObject* o : doomed) {
            for (Transform* t : o->GetTransform().children)
                t->parent = nullptr;
            o->GetTransform().children.clear();
        }
        Scene* scene = so->scene;
        std::vector<std::unique_ptr<SceneObject>> freed;
        std::erase_if(scene->objects, [&](std::unique_ptr<SceneObject>& p) {
            if (std::find(doomed.begin(), doomed.end(), p.get()) == doomed.end()) return false;
            freed.push_back(std::move(p));
            return true;
        });
        // Objects re-parented into another scene's tree are still found by their own scene.
        for (auto& s : loadedScenes) {
            if (s.get() == scene) continue;
            std::erase_if(s->objects, [&](std::unique_ptr<SceneObject>& p) {
                if (!p || std::find(doomed.begin(), doomed.end(), p.get()) == doomed.end()) return false;
                freed.push_back(std::move(p));
                return true;
            });
        }
        freed.clear();
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        Handle h = c->GetHandle();
        c->destroying = false;
        DestroyComponent(*c);
        if (!Object::IsAlive(h)) return;
        auto& list = c->owner->components;
        std::unique_ptr<Component> freed;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                freed = std::move(*it);
                list.erase(it);
                break;
            }
    }
}

void Engine::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    SceneObject& root = obj->GetTransform().Root().GetGameObject();
    Scene* from = root.scene;
    if (from == persistent) return;
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (Transform* t : o->GetTransform().Children())
            stack.push_back(&t->GetGameObject());
    }
    for (SceneObject* o : subtree) {
        Scene* s = o->scene;
        for (auto it = s->objects.begin(); it != s->objects.end(); ++it)
            if (it->get() == o) {
                persistent->objects.push_back(std::move(*it));
                s->objects.erase(it);
                break;
            }
        o->scene = persistent;
    }
}

SceneObject* Engine::Find(std::string_view path) const {
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view();
    for (auto& s : loadedScenes)
        for (auto& o : s->objects) {
            if (o->IsDestroying() || o->GetName() != first || !o->ActiveInHierarchy()) continue;
            if (rest.empty()) return o.get();
            if (Transform* t = o->GetTransform().Find(rest))
                if (t->GetGameObject().ActiveInHierarchy()) return &t->GetGameObject();
        }
    return nullptr;
}

}  // namespace engine
