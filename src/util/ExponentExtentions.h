#pragma once

#include <cstdint>
#include <string>

// Named forms of unsigned 64-bit counts: 1,234,567 reads "1.23 M" or "1.23 Million".
struct ExponentExtentions {
    static std::string ToStringAllDigits(uint64_t current);
    static std::string ToStringShortName(uint64_t current);
    static std::string ToStringLongName(uint64_t current);
    // Keeps `floating` digits after the leading group; noZeroLead reads 123,456 as "123.45 K" rather than
    // "0.12 M". Numbers too short to cut are returned as plain digits. std::out_of_range for floating < 0.
    static std::string GetExponent(uint64_t current, bool abbriviate, bool noZeroLead, int floating);
};
