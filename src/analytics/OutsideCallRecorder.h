#pragma once
// Stands in for outside clients that cannot exist here (attribution, social, the phone's OS bridge):
// every call they get is appended, with its arguments, as one JSON line to analytics-calls.jsonl in the
// data folder, so a person can see what would have been sent. Safe from any thread.
#include <string>

#include <nlohmann/json.hpp>

class OutsideCallRecorder {
public:
    static constexpr const char* FILE_NAME = "analytics-calls.jsonl";

    // {"client": client, "call": call, "args": args}
    static void Record(const std::string& client, const std::string& call,
                       const nlohmann::ordered_json& args = nlohmann::ordered_json::object());
    static std::string FilePath();
};
