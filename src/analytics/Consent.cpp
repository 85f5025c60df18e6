/*
 * Converts the consent record to and from JSON with each status stored as its number, so a fresh
 * record becomes {"GdprAccepted":-1,"AgeRestrictedAccepted":-1}.
 */
#include "src/analytics/Consent.h"

#include <nlohmann/json.hpp>

const char* ConsentTypeName(ConsentTypes type) {
    switch (type) {
        case ConsentTypes::GDPR:
            return "GDPR";
        case ConsentTypes::AgeRestricted:
            return "AgeRestricted";
    }
    return "?";
}

std::string UserConsentData::ToJson() const {
    nlohmann::ordered_json j;
    j["GdprAccepted"] = int32_t(GdprAccepted);
    j["AgeRestrictedAccepted"] = int32_t(AgeRestrictedAccepted);
    return j.dump();
}

namespace {
// False only for a member that is present but is not an integer from -1 to 1.
bool ReadStatus(const nlohmann::json& j, const char* name, ConsentStatus& out) {
    auto it = j.find(name);
    if (it == j.end()) return true;  // a missing member keeps its default
    if (!it->is_number_integer()) return false;
    // Read as 64 bits so that 4294967297 fails the range check instead of wrapping to 1.
    const auto v = it->get<int64_t>();
    if (v < -1 || v > 1) return false;
    out = ConsentStatus(int32_t(v));
    return true;
}
}  // namespace

bool UserConsentData::FromJson(const std::string& text, UserConsentData& out) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // Filled separately, so a bad second member cannot leave the caller's record half changed.
    UserConsentData read;
    if (!ReadStatus(j, "GdprAccepted", read.GdprAccepted)) return false;
    if (!ReadStatus(j, "AgeRestrictedAccepted", read.AgeRestrictedAccepted)) return false;
    out = read;
    return true;
}
