#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/persistence/ISaveDataHandler.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SerializableDictionary.h"

// JSON forms of the older store layout: a JSON object of texts, each text the JSON of an envelope
// {"data": text or null, "version": number} (members in that order).
class JSONStorage {
public:
    static constexpr std::string_view LOG_CATEGORY = "SaveGame";
    using StringMap = SerializableDictionary<std::string, std::string>;
    using WrapperMap = SerializableDictionary<std::string, SaveDataWrapper>;
    using HandlerList = std::vector<std::pair<std::string, ISaveDataHandler*>>;

    // Runs the action; a JSON error is logged as "JSON reader exception:\n" + message, any other error as
    // "Exception:\n" + message (category "SaveGame"), and gives false.
    static bool SafeJSONExecute(const std::function<void()>& action);

    // A JSON object whose members are all texts (a member given twice is an error), or none.
    static std::optional<StringMap> DeserializeStringDictionary(std::string_view json);
    // Each entry's text read as an envelope; entries that do not read are logged and left out.
    static WrapperMap ConvertToWrapperDictionary(const StringMap& oldStyle);
    // {"key": "<envelope JSON>", ...} of the handlers' current data.
    static std::string SerializeStringDictionary(const HandlerList& dataHandlers);
    // {"key": {"data": ..., "version": ...}, ...}.
    static std::string SerializeWrapperDictionary(const HandlerList& dataHandlers);
    // Parse errors are thrown (nlohmann::json::exception).
    static WrapperMap DeserializeWrapperDictionary(std::string_view json);

    static nlohmann::ordered_json WrapperToJson(const SaveDataWrapper& wrapper);
    // Throws nlohmann::json::exception when the value is not an envelope.
    static SaveDataWrapper WrapperFromJson(const nlohmann::ordered_json& json);
};
