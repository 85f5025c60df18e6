#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/TypeInfo.h"

// Readable type names for messages: the engine's type record where the type has one of its own, else the
// demangled C++ name without its namespaces.
std::string DemangledTypeName(const std::type_info& type);

// True when T declares its own type record. A type derived from an engine type without one inherits its
// base's record, which would name the base instead (`&T::GetType` then belongs to the base).
template <class T>
constexpr bool HasOwnTypeRecord() {
    if constexpr (requires { T::StaticType().Name(); }) {
        return std::is_same_v<decltype(&T::GetType), const engine::TypeInfo& (T::*)() const>;
    } else {
        return false;
    }
}

template <class T>
std::string TypeNameOf() {
    if constexpr (HasOwnTypeRecord<T>()) {
        return T::StaticType().Name();
    } else {
        return DemangledTypeName(typeid(T));
    }
}

// The dynamic type of an object reached through an interface or a base (its most derived type, also when
// that type has no type record of its own).
template <class T>
std::string DynamicTypeNameOf(const T& value) {
    return DemangledTypeName(typeid(value));
}
