#pragma once
// The enabled components of one type, kept by the components themselves so that what the frame looks up
// every frame (canvases, cameras, renderers, the event system) costs no scan of every component:
//
//     void Canvas::OnEnable() { EnabledRegistry<Canvas>::Add(*this, registryOrder); }
//     void Canvas::OnDisable() { EnabledRegistry<Canvas>::Remove(*this, registryOrder); }
//     for (Canvas* c : EnabledRegistry<Canvas>::Current()) ...
//
// Members are listed per engine, in the order they first joined (about creation order: an object built
// from content wakes in creation order). A member that is destroying (Destroy asked this frame) or whose
// object is gone is skipped, so a list read at any time matches FindObjectsOfType<T>().
#include <cstdint>
#include <map>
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
        ListOf(engine)[order.serial] = Entry{&c, c.GetHandle()};
    }

    static void Remove(T& c, const RegistryOrder& order) {
        if (order.serial == 0) return;
        for (Lists& l : AllLists()) {
            const auto it = l.entries.find(order.serial);
            if (it != l.entries.end() && it->second.member == &c) l.entries.erase(it);
        }
    }

    // The current engine's live members, in order (a copy: callers may enable and disable members).
    static std::vector<T*> Current() {
        std::vector<T*> out;
        const Engine* engine = Engine::TryCurrent();
        if (!engine) return out;
        auto& list = ListOf(engine);
        for (auto it = list.begin(); it != list.end();) {
            const Entry& e = it->second;
            if (!Object::IsAlive(e.handle)) {
                it = list.erase(it);  // freed without leaving (an engine's teardown)
                continue;
            }
            if (!e.member->IsDestroying()) out.push_back(e.member);
            ++it;
        }
        return out;
    }

    // The first live member of the current engine for which pred holds, or nullptr.
    template <class Pred>
    static T* Find(Pred&& pred) {
        const Engine* engine = Engine::TryCurrent();
        if (!engine) return nullptr;
        for (const auto& [serial, e] : ListOf(engine))
            if (Object::IsAlive(e.handle) && !e.member->IsDestroying() && pred(*e.member)) return e.member;
        return nullptr;
    }

private:
    struct Entry {
        T* member;
        Handle handle;
    };
    // By first-join serial: ordered reads, and joining or leaving in O(log n).
    struct Lists {
        const Engine* engine;
        std::map<uint64_t, Entry> entries;
    };

    static std::vector<Lists>& AllLists() {
        static std::vector<Lists> lists;
        return lists;
    }
    static std::map<uint64_t, Entry>& ListOf(const Engine* engine) {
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
