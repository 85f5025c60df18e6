#pragma once
// The two consent questions, their answers and the persisted record of both.
#include <cstdint>
#include <string>

#include "engine/core/Reflect.h"

enum class ConsentTypes : int32_t { GDPR = 0, AgeRestricted = 1 };

enum class ConsentStatus : int32_t { Undefined = -1, Denied = 0, Accepted = 1 };

const char* ConsentTypeName(ConsentTypes type);

// Stored as a JSON object with exactly these two members and the status numbers as values.
struct UserConsentData {
    ConsentStatus GdprAccepted = ConsentStatus::Undefined;
    ConsentStatus AgeRestrictedAccepted = ConsentStatus::Undefined;

    std::string ToJson() const;
    // False (and `out` untouched) when the text is not such an object or a status is out of range.
    static bool FromJson(const std::string& text, UserConsentData& out);
};

// The texts shown for the two questions; the defaults are placeholders for the designer to replace.
struct UserConsentSettings {
    std::string GdprText = "GdprText";
    std::string AgeRestrictedText = "AgeRestrictedText";

    void Reflect(engine::Reflector& r) {
        r.Field("GdprText", GdprText);
        r.Field("AgeRestrictedText", AgeRestrictedText);
    }
};
