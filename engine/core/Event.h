#pragma once
// Observer lists with typed arguments.
//
//     Event<int> onWaveChanged;
//     auto id = onWaveChanged.Add(this, [this](int wave) { ShowWave(wave); });  // skipped once `this` is
//     gone onWaveChanged.Raise(3); onWaveChanged.Remove(id);
//
// The list is copy-on-write: adding or removing replaces it atomically, so listeners may add and remove
// listeners (themselves included) during a raise, and other threads may add or remove at any time. A raise
// calls the listeners that were registered when it began. Raising is for the main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& o) : listeners(o.Snapshot()) {}
    Event& operator=(const Event& o) {
        if (this != &o) Store(o.Snapshot());
        return *this;
    }

    ListenerId Add(Callback fn) { return Insert(std::move(fn), Handle{}); }
    // The listener is skipped (and dropped) once `owner` is destroyed.
    ListenerId Add(const Object* owner, Callback fn) {
        return Insert(std::move(fn), owner ? owner->GetHandle() : Handle{});
    }
    bool Remove(ListenerId id) {
        std::lock_guard lock(mutex);
        if (!listeners) return false;
        auto next = std::make_shared<List>(*listeners);
        auto before = next->size();
        std::erase_if(*next, [id](const Listener& l) { return l.id == id; });
        bool removed = next->size() != before;
        listeners = std::move(next);
        return removed;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        listeners.reset();
    }
    size_t Count() const {
        auto list = Snapshot();
        return list ? list->size() : 0;
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) const {
        auto list = Snapshot();
        if (!list) return;
        bool stale = false;
        for (const Listener& l : *list) {
            if (l.bound && !Object::IsAlive(l.owner)) {
                stale = true;
                continue;
            }
            l.fn(args...);
        }
        if (stale) const_cast<Event*>(this)->DropStale();
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Listener {
        ListenerId id;
        Callback fn;
        Handle owner;
        bool bound;
    };
    using List = std::vector<Listener>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex);
        return listeners;
    }
    void Store(std::shared_ptr<const List> l) {
        std::lock_guard lock(mutex);
        listeners = std::move(l);
    }
    ListenerId Insert(Callback fn, Handle owner) {
        static std::atomic<ListenerId> nextId{1};
        ListenerId id = nextId++;
        std::lock_guard lock(mutex);
        auto next = listeners ? std::make_shared<List>(*listeners) : std::make_shared<List>();
        next->push_back(Listener{id, std::move(fn), owner, !owner.IsNull()});
        listeners = std::move(next);
        return id;
    }
    void DropStale() {
        std::lock_guard lock(mutex);
        if (!listeners) return;
        auto next = std::make_shared<List>(*listeners);
        std::erase_if(*next, [](const Listener& l) { return l.bound && !Object::IsAlive(l.owner); });
        listeners = std::move(next);
    }

    mutable std::mutex mutex;
    std::shared_ptr<const List> listeners;
};

}  // namespace engine
