#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

// Readable type names for messages: the engine's type record where there is one, else the demangled C++
// name.
std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    if constexpr (requires { T::StaticType().Name(); }) {
        return T::StaticType().Name();
    } else {
        return DemangledTypeName(typeid(T));
    }
}

// The dynamic type of an object reached through an interface.
template <class T>
std::string DynamicTypeNameOf(const T& value) {
    if (const auto* object = dynamic_cast<const engine::Object*>(&value)) return object->GetType().Name();
    return DemangledTypeName(typeid(value));
}
