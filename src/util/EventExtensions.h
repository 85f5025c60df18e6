#pragma once
// Registers a listener exactly once: the listener's previous registration (kept by the caller as its id)
// is removed before it is added again.
#include <functional>
#include <type_traits>

#include "engine/core/Event.h"
#include "engine/core/SceneEvent.h"

class EventExtensions {
public:
    template <class... Args>
    static engine::ListenerId AddLazyListener(engine::Event<Args...>& event, engine::ListenerId& id,
                                              std::type_identity_t<std::function<void(Args...)>> listener) {
        if (id != 0) event.Remove(id);
        id = event.Add(std::move(listener));
        return id;
    }
    template <class... Args>
    static engine::ListenerId AddLazyListener(engine::SceneEvent<Args...>& event, engine::ListenerId& id,
                                              std::type_identity_t<std::function<void(Args...)>> listener) {
        return AddLazyListener(event.listeners, id, std::move(listener));
    }
};
