#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <gmpxx.h>

// The named powers of ten (thousand, million, ...) and the short display forms of large numbers.
// All text is produced in the invariant culture.
class Exponent {
public:
    struct ExponentName {
        int digits;  // the power of ten
        std::string_view abbr;
        std::string_view name;
    };

    static constexpr int ExponentMax = 309;
    // Row i names 10^(3 i), i from 0 to 103; row 0 is unnamed.
    static const std::array<ExponentName, 104> Exponents;
    // Stands for every exponent from ExponentMax on.
    static constexpr ExponentName Infinity{999, ".INF", "Infinity"};

    static const ExponentName& GetExponent(int exponent);

    // Letter notation: 1.505 K, 2 a (10^15), 2 b (10^18), ... `format` receives {0} the mantissa text and
    // {1} the suffix. Throws std::out_of_range past the last letter pair (exponents above 2120).
    static std::string To_aa_Notation(const mpq_class& value, int exponential, std::string_view format);
    // The float is first taken as the decimal it converts to (15 significant digits).
    static std::string To_aa_Notation(double value, int exponential, std::string_view format);

    // "a".."z" for 0..25, "aa".."zz" for 26..701; std::out_of_range otherwise.
    static std::string GetEasyExponent(int i);
    static char GetBase26Letter(int i) { return static_cast<char>('a' + i); }
    // Decimal digits of |value|; 1 for 0.
    static int GetDigitCount(int64_t value);

    // Short form of an integer: grouped digits below `simpleBelowXdigits` digits ("12,345"), otherwise a
    // mantissa and suffix right-aligned in 6 characters (" 1.235 M").
    static std::string GetExponentShort(int32_t aValue, int simpleBelowXdigits);
    static std::string GetExponentShort(int64_t aValue, int simpleBelowXdigits);
    // Short form of value * 10^exponent; `format` receives {0} the mantissa text and {1} the suffix.
    static std::string GetExponentShort(float value, int exponent, std::string_view format);
};
