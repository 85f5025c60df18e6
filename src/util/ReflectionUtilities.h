#pragma once
// Type queries over an explicit registry, since C++ has no run-time reflection:
// - the registered types are engine::TypeRegistry's (every component and data asset type);
// - a module is a named group of them, registered with RegisterModule (the layers, a plug-in, ...);
// - a type declares the plain C++ interfaces it implements with RegisterInterface<Interface, Type>();
// - debug options are static operations registered by name with RegisterDebugOption.
// Queries compute their result afresh on every call. Registration is for start-up (static initialisers);
// queries may run from any thread afterwards.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/TypeInfo.h"

struct TypeModule {
    std::string name;
    std::vector<const engine::TypeInfo*> types;
};

class ReflectionUtilities {
public:
    using TypeList = std::vector<const engine::TypeInfo*>;

    // The registered types that are strict subclasses of baseType, in registry order.
    static TypeList GetAllSubclasses(const engine::TypeInfo& baseType);
    template <class T>
    static TypeList GetAllSubclasses() {
        return GetAllSubclasses(T::StaticType());
    }
    // The same among the types of the given modules.
    static TypeList GetAllSubclasses(const std::vector<TypeModule>& modules,
                                     const engine::TypeInfo& baseType);

    // The registered types assignable to the type: the type itself and its subclasses.
    static TypeList GetTypesWithInterface(const engine::TypeInfo& aInterfaceType);
    // The types registered as implementing the interface (and their registered subclasses).
    static TypeList GetTypesWithInterface(std::type_index aInterfaceType);
    template <class I>
    static TypeList GetTypesWithInterface() {
        if constexpr (requires { I::StaticType(); })
            return GetTypesWithInterface(I::StaticType());
        else
            return GetTypesWithInterface(std::type_index(typeid(I)));
    }
    template <class I, class T>
    static void RegisterInterface() {
        static_assert(std::is_base_of_v<I, T>, "the type does not implement the interface");
        RegisterInterface(std::type_index(typeid(I)), T::StaticType());
    }
    static void RegisterInterface(std::type_index aInterfaceType, const engine::TypeInfo& type);

    static void RegisterModule(TypeModule module);
    // Every registered module whose name contains name.
    static std::vector<TypeModule> GetAssembliesByName(std::string_view name);

    // The debug option of that name, or an empty function when there is none (the application registers
    // none).
    static std::function<void()> GetStaticMethodFromDebugOptions(std::string_view methodName);
    static void RegisterDebugOption(std::string methodName, std::function<void()> method);

    // Everything registered so far, and putting it back: a test harness undoes what a test registered.
    struct Registrations;
    static std::shared_ptr<const Registrations> SaveRegistrations();
    static void RestoreRegistrations(const std::shared_ptr<const Registrations>& saved);
};
