// The choice of case, shared by the native (ICU) and browser (Intl) conversions.
#include "src/util/StringCaseUtility.h"

// There is no default label, so a compiler that warns about unhandled enumerators can point out
// one added without a case here.
std::string StringCaseUtility::ConvertCase(std::string_view s, StringCases stringCase) {
    switch (stringCase) {
        case StringCases::lower:
            return ToLower(s);
        case StringCases::UPPER:
            return ToUpper(s);
        case StringCases::Capitalized:
            return ToCapitalizeCase(s);
        case StringCases::Title:
            return ToTitleCase(s);
        // The result starts with a capital despite the enumerator's spelling: "abcd" gives "AbCd"
        // here and "aBcD" for InVeRsE.
        case StringCases::aLtErNaTiNg:
            return ToAlternateCase(s, false);
        case StringCases::InVeRsE:
            return ToAlternateCase(s, true);
        case StringCases::Sentences:
            return ToSentenceCase(s);
        case StringCases::FirstToUpper:
            return FirstCharToUpper(s);
        case StringCases::FirstToLower:
            return FirstCharToLower(s);
    }
    return std::string(s);
}
