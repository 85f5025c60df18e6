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
        std::vector<WiredCall> snapshot = calls;
        for (const WiredCall& c : snapshot) {
            Object* t = c.target.Get();
            if (!t || t->IsDestroying() || !c.resolved.invoke) continue;
            try {
                c.resolved.invoke(*t, c.argument.index() != 0 ? c.argument : eventArg);
            } catch (const std::exception& e) {
                ReportFailure(c, e);
            }
        }
    }
    std::vector<WiredCall> calls;

private:
    static void ReportFailure(const WiredCall& call, const std::exception& error);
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
