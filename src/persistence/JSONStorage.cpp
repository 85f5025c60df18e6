/*
 * Converts between save envelopes and two JSON layouts: one holds each envelope as a text inside
 * the outer object, the other as a nested object. All parsing goes through ParseStrict, and both
 * layouts share WrapperToJson and WrapperFromJson. Reading the text layout logs errors and carries
 * on, while DeserializeWrapperDictionary lets them reach the caller.
 */
#include "src/persistence/JSONStorage.h"

#include <limits>
#include <set>

#include "src/persistence/SaveLog.h"

namespace {

using Json = nlohmann::ordered_json;

// Parses json, refusing an object that names a member twice (the platform's reader would refuse it too,
// and silently keeping one of the two would lose data without a word).
Json ParseStrict(std::string_view json) {
    // Holds the member names met so far, one set per nesting depth. The parser reports an object's
    // start at its own depth but its keys one deeper, hence the minus one below. In
    // {"a":{"b":1},"a":2} the outer names use set 0 and b uses set 1, so the second a is found in
    // set 0 and refused.
    std::vector<std::set<std::string>> seen;
    Json::parser_callback_t check = [&seen](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            seen.resize(static_cast<size_t>(depth) + 1);
            // Sibling objects share a depth, so names left from the previous one must not count
            // against the next.
            seen[static_cast<size_t>(depth)].clear();
        } else if (event == Json::parse_event_t::key) {
            auto& keys = seen[static_cast<size_t>(depth) - 1];
            if (!keys.insert(parsed.get<std::string>()).second) {
                throw Json::other_error::create(501, "duplicate member \"" + parsed.get<std::string>() + "\"",
                                                nullptr);
            }
        }
        // Returning true keeps the parsed value; false would discard it.
        return true;
    };
    return Json::parse(json.begin(), json.end(), check);
}

}  // namespace

bool JSONStorage::SafeJSONExecute(const std::function<void()>& action) {
    try {
        action();
        // The JSON exceptions derive from std::exception, so this handler has to come first.
        return true;
    } catch (const nlohmann::json::exception& e) {
        SaveLog::Error(LOG_CATEGORY, std::string("JSON reader exception:\n") + e.what());
    } catch (const std::exception& e) {
        SaveLog::Error(LOG_CATEGORY, std::string("Exception:\n") + e.what());
    }
    return false;
}

std::optional<JSONStorage::StringMap> JSONStorage::DeserializeStringDictionary(std::string_view json) {
    std::optional<StringMap> result;
    SafeJSONExecute([&] {
        const Json parsed = ParseStrict(json);
        if (!parsed.is_object()) {
            throw Json::type_error::create(302, "the text is not a JSON object", nullptr);
        }
        StringMap map;
        for (const auto& [key, value] : parsed.items())
            map.Set(key, value.get<std::string>());
        // Assigned only after every member was read, so one value that is not a text gives none
        // instead of a partial map.
        result = std::move(map);
    });
    return result;
}

JSONStorage::WrapperMap JSONStorage::ConvertToWrapperDictionary(const StringMap& oldStyle) {
    WrapperMap map;
    for (const auto& entry : oldStyle) {
        // Each entry has its own guard, so a bad envelope does not stop the ones after it.
        SafeJSONExecute([&] { map.Set(entry.first, WrapperFromJson(ParseStrict(entry.second))); });
    }
    return map;
}

Json JSONStorage::WrapperToJson(const SaveDataWrapper& wrapper) {
    Json j = Json::object();
    j["data"] = wrapper.data ? Json(*wrapper.data) : Json(nullptr);
    j["version"] = wrapper.version;
    return j;
}

SaveDataWrapper JSONStorage::WrapperFromJson(const Json& json) {
    if (!json.is_object()) throw Json::type_error::create(302, "an envelope must be a JSON object", nullptr);
    SaveDataWrapper wrapper;
    // An absent or null "data" stays none, distinct from an empty text; an absent "version" leaves
    // 0.
    if (auto it = json.find("data"); it != json.end() && !it->is_null())
        wrapper.data = it->get<std::string>();
    if (auto it = json.find("version"); it != json.end()) {
        if (!it->is_number_integer())
            throw Json::type_error::create(302, "\"version\" must be an integer", nullptr);
        // Read as 64 bits so that 2147483648 reaches the range check instead of being narrowed to
        // a negative version.
        const auto v = it->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            throw Json::out_of_range::create(406, "\"version\" is out of range", nullptr);
        }
        wrapper.version = static_cast<int32_t>(v);
    }
    return wrapper;
}

std::string JSONStorage::SerializeStringDictionary(const HandlerList& dataHandlers) {
    Json map = Json::object();
    for (const auto& [key, handler] : dataHandlers) {
        // The envelope is dumped to text first, so it is stored as a JSON string with its quotes
        // escaped. Handlers are asked whether dirty or not.
        map[key] = WrapperToJson(SaveDataWrapper(*handler, false)).dump();
    }
    return map.dump();
}

std::string JSONStorage::SerializeWrapperDictionary(const HandlerList& dataHandlers) {
    Json map = Json::object();
    for (const auto& [key, handler] : dataHandlers)
        map[key] = WrapperToJson(SaveDataWrapper(*handler, false));
    return map.dump();
}

JSONStorage::WrapperMap JSONStorage::DeserializeWrapperDictionary(std::string_view json) {
    // One unreadable envelope fails the whole call here, unlike in ConvertToWrapperDictionary.
    const Json parsed = ParseStrict(json);
    if (!parsed.is_object()) throw Json::type_error::create(302, "the text is not a JSON object", nullptr);
    WrapperMap map;
    for (const auto& [key, value] : parsed.items())
        map.Set(key, WrapperFromJson(value));
    return map;
}
