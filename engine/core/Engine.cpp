#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/RoutineScheduler.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
Engine* current = nullptr;
ContentHost::Factory contentFactory = nullptr;

// By the type record rather than dynamic_cast: destroys come by the hundred in a busy frame.
SceneObject* AsSceneObject(Object* o) {
    return &o->GetType() == &SceneObject::StaticType() ? static_cast<SceneObject*>(o) : nullptr;
}
Component* AsComponent(Object* o) {
    return o->GetType().IsA(Component::StaticType()) ? static_cast<Component*>(o) : nullptr;
}

// The frame passes walk components in creation order, spread over the heap. Asking for an entry's lines a
// few entries ahead lets their loads overlap: a scene larger than the caches otherwise pays one miss at a
// time. A prefetch never faults, so an entry whose component is gone is harmless.
constexpr size_t PREFETCH_AHEAD = 8;
inline void PrefetchComponent(const Component* c) {
    const char* p = reinterpret_cast<const char*>(c);
    __builtin_prefetch(p, 1);
    __builtin_prefetch(p + sizeof(Component) - 1, 1);  // the flags, when the header straddles a line
}

// The tree, each object before its children and the last child first (the order of the registry slots
// freed, so handles given out later do not depend on how the tree was walked).
void CollectTree(SceneObject& o, ScratchFrame<SceneObject*>& out) {
    out.Push(&o);
    const auto& kids = o.GetTransform().Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        CollectTree((*it)->GetGameObject(), out);
}
}  // namespace

void ContentHost::Register(Factory factory) {
    contentFactory = factory;
}

ContentHost::Factory ContentHost::Registered() {
    return contentFactory;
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

Engine::UserCall::UserCall() : engine(current) {
    if (engine) ++engine->userCalls;
}

Engine::UserCall::~UserCall() {
    if (engine) --engine->userCalls;
}

Engine::Engine(EngineSettings s) : settings(std::move(s)) {
    previous = current;
    current = this;
    time.startRealtime = Clock::MonotonicSeconds();
    routines = std::make_unique<RoutineScheduler>(*this);
    if (ContentHost::Factory make = ContentHost::Registered()) content = make(*this, settings.assetsRoot);
    active = &CreateScene("Untitled");
    persistent = &CreateScene("DontDestroyOnLoad");
    if (settings.createModules)
        for (auto& factory : ModuleRegistry::All())
            AddModule(factory());
}

Engine::~Engine() {
    // Scenes first (their components may still talk to modules and assets), then the rest.
    inStep = false;
    for (auto it = loadedScenes.rbegin(); it != loadedScenes.rend(); ++it)
        for (SceneObject* root : (*it)->RootObjects())
            DestroyNow(root);
    FreeReleased();
    loadedScenes.clear();
    routines.reset();
    modules.clear();
    content.reset();
    current = previous;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no Engine is running");
    return *current;
}

Engine* Engine::TryCurrent() {
    return current;
}

ContentHost& Engine::Content() const {
    if (!content) throw std::logic_error("no content layer is linked: scenes and assets are unavailable");
    return *content;
}

void Engine::AddModule(std::unique_ptr<EngineModule> module) {
    if (!module) return;
    modules.push_back(std::move(module));
    std::stable_sort(modules.begin(), modules.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    listenersStale = true;
}

template <class Fn>
void Engine::ForEachListener(uint8_t kind, Fn&& fn) {
    // The lists are remade only outside a fan-out, so a call that leads to another never sees one change.
    if (listenersStale && listenerDepth == 0) {
        for (int k = 0; k < 3; ++k) {
            listeners[k].clear();
            for (auto& m : modules)
                if (m->listening & (1u << k)) listeners[k].push_back(m.get());
        }
        listenersStale = false;
    }
    const std::vector<EngineModule*>& list = listeners[kind == 1 ? 0 : kind == 2 ? 1 : 2];
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(listenerDepth);
    for (size_t i = 0; i < list.size(); ++i) {
        EngineModule* m = list[i];
        if (!(m->listening & kind)) continue;
        fn(*m);
        if (!(m->listening & kind)) listenersStale = true;  // it kept the empty hook
    }
}

Scene& Engine::CreateScene(std::string name, int buildIndex, std::string path) {
    loadedScenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex, std::move(path)));
    return *loadedScenes.back();
}

void Engine::UnloadScene(Scene& scene) {
    if (&scene == persistent) return;
    for (SceneObject* root : scene.RootObjects())
        DestroyNow(root);
    auto it = std::find_if(loadedScenes.begin(), loadedScenes.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    if (it == loadedScenes.end()) return;
    std::unique_ptr<Scene> gone = std::move(*it);
    loadedScenes.erase(it);
    if (active == &scene) active = loadedScenes.empty() ? nullptr : loadedScenes.front().get();
    // Its objects are all torn down now; their memory waits like any other until no user code runs.
    std::erase_if(retiredObjects, [&gone](const SceneObject* o) { return o->scene == gone.get(); });
    if (inStep || userCalls > 0) {
        for (auto& o : gone->objects)
            if (o) releasedObjectsKept.push_back(std::move(o));
        gone->objects.clear();
    } else {
        FreeReleased();  // components removed on their own go before the scene's objects
    }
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
    scene->Add(std::move(obj));
    if (parent) raw->GetTransform().SetParent(parent, false);
    return raw;
}

void Engine::RegisterComponent(Component* c) {
    c->sequence = nextSequence++;
    Entry e{c, c->GetHandle(), c->GetType().ExecutionOrder(), c->frameCalls, c->sequence};
    all.push_back(e);
    if (c->frameCalls) fresh.push_back(e);
}

void Engine::OnComponentEnabledChanged(Component& c, bool enabled) {
    if (enabled && !c.started && !c.queuedForStart) {
        c.queuedForStart = true;
        pendingStart.push_back(
            Entry{&c, c.GetHandle(), c.GetType().ExecutionOrder(), c.frameCalls, c.sequence});
    }
    ForEachListener(EngineModule::LISTENS_COMPONENT_ENABLED,
                    [&](EngineModule& m) { m.OnComponentEnabled(c, enabled); });
}

void Engine::MergeNewEntries() {
    if (deadInAll > 64 && deadInAll * 2 > all.size()) {
        std::erase_if(all, [](const Entry& e) { return !Object::IsAlive(e.handle); });
        deadInAll = 0;
    }
    if (fresh.empty()) return;
    // Registrations come in creation order; only an execution order can put one before older entries.
    if (!std::is_sorted(fresh.begin(), fresh.end(), Before))
        std::stable_sort(fresh.begin(), fresh.end(), Before);
    const size_t oldUpdate = updateOrder.size();
    const size_t oldLate = lateUpdateOrder.size();
    const auto grow = [this](std::vector<Entry>& order) {
        if (order.capacity() < order.size() + fresh.size())
            order.reserve(std::max(order.size() + fresh.size(), order.capacity() * 2));
    };
    grow(updateOrder);
    grow(lateUpdateOrder);
    for (const Entry& e : fresh) {
        if (!Object::IsAlive(e.handle)) continue;
        if (e.frameCalls & FRAME_UPDATE) updateOrder.push_back(e);
        if (e.frameCalls & FRAME_LATE_UPDATE) lateUpdateOrder.push_back(e);
    }
    const auto merge = [](std::vector<Entry>& order, size_t oldSize) {
        auto middle = order.begin() + std::ptrdiff_t(oldSize);
        if (middle != order.begin() && middle != order.end() && Before(*middle, *(middle - 1)))
            std::inplace_merge(order.begin(), middle, order.end(), Before);
    };
    merge(updateOrder, oldUpdate);
    merge(lateUpdateOrder, oldLate);
    fresh.clear();
}

void Engine::RunStarts() {
    // Starts may enable further components; those start in this same phase, as they would before their
    // first Update.
    while (!pendingStart.empty()) {
        std::vector<Entry>& batch = startBatch;
        batch.swap(pendingStart);
        if (!std::is_sorted(batch.begin(), batch.end(), Before))
            std::stable_sort(batch.begin(), batch.end(), Before);
        const size_t count = batch.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + PREFETCH_AHEAD < count) PrefetchComponent(batch[i + PREFETCH_AHEAD].component);
            const Entry& e = batch[i];
            if (!Object::IsAlive(e.handle)) continue;
            Component* c = e.component;
            c->queuedForStart = false;
            if (c->started) continue;
            if (!c->IsActiveAndEnabled()) continue;  // queued again when it is next enabled
            c->started = true;
            c->Start();
        }
        batch.clear();
    }
}

void Engine::RunUpdates(bool late) {
    MergeNewEntries();
    // The lists change only here, so components added during the pass (only in `fresh` yet) get their
    // first Update next frame, after their Start; those destroyed during it are skipped by their handles.
    std::vector<Entry>& order = late ? lateUpdateOrder : updateOrder;
    size_t kept = 0;
    const size_t count = order.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + PREFETCH_AHEAD < count) PrefetchComponent(order[i + PREFETCH_AHEAD].component);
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
    if (content) content->ProcessPending();
    ProcessDestroyQueue();
    for (auto& m : modules)
        m->OnRender(*this);
    inStep = false;
    FreeIfSafe();
}

template <class Fn>
void Engine::ForEachActive(Fn&& fn) {
    std::vector<Entry> snapshot = all;
    UserCall guard;
    for (const Entry& e : snapshot)
        if (Object::IsAlive(e.handle) && e.component->IsActiveAndEnabled()) fn(*e.component);
}

void Engine::SetPaused(bool p) {
    paused = p;
    ForEachActive([p](Component& c) { c.OnApplicationPause(p); });
    FreeIfSafe();
}

void Engine::SetFocused(bool focused) {
    ForEachActive([focused](Component& c) { c.OnApplicationFocus(focused); });
    FreeIfSafe();
}

void Engine::Quit() {
    ForEachActive([](Component& c) { c.OnApplicationQuit(); });
    FreeIfSafe();
}

void Engine::Destroy(Object* obj, float delay) {
    if (!obj || obj->IsDestroying()) return;
    if (obj->IsPermanent()) {
        Log::Write(LogType::Error, "Destroying data assets is not permitted: they live for the whole run");
        return;
    }
    if (delay > 0) {
        destroyQueue.push_back(PendingDestroy{obj->GetHandle(), time.elapsed + delay});
        return;
    }
    // The object is marked now and goes at the end of the frame; its components stop taking part at once.
    destroyQueue.push_back(PendingDestroy{obj->GetHandle(), -1});
    obj->state = LifeState::Disabling;
    if (auto* so = AsSceneObject(obj)) {
        so->InvalidateActive();
        for (const SavedComponent& s : SavedComponents(*so))
            if (s.Alive() && s.component->enableCalled) s.component->DoDisable();
    } else if (auto* c = AsComponent(obj)) {
        if (c->enableCalled) c->DoDisable();
    }
}

void Engine::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (obj->IsPermanent()) {
        Log::Write(LogType::Error, "Destroying data assets is not permitted: they live for the whole run");
        return;
    }
    DestroyNow(obj);
    FreeIfSafe();
}

void Engine::ProcessDestroyQueue() {
    if (destroyQueue.empty()) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : destroyQueue)
        (p.at < 0 || p.at <= time.elapsed ? due : later).push_back(p);
    destroyQueue.swap(later);
    for (size_t i = 0; i < due.size(); ++i) {
        if (i + PREFETCH_AHEAD < due.size())
            __builtin_prefetch(Object::Resolve(due[i + PREFETCH_AHEAD].handle));
        if (Object* obj = Object::Resolve(due[i].handle)) DestroyNow(obj);
    }
    // Nothing of user code is on the stack here.
    FreeReleased();
}

void Engine::FinishComponent(Component& c) {
    // Calls below may destroy anything, this component included; its memory is kept until a safe point,
    // so reading its fields stays valid and its handle tells whether it was released meanwhile.
    if (c.state >= LifeState::Destroying) return;
    c.state = LifeState::Destroying;
    routines->StopAll(c);
    if (c.enableCalled) c.DoDisable();
    ForEachListener(EngineModule::LISTENS_COMPONENT_DESTROYED,
                    [&](EngineModule& m) { m.OnComponentDestroyed(c); });
    if (c.awoken) {
        UserCall guard;
        c.OnDestroy();
    }
    c.state = LifeState::Destroyed;
}

void Engine::TearDownTree(SceneObject& obj) {
    // Marked first: a destroy of this object from inside its own teardown does nothing. One marked by
    // Destroy already dropped the values that depend on it being alive.
    const bool marked = obj.state != LifeState::Alive;
    obj.state = LifeState::Destroying;
    if (!marked) obj.InvalidateActive();
    for (const SavedChild& k : SavedChildren(obj))
        if (k.Alive() && k.object->state < LifeState::Destroying) TearDownTree(*k.object);
    ForEachListener(EngineModule::LISTENS_OBJECT_DESTROYED,
                    [&](EngineModule& m) { m.OnObjectDestroyed(obj); });
    {
        const SavedComponents saved(obj);
        for (const SavedComponent& s : saved) {
            if (!s.Alive() || s.component->state >= LifeState::Destroying || !s.component->enableCalled)
                continue;
            s.component->state = LifeState::Disabling;
            s.component->DoDisable();
        }
        for (const SavedComponent& s : saved)
            if (s.Alive() && s.component->state < LifeState::Destroying) FinishComponent(*s.component);
    }
    // Components added to the dying object from inside these calls are torn down too (they never woke).
    const auto unfinished = [&obj] {
        for (const auto& c : obj.components)
            if (c->state < LifeState::Destroying) return true;
        return false;
    };
    while (unfinished()) {
        for (const SavedComponent& s : SavedComponents(obj))
            if (s.Alive() && s.component->state < LifeState::Destroying) FinishComponent(*s.component);
    }
}

void Engine::ReleaseComponent(Component& c) {
    ++deadInAll;
    c.Retire();
}

void Engine::ReleaseTree(SceneObject& root) {
    ScratchFrame<SceneObject*> doomed;
    CollectTree(root, doomed);
    root.GetTransform().DetachFromParent();
    for (SceneObject* o : doomed) {
        for (Transform* t : o->GetTransform().children)
            t->parent = nullptr;
        o->GetTransform().children.clear();
        o->state = LifeState::Destroyed;
        o->DropActiveCache();
        for (auto& c : o->components)
            if (!c->retired) ReleaseComponent(*c);
        o->Retire();
        ++o->scene->deadObjects;
        retiredObjects.push_back(o);
    }
}

void Engine::DestroyNow(Object* obj) {
    if (!obj || obj->state >= LifeState::Destroying) return;  // already in teardown
    if (auto* so = AsSceneObject(obj)) {
        Handle h = so->GetHandle();
        TearDownTree(*so);
        if (Object::IsAlive(h)) ReleaseTree(*so);  // unless an ancestor's teardown released it meanwhile
    } else if (auto* c = AsComponent(obj)) {
        Handle h = c->GetHandle();
        c->state = LifeState::Disabling;
        FinishComponent(*c);
        if (!Object::IsAlive(h)) return;
        SceneObject* owner = c->owner;
        auto& list = owner->components;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                released.push_back(std::move(*it));
                list.erase(it);
                break;
            }
        owner->ComponentsChanged();
        ReleaseComponent(*c);
    }
}

void Engine::FreeIfSafe() {
    if (!inStep && userCalls == 0) FreeReleased();
}

void Engine::FreeReleased() {
    if (userCalls > 0) return;
    // Components removed on their own go before any object they belonged to.
    released.clear();
    // Objects in the order they were torn down, each taken from its place in its scene; the ones a few
    // places ahead are asked for early, since a destructor reads every line of its object.
    if (!retiredObjects.empty()) {
        std::vector<SceneObject*> doomed;
        doomed.swap(retiredObjects);
        const size_t count = doomed.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + PREFETCH_AHEAD < count) {
                const char* ahead = reinterpret_cast<const char*>(doomed[i + PREFETCH_AHEAD]);
                for (size_t line = 0; line < sizeof(SceneObject); line += 64)
                    __builtin_prefetch(ahead + line, 1);
            }
            Scene& scene = *doomed[i]->scene;
            --scene.deadObjects;
            scene.Take(*doomed[i]).reset();
        }
        doomed.clear();
        if (retiredObjects.empty()) retiredObjects.swap(doomed);  // keeps the room
    }
    releasedObjectsKept.clear();
}

void Engine::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj || obj->IsDestroying()) return;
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
        persistent->Add(o->scene->Take(*o));
        o->scene = persistent;
    }
}

SceneObject* Engine::Find(std::string_view path) const {
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view();
    for (auto& s : loadedScenes)
        for (auto& o : s->objects) {
            if (!o || o->IsDestroying() || o->GetName() != first || !o->ActiveInHierarchy()) continue;
            if (rest.empty()) return o.get();
            if (Transform* t = o->GetTransform().Find(rest))
                if (t->GetGameObject().ActiveInHierarchy()) return &t->GetGameObject();
        }
    return nullptr;
}

}  // namespace engine
