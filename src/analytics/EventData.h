#pragma once
// The parameters of one analytics event: names to boxed values, kept in the order they were added.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

using EventValue = std::variant<int32_t, uint32_t, float, double, bool, std::string>;

class EventData {
public:
    using Entry = std::pair<std::string, EventValue>;

    EventData() = default;
    EventData(std::initializer_list<Entry> entries) : entries(entries) {}

    // Replaces the value of a name already present, keeping its place.
    EventData& Add(std::string name, EventValue value);
    const EventValue* Find(const std::string& name) const;
    const std::vector<Entry>& Entries() const { return entries; }
    bool Empty() const { return entries.empty(); }

    static nlohmann::ordered_json ToJson(const EventValue& value);
    nlohmann::ordered_json ToJson() const;

private:
    std::vector<Entry> entries;
};
