#pragma once
// Pools of copies of one object template. A copy is handed out (`Activate`), returned (`Deactivate`) and
// reused first in, first out; it is never destroyed on return, so once enough copies exist a spawn
// allocates nothing. A copy sits in at most one of the two lists: returning a copy that is not handed out
// does not queue it again.
//
// With `preWarm` set, each initialisation makes copies up front until that many exist (handed out or
// waiting), hidden in the queue, so the first spawns of a match (a chain reaction's shower of pieces)
// create nothing. A copy made on demand is hidden the same way until the caller shows it. Pools the game
// controller does not initialise by name (the level's asteroid pools, the coins) join its restarts from
// their Awake (JoinMatchRestart).
//
// `TemplatePool<T>` is the generic pool over a component type T; its non-template base is the engine's
// type record for every pool (concrete pools write ENGINE_TYPE(MyPool, TemplatePool<MyItem>)).
#include <cstdint>
#include <deque>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/game/frame/GameBehaviour.h"

class TemplatePoolBase : public GameBehaviour {
    ENGINE_TYPE(TemplatePoolBase, GameBehaviour)
public:
    virtual int ActiveCount() const = 0;
    virtual int InactiveCount() const = 0;

protected:
    // Where new copies are created; none means the scene root.
    engine::Ref<engine::SceneObject> spawnNode;
    engine::Transform* SpawnNode() const;
    void SetSpawnNode(engine::SceneObject* node) { spawnNode = node; }
    // Later copies go to the scene root.
    void ReleaseSpawnNodeInBuild() { spawnNode.Reset(); }

    // The object capacity reserved for the spawn node's hierarchy: at least the objects it holds. Writing
    // adds to it (it does not replace it); without a spawn node writing does nothing.
    int ExpectedAmount() const;
    void SetExpectedAmount(int amount);

    // A copy of `source` under the spawn node, named exactly like the template; nullptr (logged) when the
    // template is unset or cannot be built.
    engine::SceneObject* InstantiateCopy(const engine::TemplateAccess& source);

    // Destroyed at the end of the frame.
    static void DestroyCopy(engine::SceneObject& copy);
    // Destroyed at once: a copy that must not be seen at all.
    static void DiscardCopy(engine::SceneObject& copy);
    // Logs a configuration problem of this pool.
    void LogPoolError(const std::string& message) const;
    // Initialised with every restart of the scene's match, like the components its game controller names;
    // at once when the match has already begun. Nothing outside a match.
    void JoinMatchRestart();

private:
    engine::Handle reservedRoot;
    int reservedCapacity = 0;
};

template <class T>
class TemplatePool : public TemplatePoolBase {
public:
    // The object template new copies are made from (content key "template").
    engine::TemplateRef<T> itemTemplate;
    // The copies the pool should hold when a match starts (content key "preWarm"); 0 makes them on demand.
    int preWarm = 0;

    void Reflect(engine::Reflector& r) override {
        TemplatePoolBase::Reflect(r);
        r.Field("template", itemTemplate);
        r.Field("preWarm", preWarm);
    }

    // Every restart: all handed-out copies go back, hidden; new copies are made under the pool.
    void OnInitialize() override {
        ClearActive();
        SetSpawnNode(&GetGameObject());
        PreWarm(preWarm);
    }

    // Makes hidden, waiting copies until the pool holds `total` (handed out and waiting); stops at the
    // first copy that cannot be made.
    void PreWarm(int total) {
        std::erase_if(inactive, [](const engine::Ref<T>& r) { return !r; });
        while (ActiveCount() + InactiveCount() < total) {
            T* item = InstantiateTemplate();
            if (!item) return;
            item->GetGameObject().SetActive(false);
            inactive.emplace_back(item);
        }
    }

    int ActiveCount() const override { return int(active.size() - returnedHoles); }
    int InactiveCount() const override { return int(inactive.size()); }

    // One counter per element type, shared by all its pools: 0, 1, 2, ... wrapping to 0 instead of
    // reaching the largest 32-bit value.
    static int32_t IDCount() {
        ++idCount;
        if (idCount == std::numeric_limits<int32_t>::max()) idCount = 0;
        return idCount;
    }

    // The oldest waiting copy, or a new one; recorded as handed out. It is not shown: the caller places it
    // and activates its object. nullptr when no copy can be made.
    T* Activate() {
        T* item = nullptr;
        while (!item && !inactive.empty()) {
            item = inactive.front().Get();  // a copy destroyed behind the pool's back is skipped
            inactive.pop_front();
        }
        if (!item) {
            // Hidden like a pre-warmed copy, so it joins the world where the caller places it rather than
            // at the spawn node, where every copy made this frame would pile up.
            item = InstantiateTemplate();
            if (item) item->GetGameObject().SetActive(false);
        }
        if (item) {
            // Here rather than on a return, so a walk over the handed-out copies that returns one goes on.
            if (returnedHoles > 32 && returnedHoles * 2 > active.size()) CloseHoles();
            activeAt[item] = active.size();
            active.emplace_back(item);
            returned.push_back(false);
        }
        return item;
    }

    // Hides the item when asked, then queues it only if it was handed out.
    virtual void Deactivate(T* item, bool hide) {
        if (!item) return;
        if (hide) item->GetGameObject().SetActive(false);
        const auto at = activeAt.find(item);
        if (at == activeAt.end()) return;
        const size_t i = at->second;
        activeAt.erase(at);
        if (active[i].Get() != item) return;  // the address of a copy destroyed behind the pool's back
        active[i].Reset();
        returned[i] = true;
        ++returnedHoles;
        inactive.emplace_back(item);
    }

    // Every handed-out copy, in hand-out order, is hidden and queued.
    void ClearActive() {
        std::vector<engine::Ref<T>> handedOut;
        handedOut.swap(active);
        returned.clear();
        returnedHoles = 0;
        activeAt.clear();
        for (engine::Ref<T>& ref : handedOut) {
            if (T* item = ref.Get()) {
                item->GetGameObject().SetActive(false);
                inactive.emplace_back(item);
            }
        }
    }

    // Frees every waiting copy; handed-out copies are untouched.
    void DestroyInactive() {
        while (!inactive.empty()) {
            if (T* item = inactive.front().Get()) DestroyCopy(item->GetGameObject());
            inactive.pop_front();
        }
    }

protected:
    virtual T* InstantiateTemplate() {
        engine::SceneObject* copy = InstantiateCopy(itemTemplate);
        if (!copy) return nullptr;
        T* item = copy->GetComponent<T>();
        if (!item) {
            LogPoolError("the template '" + copy->GetName() + "' has no component of the pooled type");
            DiscardCopy(*copy);
        }
        return item;
    }

    // The handed-out entries in hand-out order (a copy destroyed behind the pool's back reads as empty).
    std::vector<engine::Ref<T>> HandedOut() const {
        std::vector<engine::Ref<T>> out;
        for (size_t i = 0; i < active.size(); ++i)
            if (!returned[i]) out.push_back(active[i]);
        return out;
    }

    // Each element type has its own counter; starts at -1 so the first id is 0.
    static inline int32_t idCount = -1;

    // Handed-out copies in hand-out order. A returned copy leaves an empty entry (marked in `returned`)
    // until enough gather to close them up, so a return finds its entry by `activeAt` and moves nothing.
    std::vector<engine::Ref<T>> active;
    std::deque<engine::Ref<T>> inactive;

private:
    void CloseHoles() {
        size_t kept = 0;
        activeAt.clear();
        for (size_t i = 0; i < active.size(); ++i) {
            if (returned[i]) continue;
            if (T* item = active[i].Get()) activeAt[item] = kept;
            active[kept] = active[i];
            returned[kept++] = false;
        }
        active.resize(kept);
        returned.resize(kept);
        returnedHoles = 0;
    }

    std::vector<bool> returned;
    size_t returnedHoles = 0;
    std::unordered_map<const T*, size_t> activeAt;
};
