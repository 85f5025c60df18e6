#pragma once
// An event that designers wire in content: a list of calls (target object, component type, method, and an
// optional constant argument), checked when the content loads, plus listeners added in code.
//
//     SceneEvent<> onClick;                  // content: "onClick": [ { "target": "MainMenu",
//                                            //   "component": "MainMenuUI", "call": "Play" } ]
//     onClick.Invoke();
//
// A wired method takes no argument, or one bool, int, float or string: either the call's constant
// argument, or (when the call has none) the event's own first argument.
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace engine {

struct WiredCall {
    Ref<Object> target;  // the component
    std::string componentType;
    std::string method;
    MethodArg argument;  // monostate: none given
    MethodInfo resolved;
};

class SceneEventBase {
public:
    virtual ~SceneEventBase() = default;
    std::vector<WiredCall>& Calls() { return calls; }
    const std::vector<WiredCall>& Calls() const { return calls; }

protected:
    // A wired call runs designer content on player input (a button, a toggle): one that fails is logged
    // with what it called and the others still run, rather than the error ending the game.
    void InvokeWired(const MethodArg& eventArg) const {
        if (calls.empty()) return;
        // The calls as they stand now all run, even if one of them rewires this event. What each needs is
        // taken first (not the names, which only a failure report reads), into a few in-place slots.
        struct Due {
            Ref<Object> target;
            std::function<void(Object&, const MethodArg&)> invoke;
            MethodArg argument;
            size_t index = 0;
        };
        constexpr size_t IN_PLACE = 4;
        Due inPlace[IN_PLACE];
        std::vector<Due> more;
        const size_t n = calls.size();
        if (n > IN_PLACE) more.resize(n);
        Due* due = n > IN_PLACE ? more.data() : inPlace;
        for (size_t i = 0; i < n; ++i) {
            const WiredCall& c = calls[i];
            due[i] = Due{c.target, c.resolved.invoke, c.argument.index() != 0 ? c.argument : eventArg, i};
        }
        for (size_t i = 0; i < n; ++i) {
            Object* t = due[i].target.Get();
            if (!t || t->IsDestroying() || !due[i].invoke) continue;
            try {
                due[i].invoke(*t, due[i].argument);
            } catch (const std::exception& e) {
                ReportFailure(due[i].index < calls.size() ? &calls[due[i].index] : nullptr, e);
            }
        }
    }
    std::vector<WiredCall> calls;

private:
    static void ReportFailure(const WiredCall* call, const std::exception& error);
};

template <class T>
MethodArg ToMethodArg(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        return MethodArg(v);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return MethodArg(int(v));
    else if constexpr (std::is_floating_point_v<T>)
        return MethodArg(float(v));
    else if constexpr (std::is_convertible_v<T, std::string>)
        return MethodArg(std::string(v));
    else
        return MethodArg();
}

template <class... Args>
class SceneEvent : public SceneEventBase {
public:
    Event<Args...> listeners;

    ListenerId AddListener(std::function<void(Args...)> fn) { return listeners.Add(std::move(fn)); }
    ListenerId AddListener(const Object* owner, std::function<void(Args...)> fn) {
        return listeners.Add(owner, std::move(fn));
    }
    bool RemoveListener(ListenerId id) { return listeners.Remove(id); }
    void RemoveAllListeners() { listeners.Clear(); }

    void Invoke(Args... args) const {
        listeners.Raise(args...);
        if constexpr (sizeof...(Args) == 0) {
            InvokeWired(MethodArg());
        } else {
            InvokeWired(FirstArg(args...));
        }
    }

private:
    template <class A, class... Rest>
    static MethodArg FirstArg(const A& a, const Rest&...) {
        return ToMethodArg(a);
    }
};

}  // namespace engine
