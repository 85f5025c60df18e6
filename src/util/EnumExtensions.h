#pragma once
// Names and flag decomposition of enumerations. C++ cannot list an enumeration's values, so an enumeration
// takes part by declaring, next to itself, the list of its names (found by argument-dependent lookup):
//
//     enum class Hazard { None = 0, Fire = 1, Ice = 2, Both = 3 };
//     constexpr auto EnumDefinitions(Hazard) {
//         return std::to_array<EnumName<Hazard>>(
//             {{Hazard::None, "None"}, {Hazard::Fire, "Fire"}, {Hazard::Ice, "Ice"}, {Hazard::Both, "Both"}});
//     }
//
// Every value is read as its 32-bit integer, and the defined values are taken in ascending order of their
// unsigned value, one entry per name (names of one value keep the order of the list).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
concept DefinedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumDefinitions(e) };
};

class EnumExtensions {
public:
    template <DefinedEnum E>
    static uint32_t Bits(E value) {
        return static_cast<uint32_t>(static_cast<int32_t>(value));
    }

    // The defined values with their names, in ascending unsigned order.
    template <DefinedEnum E>
    static std::vector<EnumName<E>> DefinedNames() {
        auto list = EnumDefinitions(E{});
        std::vector<EnumName<E>> names(list.begin(), list.end());
        std::stable_sort(names.begin(), names.end(),
                         [](const EnumName<E>& a, const EnumName<E>& b) { return Bits(a.value) < Bits(b.value); });
        return names;
    }
    template <DefinedEnum E>
    static std::vector<E> DefinedValues() {
        std::vector<E> values;
        for (const EnumName<E>& n : DefinedNames<E>())
            values.push_back(n.value);
        return values;
    }

    // The value whose name is exactly (case-sensitively) the text; defaultValue for a null or empty text or
    // one that names nothing (a number is not a name).
    template <DefinedEnum E>
    static E ToEnum(std::string_view strEnumValue, E defaultValue) {
        if (strEnumValue.empty()) return defaultValue;
        for (const EnumName<E>& n : DefinedNames<E>())
            if (n.name == strEnumValue) return n.value;
        return defaultValue;
    }
    template <DefinedEnum E>
    static E ToEnum(const char* strEnumValue, E defaultValue) {
        return strEnumValue ? ToEnum<E>(std::string_view(strEnumValue), defaultValue) : defaultValue;
    }

    // The names of the one-bit defined values that value contains, joined by ", ". Combined values never
    // appear; a value with none of the one-bit values gives an empty text.
    template <DefinedEnum E>
    static std::string FlagsToString(E value) {
        std::string out;
        uint32_t bits = Bits(value);
        for (const EnumName<E>& n : DefinedNames<E>()) {
            uint32_t f = Bits(n.value);
            if (f == 0 || (f & (f - 1)) != 0) continue;
            if ((bits & f) != f) continue;
            if (!out.empty()) out += ", ";
            out += n.name;
        }
        return out;
    }

    // Decomposes value into entries of values, taking the largest entries first (a combined entry whose
    // bits are all present is taken whole). Empty when a bit of value is covered by no entry; for 0, the
    // first entry alone when it is 0.
    template <DefinedEnum E>
    static std::vector<E> GetFlags(E value, const std::vector<E>& values) {
        uint32_t bits = Bits(value);
        std::vector<E> results;
        for (size_t i = values.size(); i-- > 0;) {
            uint32_t mask = Bits(values[i]);
            if (i == 0 && mask == 0) break;
            if ((bits & mask) == mask) {
                results.push_back(values[i]);
                bits -= mask;
            }
        }
        if (bits != 0) return {};
        if (Bits(value) != 0) {
            std::reverse(results.begin(), results.end());
            return results;
        }
        if (!values.empty() && Bits(values[0]) == 0) return {values[0]};
        return {};
    }
    template <DefinedEnum E>
    static std::vector<E> GetFlags(E value) {
        return GetFlags(value, DefinedValues<E>());
    }
    template <DefinedEnum E>
    static std::vector<E> GetIndividualFlags(E value) {
        return GetFlags(value, GetFlagValues<E>());
    }

    // The defined values that are positive powers of two, ascending (a value defined under two names comes
    // twice). Computed afresh on every call.
    template <DefinedEnum E>
    static std::vector<E> GetFlagValues() {
        std::vector<E> out;
        // 64 bits: doubling past 2^30 must not wrap, or a value above it would never be reached.
        int64_t power = 1;
        for (E value : DefinedValues<E>()) {
            int64_t v = static_cast<int32_t>(value);
            while (power < v)
                power *= 2;
            if (v == power) out.push_back(value);
        }
        return out;
    }
};
