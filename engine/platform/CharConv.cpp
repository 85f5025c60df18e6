/*
 * Converts floating-point numbers to and from text. The public ToChars, ToCharsScientific and
 * FromChars overloads call the standard library where it announces its floating forms, and
 * otherwise the functions in namespace portable, which are compiled in both cases. Portable output
 * takes the shortest digits and an exponent from fmt, lays them out as text and copies that into
 * the caller's range through Put. Portable input first finds where a number ends with its own
 * scan, then hands just that piece to strtof or strtod.
 */
#include "engine/platform/CharConv.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace engine {
namespace {

// Writes the whole text or nothing: a range that is too short is left untouched and reported as
// value_too_large. No terminating zero is added.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The shortest round-trip digits of `value` (no leading zeros) and the exponent of the first digit.
void ShortestDigits(double value, bool isFloat, std::string& digits, int& exponent) {
    // A float arrives widened to double and must be narrowed again here, or 0.1f would print as
    // 0.10000000149011612 instead of 0.1.
    const std::string text =
        isFloat ? fmt::format("{}", static_cast<float>(value)) : fmt::format("{}", value);
    digits.clear();
    int pointAt = -1;
    int scaled = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            pointAt = static_cast<int>(digits.size());
        } else if (text[i] >= '0' && text[i] <= '9') {
            digits.push_back(text[i]);
        }
    }
    if (i < text.size()) scaled = std::atoi(text.c_str() + i + 1);
    // Without a point in the text, it belongs right after the last mantissa digit.
    if (pointAt < 0) pointAt = static_cast<int>(digits.size());
    size_t lead = 0;
    // The last digit stays even if it is zero, so digits is not emptied and callers may read
    // digits[0].
    while (lead + 1 < digits.size() && digits[lead] == '0')
        ++lead;
    digits.erase(0, lead);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        // Trailing zeros before the point still count for the exponent, which comes from pointAt.
    }
    // For 0.05 the digits are 005 with pointAt 1 and lead 2, giving 1 - 2 - 1 = -2; for 1500
    // pointAt is 4, giving 3.
    exponent = pointAt - static_cast<int>(lead) - 1 + scaled;
}

// Pads the exponent to at least two digits as printf does: digits 15 with exponent 3 become
// 1.5e+03.
std::string Scientific(const std::string& digits, int exponent) {
    std::string out(1, digits[0]);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "e-" : "e+";
    const int e = std::abs(exponent);
    if (e < 10) out += '0';
    out += std::to_string(e);
    return out;
}

// The exponent decides where the point goes. With digits 15, exponent 3 appends zeros (1500),
// exponent 0 splits the digits (1.5) and exponent -2 puts zeros in front (0.015).
std::string Fixed(const std::string& digits, int exponent) {
    const int n = static_cast<int>(digits.size());
    if (exponent >= n - 1) return digits + std::string(static_cast<size_t>(exponent - n + 1), '0');
    if (exponent >= 0) return digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
}

// Tests for a prefix, ignoring case; word must be lower-case letters, because only the input has
// its case bit set.
bool Lower(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word) {
        if (p == last || (*p | 0x20) != *word) return false;
    }
    return true;
}

// The end of the longest prefix in chars_format::general syntax, or nullptr.
const char* ScanGeneral(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // The longer word has to be tried first, since "inf" also matches the start of "infinity".
    if (Lower(p, last, "infinity")) return p + 8;
    if (Lower(p, last, "inf")) return p + 3;
    if (Lower(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_'))
                ++q;
            // An unclosed or malformed parenthesis is not an error; the number then ends right
            // after "nan".
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    const char* digitsStart = p;
    bool any = false;
    while (p != last && *p >= '0' && *p <= '9')
        ++p, any = true;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && *p >= '0' && *p <= '9')
            ++p, any = true;
    }
    // At least one digit is needed on either side of the point, so "5." and ".5" pass while "."
    // and "-" do not.
    if (!any) return nullptr;
    (void)digitsStart;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        // The exponent counts only if it has a digit: in "2e+" the scan stops after the 2 and
        // leaves "e+" unread.
        if (q != last && *q >= '0' && *q <= '9') {
            while (q != last && *q >= '0' && *q <= '9')
                ++q;
            p = q;
        }
    }
    return p;
}

template <class T>
std::from_chars_result ParseGeneral(const char* first, const char* last, T& value) {
    const char* end = ScanGeneral(first, last);
    if (end == nullptr) return {first, std::errc::invalid_argument};
    // The copy supplies the terminator strtod needs and keeps it from reading further than the
    // scan allowed, such as the hexadecimal form of "0x10", where only "0" is taken.
    const std::string text(first, end);
    errno = 0;
    char* used = nullptr;
    T parsed;
    if constexpr (std::is_same_v<T, float>) {
        parsed = std::strtof(text.c_str(), &used);
    } else {
        parsed = std::strtod(text.c_str(), &used);
    }
    // ERANGE alone is not enough, because strtod may also set it for subnormal results that are
    // still usable. On failure value keeps its old content.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

}  // namespace

namespace portable {

std::to_chars_result ToChars(char* first, char* last, double value, bool isFloat, bool scientific) {
    // signbit also sees the sign of negative zero and of a NaN, which a comparison with zero would
    // miss.
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return Put(first, last, sign + "nan");
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    if (value == 0) return Put(first, last, sign + (scientific ? "0e+00" : "0"));
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), isFloat, digits, exponent);
    const std::string sci = Scientific(digits, exponent);
    if (scientific) return Put(first, last, sign + sci);
    const std::string fixed = Fixed(digits, exponent);
    // A tie goes to the fixed form: 10000 and 1e+04 are both five characters, so 10000 wins, while
    // 100000 becomes 1e+05.
    return Put(first, last, sign + (fixed.size() <= sci.size() ? fixed : sci));
}

std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    // snprintf returns the full length without the terminator, so a result equal to the buffer
    // size already means the text was cut.
    if (n < 0 || static_cast<size_t>(n) >= sizeof buffer) return {last, std::errc::value_too_large};
    return Put(first, last, std::string(buffer, static_cast<size_t>(n)));
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return ParseGeneral(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return ParseGeneral(first, last, value);
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)
// These overloads and the set after the #else have the same signatures, so callers are unaffected
// by which one is built.
std::to_chars_result ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result ToCharsScientific(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
std::to_chars_result ToCharsScientific(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}
std::to_chars_result ToCharsScientific(char* first, char* last, float value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result ToChars(char* first, char* last, double value) {
    return portable::ToChars(first, last, value, false, false);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    // The isFloat flag must be true here, as the shortest digits for a float are fewer than for
    // the same value held as a double.
    return portable::ToChars(first, last, value, true, false);
}
std::to_chars_result ToCharsScientific(char* first, char* last, double value) {
    return portable::ToChars(first, last, value, false, true);
}
std::to_chars_result ToCharsScientific(char* first, char* last, float value) {
    return portable::ToChars(first, last, value, true, true);
}
std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision) {
    return portable::ToCharsScientific(first, last, value, precision);
}
std::to_chars_result ToCharsScientific(char* first, char* last, float value, int precision) {
    // No float flag is needed with a given precision: widening to double is exact, so the rounded
    // digits are the same.
    return portable::ToCharsScientific(first, last, value, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return portable::FromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return portable::FromChars(first, last, value);
}
#endif

}  // namespace engine
