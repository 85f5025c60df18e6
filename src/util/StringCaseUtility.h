#pragma once
// Case conversions of UTF-8 texts. Upper and lower case follow the rules of the current locale (ICU's
// default); "characters" are Unicode code points.
#include <cstdint>
#include <string>
#include <string_view>

class StringCaseUtility {
public:
    enum class StringCases : int32_t {
        lower = 0,
        UPPER = 1,
        Capitalized = 2,
        Title = 3,
        aLtErNaTiNg = 4,
        InVeRsE = 5,
        Sentences = 6,
        FirstToUpper = 7,
        FirstToLower = 8,
    };

    // By stringCase; a value outside the enumeration returns s unchanged.
    static std::string ConvertCase(std::string_view s, StringCases stringCase);

    static std::string ToUpper(std::string_view s);
    static std::string ToLower(std::string_view s);
    // A text of fewer than two characters is converted whole; otherwise only its first character.
    static std::string FirstCharToUpper(std::string_view s);
    static std::string FirstCharToLower(std::string_view s);
    // Lower case, then the first character of every word (a word character after a non-word one or the
    // start) in upper case. Word characters are letters, non-spacing marks, decimal digits and connectors.
    static std::string ToCapitalizeCase(std::string_view s);
    // The locale's title casing of the lower-cased text.
    static std::string ToTitleCase(std::string_view s);
    static std::string NicifyVariableName(std::string_view name) { return ToTitleCase(name); }
    // Even positions upper case and odd ones lower case; the reverse with flip.
    static std::string ToAlternateCase(std::string_view s, bool flip = false);
    // Lower case, split after each of . : \n \r ! ? ; and each piece's first character (after its leading
    // spaces, with any other leading white space dropped) in upper case. A piece that holds nothing but
    // white space is kept as it is, so line breaks survive.
    static std::string ToSentenceCase(std::string_view text);
};
