/*
 * Keeps one map from name to type record, filled by the static registrars and read by name or as a
 * sorted list.
 */
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// Built on first use, so registrars in different source files may run in whatever order static
// initialisation takes.
std::unordered_map<std::string, const TypeInfo*>& Types() {
    static std::unordered_map<std::string, const TypeInfo*> types;
    return types;
}

}  // namespace

void TypeRegistry::Register(const TypeInfo& type) {
    auto [it, inserted] = Types().emplace(type.Name(), &type);
    // Registering the same record again does nothing.
    if (!inserted && it->second != &type)
        throw std::logic_error("two types registered under the name '" + type.Name() + "'");
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(std::string(name));
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, type] : Types())
        out.push_back(type);
    // The map has no fixed order; sorting by name makes the result repeatable.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->Name() < b->Name(); });
    return out;
}

}  // namespace engine
