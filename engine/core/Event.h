#pragma once
// Observer lists with typed arguments.
//
//     Event<int> onWaveChanged;
//     auto id = onWaveChanged.Add(this, [this](int wave) { ShowWave(wave); });  // skipped once `this` is
//     gone onWaveChanged.Raise(3); onWaveChanged.Remove(id);
//
// Listeners may add and remove listeners (themselves included) during a raise, and other threads may add or
// remove at any time. A raise calls the listeners that were registered when it began and are still
// registered at their turn: each carries a removed flag, checked just before its call. Removal during a
// raise only sets the flag; the list drops such entries once no raise is running. Raising is for the main
// thread.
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
    Event(const Event& o) {
        std::lock_guard lock(o.mutex);
        CopyLive(o);
    }
    Event& operator=(const Event& o) {
        if (this == &o) return *this;
        std::scoped_lock lock(mutex, o.mutex);
        MarkAllRemoved();
        CopyLive(o);
        return *this;
    }

    ListenerId Add(Callback fn) { return Insert(std::move(fn), Handle{}); }
    // The listener is skipped (and dropped) once `owner` is destroyed.
    ListenerId Add(const Object* owner, Callback fn) {
        return Insert(std::move(fn), owner ? owner->GetHandle() : Handle{});
    }
    bool Remove(ListenerId id) {
        std::lock_guard lock(mutex);
        for (size_t i = 0; i < listeners.size(); ++i) {
            Listener& l = *listeners[i];
            if (l.id != id || l.removed) continue;
            l.removed = true;
            if (raising == 0)
                listeners.erase(listeners.begin() + std::ptrdiff_t(i));
            else
                removedPending = true;
            return true;
        }
        return false;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        MarkAllRemoved();
    }
    size_t Count() const {
        std::lock_guard lock(mutex);
        size_t n = 0;
        for (const auto& l : listeners)
            if (!l->removed && (!l->bound || Object::IsAlive(l->owner))) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) const {
        size_t count;
        {
            std::lock_guard lock(mutex);
            if (listeners.empty()) return;
            ++raising;
            count = listeners.size();
        }
        RaiseScope scope{*this};
        // Entries only get appended while a raise runs, so the first `count` stay in place.
        for (size_t i = 0; i < count; ++i) {
            std::shared_ptr<Listener> l;
            {
                std::lock_guard lock(mutex);
                l = listeners[i];
            }
            if (l->removed) continue;
            if (l->bound && !Object::IsAlive(l->owner)) {
                l->removed = true;
                std::lock_guard lock(mutex);
                removedPending = true;
                continue;
            }
            l->fn(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Listener {
        Listener(ListenerId id, Callback fn, Handle owner)
            : id(id), fn(std::move(fn)), owner(owner), bound(!owner.IsNull()) {}
        ListenerId id;
        Callback fn;
        Handle owner;
        bool bound;
        std::atomic<bool> removed{false};
    };

    // Ends a raise; the last one out drops the removed entries.
    struct RaiseScope {
        const Event& event;
        ~RaiseScope() {
            std::lock_guard lock(event.mutex);
            if (--event.raising > 0 || !event.removedPending) return;
            std::erase_if(event.listeners, [](const auto& l) { return bool(l->removed); });
            event.removedPending = false;
        }
    };

    // Both called with the lock held.
    void MarkAllRemoved() {
        for (auto& l : listeners)
            l->removed = true;
        if (raising == 0)
            listeners.clear();
        else
            removedPending = true;
    }
    void CopyLive(const Event& o) {
        for (const auto& l : o.listeners)
            if (!l->removed) listeners.push_back(std::make_shared<Listener>(l->id, l->fn, l->owner));
    }

    ListenerId Insert(Callback fn, Handle owner) {
        static std::atomic<ListenerId> nextId{1};
        ListenerId id = nextId++;
        auto l = std::make_shared<Listener>(id, std::move(fn), owner);
        std::lock_guard lock(mutex);
        listeners.push_back(std::move(l));
        return id;
    }

    mutable std::mutex mutex;
    mutable std::vector<std::shared_ptr<Listener>> listeners;
    mutable int raising = 0;
    mutable bool removedPending = false;
};

}  // namespace engine
