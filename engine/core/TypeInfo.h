#pragma once
// Runtime type records for components and data assets. Each concrete type registers once, by name, with a
// factory; content files name types by that name. Registration happens from a static initialiser in the
// type's .cpp (ENGINE_REGISTER_TYPE), so adding a type never touches a central list.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

// Which per-frame calls a component type has: the engine leaves a component out of the Update or LateUpdate
// pass when its exact type keeps Component's empty one.
enum FrameCalls : uint8_t {
    FRAME_UPDATE = 1,
    FRAME_LATE_UPDATE = 2,
    FRAME_ALL = FRAME_UPDATE | FRAME_LATE_UPDATE
};

// Decided at compile time from the exact type: `&T::Update` names the nearest class in T's chain that
// declares Update, so it is Component's only when no class between overrides it. Anything unclear
// (overloads, several bases) keeps the call.
template <class T>
constexpr uint8_t FrameCallsOf() {
    uint8_t calls = FRAME_ALL;
    if constexpr (requires { &T::Update; })
        if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)()>) calls &= ~FRAME_UPDATE;
    if constexpr (requires { &T::LateUpdate; })
        if constexpr (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            calls &= ~FRAME_LATE_UPDATE;
    return calls;
}

class TypeInfo {
public:
    using Factory = std::function<std::unique_ptr<Object>()>;

    TypeInfo(std::string name, const TypeInfo* base, Factory factory, uint8_t frameCalls = FRAME_ALL)
        : name(std::move(name)), base(base), factory(std::move(factory)), frameCalls(frameCalls) {}

    const std::string& Name() const { return name; }
    const TypeInfo* Base() const { return base; }
    bool IsAbstract() const { return !factory; }
    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    std::unique_ptr<Object> Create() const { return factory ? factory() : nullptr; }

    // Components run their per-frame calls in ascending order, then in creation order. Default 0.
    int ExecutionOrder() const { return executionOrder; }
    void SetExecutionOrder(int order) { executionOrder = order; }
    // FrameCalls bits of components this record creates.
    uint8_t GetFrameCalls() const { return frameCalls; }

private:
    std::string name;
    const TypeInfo* base;
    Factory factory;
    int executionOrder = 0;
    uint8_t frameCalls = FRAME_ALL;
};

class TypeRegistry {
public:
    static void Register(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

template <class T>
TypeInfo::Factory MakeFactory() {
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
        return {};
    } else {
        return [] { return std::unique_ptr<Object>(new T()); };
    }
}

// The type record scans of many components check first: nullptr when T has none (an interface, or a class
// without its own record), and then every component is tried by dynamic_cast. The record's base chain is
// pointer steps, where a dynamic_cast compares type names, so scans stay cheap.
template <class T>
const TypeInfo* ScanRecordOf() {
    if constexpr (requires { T::StaticType(); })
        return &T::StaticType();
    else
        return nullptr;
}

// T has a record of its own (it declares ENGINE_TYPE), not only one inherited from a base: a component
// whose record IsA T's is then a T, and lookups need no dynamic_cast to tell.
template <class T>
concept HasOwnRecord = requires {
    typename T::RecordOwner;
}
&&std::is_same_v<typename T::RecordOwner, T>;

struct TypeRegistrar {
    TypeRegistrar(const TypeInfo& type, int executionOrder = 0) {
        const_cast<TypeInfo&>(type).SetExecutionOrder(executionOrder);
        TypeRegistry::Register(type);
    }
};

}  // namespace engine

// In the class body: declares the type record. Base is the direct base class (an engine or game type).
#define ENGINE_TYPE(Type, BaseType)                      \
public:                                                  \
    using Super = BaseType;                              \
    using RecordOwner = Type;                            \
    static const ::engine::TypeInfo& StaticType();       \
    const ::engine::TypeInfo& GetType() const override { \
        return Type::StaticType();                       \
    }                                                    \
                                                         \
private:

// In the type's .cpp: defines the type record and registers it by name.
#define ENGINE_REGISTER_TYPE(Type) ENGINE_REGISTER_TYPE_ORDER(Type, 0)
#define ENGINE_REGISTER_TYPE_ORDER(Type, order) ENGINE_REGISTER_TYPE_NAMED(Type, #Type, order)
// Registers under an explicit content name, for an engine type whose plain name a game type also uses.
#define ENGINE_REGISTER_TYPE_NAMED(Type, name, order)                                                        \
    const ::engine::TypeInfo& Type::StaticType() {                                                           \
        /* Lookups cast statically after a record match: the record's base must be a real base. */           \
        static_assert(std::is_base_of_v<Type::Super, Type>,                                                  \
                      #Type ": ENGINE_TYPE names a class it does not derive from");                          \
        static const ::engine::TypeInfo info(name, &Type::Super::StaticType(),                               \
                                             ::engine::MakeFactory<Type>(), ::engine::FrameCallsOf<Type>()); \
        return info;                                                                                         \
    }                                                                                                        \
    static const ::engine::TypeRegistrar ENGINE_REGISTRAR_NAME(__LINE__)(Type::StaticType(), order);
#define ENGINE_REGISTRAR_NAME2(line) engineTypeRegistrar_##line
#define ENGINE_REGISTRAR_NAME(line) ENGINE_REGISTRAR_NAME2(line)
