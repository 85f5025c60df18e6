/*
 * Keeps event parameters as a list of name and value pairs and turns them into a JSON object in
 * the same order. Names stay unique because Add searches the list before appending.
 */
#include "src/analytics/EventData.h"

#include <charconv>
#include <cstdlib>

#include "engine/platform/CharConv.h"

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
    // Widening 0.1f straight to double would print as 0.10000000149011612; going through the text
    // "0.1" gives the double nearest to 0.1.
    if (const float* f = std::get_if<float>(&value)) {
        // A float goes out as its shortest decimal form (61.5, not 61.500000953674316...).
        char text[32];
        const auto end = engine::ToChars(text, text + sizeof text, *f).ptr;
        return nlohmann::ordered_json(std::strtod(std::string(text, end).c_str(), nullptr));
    }
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

nlohmann::ordered_json EventData::ToJson() const {
    // Starting from an explicit object makes an empty parameter list come out as {} instead of
    // null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, v] : entries)
        out[key] = ToJson(v);
    return out;
}
