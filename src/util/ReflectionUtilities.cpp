/*
 * Answers type queries from the engine's type registry or from modules the caller passes, and
 * keeps a process-wide registry of interfaces, modules and debug options filled by the Register
 * functions. Code that touches that registry holds its mutex, and lookups return copies, so
 * callers keep no reference into it. Saving and restoring copy its contents as a whole.
 */
#include "src/util/ReflectionUtilities.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<std::type_index, const engine::TypeInfo*>> interfaces;
    std::vector<TypeModule> modules;
    std::map<std::string, std::function<void()>, std::less<>> debugOptions;
};

// Built on first use, so static initializers elsewhere can register in whatever order they run.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

ReflectionUtilities::TypeList ReflectionUtilities::GetAllSubclasses(const engine::TypeInfo& baseType) {
    TypeList out;
    for (const engine::TypeInfo* t : engine::TypeRegistry::All())
        if (t != &baseType && t->IsA(baseType)) out.push_back(t);
    return out;
}

// Null entries are skipped; a type listed in two modules is returned twice.
ReflectionUtilities::TypeList ReflectionUtilities::GetAllSubclasses(const std::vector<TypeModule>& modules,
                                                                    const engine::TypeInfo& baseType) {
    TypeList out;
    for (const TypeModule& m : modules)
        for (const engine::TypeInfo* t : m.types)
            if (t && t != &baseType && t->IsA(baseType)) out.push_back(t);
    return out;
}

ReflectionUtilities::TypeList ReflectionUtilities::GetTypesWithInterface(
    const engine::TypeInfo& aInterfaceType) {
    TypeList out;
    for (const engine::TypeInfo* t : engine::TypeRegistry::All())
        if (t->IsA(aInterfaceType)) out.push_back(t);
    return out;
}

// Works in two steps: collect the types registered for the interface, then take the engine types
// that derive from one of them. If B is registered and C derives from B, C is found without
// registering itself.
ReflectionUtilities::TypeList ReflectionUtilities::GetTypesWithInterface(std::type_index aInterfaceType) {
    TypeList implementers;
    {
        // The lock covers only this collection; the type walk below runs without it.
        Registry& r = GetRegistry();
        std::lock_guard lock(r.mutex);
        for (auto& [iface, type] : r.interfaces)
            if (iface == aInterfaceType) implementers.push_back(type);
    }
    TypeList out;
    for (const engine::TypeInfo* t : engine::TypeRegistry::All())
        for (const engine::TypeInfo* implementer : implementers)
            if (t->IsA(*implementer)) {
                out.push_back(t);
                // Without this, a type matching two implementers would be listed twice.
                break;
            }
    return out;
}

void ReflectionUtilities::RegisterInterface(std::type_index aInterfaceType, const engine::TypeInfo& type) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    // Only the address is kept, so the type must outlive the registry entry.
    r.interfaces.emplace_back(aInterfaceType, &type);
}

void ReflectionUtilities::RegisterModule(TypeModule module) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    r.modules.push_back(std::move(module));
}

std::vector<TypeModule> ReflectionUtilities::GetAssembliesByName(std::string_view name) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<TypeModule> out;
    // A case-sensitive substring match; an empty name selects every module.
    for (const TypeModule& m : r.modules)
        if (m.name.find(name) != std::string::npos) out.push_back(m);
    return out;
}

// Returns a copy, so the caller runs it after the lock is released and it may itself register
// things. An unknown name gives an empty function, to be tested before calling.
std::function<void()> ReflectionUtilities::GetStaticMethodFromDebugOptions(std::string_view methodName) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.debugOptions.find(methodName);
    return it == r.debugOptions.end() ? std::function<void()>() : it->second;
}

void ReflectionUtilities::RegisterDebugOption(std::string methodName, std::function<void()> method) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    // A repeated name replaces the earlier method.
    r.debugOptions[std::move(methodName)] = std::move(method);
}

// Mirrors the data of Registry without the mutex, which cannot be copied.
struct ReflectionUtilities::Registrations {
    std::vector<std::pair<std::type_index, const engine::TypeInfo*>> interfaces;
    std::vector<TypeModule> modules;
    std::map<std::string, std::function<void()>, std::less<>> debugOptions;
};

std::shared_ptr<const ReflectionUtilities::Registrations> ReflectionUtilities::SaveRegistrations() {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    return std::make_shared<const Registrations>(Registrations{r.interfaces, r.modules, r.debugOptions});
}

// Replaces rather than merges: whatever was registered after the save is dropped. The snapshot is
// only read, so it can be restored again.
void ReflectionUtilities::RestoreRegistrations(const std::shared_ptr<const Registrations>& saved) {
    if (!saved) return;
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    r.interfaces = saved->interfaces;
    r.modules = saved->modules;
    r.debugOptions = saved->debugOptions;
}
