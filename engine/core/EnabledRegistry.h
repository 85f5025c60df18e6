#pragma once
// The enabled components of one type, kept by the components themselves so that what the frame looks up
// every frame (canvases, cameras, renderers, the event system) costs no scan of every component:
//
//     void Canvas::OnEnable() { EnabledRegistry<Canvas>::Add(*this, registryOrder); }
//     void Canvas::OnDisable() { EnabledRegistry<Canvas>::Remove(*this); }
//     for (Canvas* c : EnabledRegistry<Canvas>::Current()) ...
//
// Members are listed per engine, in the order they first joined (about creation order: an object built
// from content wakes in creation order). A member that is destroying (Destroy asked this frame) or whose
// object is gone is skipped, so a list read at any time matches FindObjectsOfType<T>().
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

// Set on a member's first join and kept, so a member that comes back takes its old place.
struct RegistryOrder {
    uint64_t serial = 0;
};

template <class T>
class EnabledRegistry {
public:
    static void Add(T& c, RegistryOrder& order) {
        const Engine* engine = Engine::TryCurrent();
        if (!engine) return;
        if (order.serial == 0) order.serial = ++NextSerial();
        std::vector<Entry>& list = ListOf(engine);
        const auto at = std::lower_bound(list.begin(), list.end(), order.serial,
                                         [](const Entry& e, uint64_t s) { return e.serial < s; });
        if (at != list.end() && at->member == &c && at->handle == c.GetHandle()) return;
        list.insert(at, Entry{&c, c.GetHandle(), order.serial});
    }

    static void Remove(T& c) {
        for (Lists& l : AllLists())
            std::erase_if(l.entries,
                          [&](const Entry& e) { return e.member == &c || !Object::IsAlive(e.handle); });
    }

    // The current engine's live members, in order (a copy: callers may enable and disable members).
    static std::vector<T*> Current() {
        std::vector<T*> out;
        const Engine* engine = Engine::TryCurrent();
        if (!engine) return out;
        for (const Entry& e : ListOf(engine))
            if (Object::IsAlive(e.handle) && !e.member->IsDestroying()) out.push_back(e.member);
        return out;
    }

    // The first live member of the current engine for which pred holds, or nullptr.
    template <class Pred>
    static T* Find(Pred&& pred) {
        const Engine* engine = Engine::TryCurrent();
        if (!engine) return nullptr;
        for (const Entry& e : ListOf(engine))
            if (Object::IsAlive(e.handle) && !e.member->IsDestroying() && pred(*e.member)) return e.member;
        return nullptr;
    }

private:
    struct Entry {
        T* member;
        Handle handle;
        uint64_t serial;
    };
    struct Lists {
        const Engine* engine;
        std::vector<Entry> entries;
    };

    static std::vector<Lists>& AllLists() {
        static std::vector<Lists> lists;
        return lists;
    }
    static std::vector<Entry>& ListOf(const Engine* engine) {
        std::vector<Lists>& all = AllLists();
        for (Lists& l : all)
            if (l.engine == engine) return l.entries;
        // An engine at a reused address finds its predecessor's list, whose members are all gone by then.
        all.push_back(Lists{engine, {}});
        return all.back().entries;
    }
    static uint64_t& NextSerial() {
        static uint64_t serial = 0;
        return serial;
    }
};

}  // namespace engine
