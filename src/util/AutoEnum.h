#pragma once
// A designer list of named identifiers (the camera-shake presets name theirs with one), rebuilt from a list
// of names so that each name's ID is its index there.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

struct EnumEntry {
    bool inUse = true;
    std::string name;
    int32_t ID = std::numeric_limits<int32_t>::min();

    void Reflect(engine::Reflector& r) {
        r.Field("inUse", inUse);
        r.Field("name", name);
        r.Field("ID", ID);
    }
};

struct AutoEnum {
    std::vector<EnumEntry> entries;

    // Throw std::out_of_range for an index outside the list.
    EnumEntry& operator[](int32_t index) { return entries.at(static_cast<size_t>(index)); }
    const EnumEntry& operator[](int32_t index) const { return entries.at(static_cast<size_t>(index)); }
    int32_t Count() const { return static_cast<int32_t>(entries.size()); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    void Add(EnumEntry enumEntry) { entries.push_back(std::move(enumEntry)); }

    // Drops the entries whose name is not in rebuild; then, for each index i of rebuild, the entry named
    // rebuild[i] gets ID i, or a new entry (in use, ID i) is appended. Survivors keep their order and flags.
    void RebuildFrom(const std::vector<std::string>& rebuild);

    void Reflect(engine::Reflector& r) { r.Field("entries", entries); }
};
