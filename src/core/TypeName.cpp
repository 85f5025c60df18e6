/*
 * Shortens a runtime type name for messages: the ABI demangler expands it, then the leading
 * qualifiers are cut off. If demangling fails, the raw name is returned.
 */
#include "src/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

// "(anonymous namespace)::Outer::Name<ns::Arg>" -> "Name<ns::Arg>": qualifiers inside template
// arguments stay.
std::string WithoutQualifiers(std::string_view name) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        // In "a::B<c::D>" the first "::" moves start to 3; the second is at depth 1 and is passed
        // over.
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return std::string(name.substr(start));
}

}  // namespace

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? WithoutQualifiers(demangled.get()) : std::string(type.name());
}
