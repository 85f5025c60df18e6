/*
 * Converts between floats, decimal text and exact GMP rationals. Floats are printed in scientific
 * form at a fixed number of significant digits and that text is read back, so the binary noise
 * beyond those digits is gone before any arithmetic. Both readers, FromScientific and Parse,
 * collect the digits as one integer, count those after the point and let ScaleByPowerOfTen put the
 * point back. GroupDigits and FixedPoint turn integers into text.
 */
#include "src/util/DecimalNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

mpz_class PowerOfTen(unsigned power) {
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, power);
    return result;
}

// Reads the "d.ddddde[+-]xx" text printf writes for %e.
mpq_class FromScientific(const char* text) {
    std::string digits;
    const char* p = text;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    int fractionDigits = 0;
    bool inFraction = false;
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p == '.') {
            inFraction = true;
        } else {
            digits.push_back(*p);
            if (inFraction) ++fractionDigits;
        }
    }
    // The digits were read as an integer, so the fraction length is taken off the exponent:
    // "1.50e+02" gives 150 with 2 fraction digits and exponent 2, hence 150 * 10^0.
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    mpq_class result{mpz_class(digits, 10)};
    if (negative) result = -result;
    return DecimalNumber::ScaleByPowerOfTen(result, exponent - fractionDigits);
}

mpq_class RoundToSignificant(double value, int significant) {
    if (!std::isfinite(value))
        throw std::overflow_error("Value was either too large or too small for a Decimal.");
    if (value == 0) return 0;
    char buffer[64];
    // %e prints one digit before the point, so the precision is one less than the significant
    // digits wanted.
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
    return FromScientific(buffer);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

mpq_class DecimalNumber::FromDouble(double value) {
    return RoundToSignificant(value, 15);
}

mpq_class DecimalNumber::FromFloat(float value) {
    return RoundToSignificant(value, 7);
}

std::optional<mpq_class> DecimalNumber::Parse(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string digits;
    int fractionDigits = 0;
    bool inFraction = false;
    for (char c : text) {
        if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            digits.push_back(c);
            if (inFraction) ++fractionDigits;
        } else {
            return std::nullopt;
        }
    }
    // Rejects empty text, a lone sign and a lone point; ".5" and "5." both pass.
    if (digits.empty()) return std::nullopt;
    // Base 10 is given explicitly, so leading zeros are plain digits.
    mpq_class result{mpz_class(digits, 10)};
    if (negative) result = -result;
    return ScaleByPowerOfTen(result, -fractionDigits);
}

mpz_class DecimalNumber::Truncate(const mpq_class& value) {
    mpz_class result;
    mpz_tdiv_q(result.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
    return result;
}

mpq_class DecimalNumber::ScaleByPowerOfTen(const mpq_class& value, int power) {
    mpq_class result;
    if (power >= 0) {
        result = value * mpq_class(PowerOfTen(static_cast<unsigned>(power)));
    } else {
        // Widened before negating, because the smallest int has no positive counterpart in int.
        result = value / mpq_class(PowerOfTen(static_cast<unsigned>(-static_cast<int64_t>(power))));
    }
    result.canonicalize();
    return result;
}

std::string DecimalNumber::GroupDigits(const mpz_class& value) {
    std::string digits = value.get_str(10);
    std::string sign;
    if (!digits.empty() && digits.front() == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    std::string result;
    result.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: in 12345 that is before
        // index 2. The sign was removed first so that it is not counted as a digit.
        if (i > 0 && (digits.size() - i) % 3 == 0) result.push_back(',');
        result.push_back(digits[i]);
    }
    return sign + result;
}

std::string DecimalNumber::GroupDigits(int64_t value) {
    return GroupDigits(mpz_class(std::to_string(value), 10));
}

std::string DecimalNumber::FixedPoint(const mpz_class& count, int decimals) {
    mpz_class magnitude = abs(count);
    std::string digits = magnitude.get_str(10);
    if (decimals > 0) {
        if (digits.size() <= static_cast<size_t>(decimals)) {
            // Pads with zeros so that one digit stays before the point: 5 with 3 decimals becomes
            // 0005, then 0.005.
            digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - static_cast<size_t>(decimals), 1, '.');
    }
    return (count < 0 ? "-" : "") + digits;
}
