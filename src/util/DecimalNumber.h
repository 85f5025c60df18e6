#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gmpxx.h>

// Exact decimal helpers behind the big-number display forms. Values are kept as exact rationals so that
// cutting digits off never suffers from binary floating-point noise (1.15 * 100 is not 114.999...).
struct DecimalNumber {
    // The decimal a 64-bit float converts to: its value rounded to 15 significant digits.
    static mpq_class FromDouble(double value);
    // The decimal a 32-bit float converts to: its value rounded to 7 significant digits.
    static mpq_class FromFloat(float value);
    // Plain decimal text: optional surrounding blanks, optional sign, digits with an optional fraction.
    static std::optional<mpq_class> Parse(std::string_view text);
    // The integer part, cut toward zero.
    static mpz_class Truncate(const mpq_class& value);
    // value * 10^power, exact.
    static mpq_class ScaleByPowerOfTen(const mpq_class& value, int power);
    // Decimal text of an integer with "," between groups of three digits ("-12,345").
    static std::string GroupDigits(const mpz_class& value);
    static std::string GroupDigits(int64_t value);
    // Exact text of count / 10^decimals with exactly `decimals` fractional digits ("-1.50").
    static std::string FixedPoint(const mpz_class& count, int decimals);
};
