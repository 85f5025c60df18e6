#include "src/analytics/EventData.h"

EventData& EventData::Add(std::string name, EventValue value) {
    for (auto& [key, v] : entries) {
        if (key == name) {
            v = std::move(value);
            return *this;
        }
    }
    entries.emplace_back(std::move(name), std::move(value));
    return *this;
}

const EventValue* EventData::Find(const std::string& name) const {
    for (const auto& [key, v] : entries)
        if (key == name) return &v;
    return nullptr;
}

nlohmann::ordered_json EventData::ToJson(const EventValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

nlohmann::ordered_json EventData::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, v] : entries)
        out[key] = ToJson(v);
    return out;
}
