/*
 * Implements an integer on top of GMP: text and native integers become an mpz_class, the operators
 * change it in place, and formatting turns it back into text. Formatted output works on the
 * decimal digits of the magnitude and puts the sign in front last. The shortened forms build on
 * that: ToFormattedString uses the N format below 1000, and GetSimpleExponent reads mantissa and
 * exponent back out of the E format. XML goes through plain decimal text and Parse, so bad input
 * throws before the stored value changes.
 */
#include "src/util/BigInt.h"

#include <climits>
#include <stdexcept>

#include <pugixml.hpp>

#include "src/util/DecimalNumber.h"
#include "src/util/Exponent.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

struct NumericFormat {
    char kind = 'G';  // upper case
    bool lowerCase = false;
    int precision = -1;  // -1 when not given
};

// An empty format means G. The precision stays -1 when no digits follow, so ToString can apply the
// default of the kind: "N" gives two decimals and "E" six, while "N0" gives none.
NumericFormat ParseFormat(std::string_view format) {
    NumericFormat result;
    if (format.empty()) return result;
    char c = format.front();
    if (c >= 'a' && c <= 'z') {
        result.lowerCase = true;
        c = static_cast<char>(c - 'a' + 'A');
    }
    if (c != 'G' && c != 'R' && c != 'D' && c != 'N' && c != 'F' && c != 'E') {
        throw std::invalid_argument("Format specifier was invalid: " + std::string(format));
    }
    result.kind = c;
    std::string_view digits = format.substr(1);
    if (!digits.empty()) {
        // G and R take no precision. A limit of nine digits keeps the accumulated number, at most
        // 999999999, inside an int.
        if (c == 'G' || c == 'R' || digits.size() > 9) {
            throw std::invalid_argument("Format specifier was invalid: " + std::string(format));
        }
        result.precision = 0;
        for (char d : digits) {
            if (d < '0' || d > '9')
                throw std::invalid_argument("Format specifier was invalid: " + std::string(format));
            result.precision = result.precision * 10 + (d - '0');
        }
    }
    return result;
}

// Scientific form of a magnitude's digits with `decimals` fractional digits, rounded half away from zero.
std::string Scientific(std::string digits, int decimals, bool lowerCase) {
    int exponent = static_cast<int>(digits.size()) - 1;
    // One digit stands before the point, so 12345 with two decimals keeps 123 and becomes
    // 1.23E+004.
    size_t keep = static_cast<size_t>(decimals) + 1;
    if (digits.size() > keep) {
        bool roundUp = digits[keep] >= '5';
        digits.resize(keep);
        if (roundUp) {
            // The carry runs left through nines. For 9996 with two decimals, 999 turns into 000
            // and i reaches 0; a leading 1 and the loss of the last zero make 100, and the
            // exponent goes from 3 to 4.
            size_t i = keep;
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[i - 1];
            }
        }
    } else {
        digits.append(keep - digits.size(), '0');
    }
    std::string mantissa = digits.substr(0, 1);
    if (decimals > 0) mantissa.append(1, '.').append(digits, 1);
    std::string exponentText = std::to_string(exponent);
    if (exponentText.size() < 3) exponentText.insert(0, 3 - exponentText.size(), '0');
    return mantissa + (lowerCase ? "e+" : "E+") + exponentText;
}

}  // namespace

mpz_class BigInt::FromWide(uint64_t v) {
    // unsigned long has only 32 bits on some platforms, Windows among them; there mpz_import reads
    // the value as one eight-byte word in native byte order.
    if constexpr (sizeof(unsigned long) >= sizeof(uint64_t)) {
        return mpz_class(static_cast<unsigned long>(v));
    } else {
        mpz_class result;
        mpz_import(result.get_mpz_t(), 1, 1, sizeof v, 0, 0, &v);
        return result;
    }
}

mpz_class BigInt::FromWide(int64_t v) {
    if (v >= 0) return FromWide(static_cast<uint64_t>(v));
    // Negating in unsigned arithmetic also covers the lowest int64_t, whose magnitude 2^63 does
    // not fit the signed type.
    return -FromWide(0 - static_cast<uint64_t>(v));
}

BigInt BigInt::Parse(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    std::string_view digits = text;
    // Just one sign is removed, so "+-5" fails the digit check. GMP gets the digits alone because
    // its parser refuses a leading plus.
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    bool valid = !digits.empty();
    for (char c : digits)
        valid = valid && c >= '0' && c <= '9';
    if (!valid)
        throw std::invalid_argument("The value could not be parsed as an integer: \"" + std::string(text) +
                                    "\"");
    mpz_class result(std::string(digits), 10);
    if (text.front() == '-') result = -result;
    return BigInt(result);
}

BigInt& BigInt::operator+(const BigInt& other) {
    value += other.value;
    return *this;
}

BigInt& BigInt::operator-(const BigInt& other) {
    value -= other.value;
    return *this;
}

BigInt& BigInt::operator*(const BigInt& other) {
    value *= other.value;
    return *this;
}

BigInt& BigInt::operator/(const BigInt& other) {
    // Checked first because GMP raises a fatal arithmetic error on a zero divisor; the left
    // operand is still unchanged when this throws.
    if (sgn(other.value) == 0) throw std::domain_error("Attempted to divide by zero.");
    value /= other.value;  // truncates toward zero
    return *this;
}

BigInt& BigInt::Pow(BigInt& me, int other) {
    // Must come before the cast, which would turn -1 into a huge unsigned power. Power zero gives
    // 1.
    if (other < 0) throw std::out_of_range("Pow: the power must not be negative");
    mpz_pow_ui(me.value.get_mpz_t(), me.value.get_mpz_t(), static_cast<unsigned long>(other));
    return me;
}

int BigInt::CompareTo(const BigInt& other) const {
    int c = cmp(value, other.value);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t BigInt::GetHashCode() const {
    // The hash of a sign-and-magnitude integer: small values hash to themselves, others fold their
    // 32-bit words, most significant first, into the sign.
    uint32_t hash;
    if (mpz_cmp_si(value.get_mpz_t(), INT32_MIN) > 0 && mpz_cmp_si(value.get_mpz_t(), INT32_MAX) <= 0) {
        hash = static_cast<uint32_t>(static_cast<int32_t>(value.get_si()));
    } else {
        hash = sgn(value) < 0 ? 0xFFFFFFFFu : 1u;
        mpz_class magnitude = abs(value);
        // Rounds the bits up to whole words: 2^32 has 33 bits, hence two words, 1 and 0. Starting
        // from 1, rotating by seven and xoring gives 129, then 16512.
        size_t words = (mpz_sizeinbase(magnitude.get_mpz_t(), 2) + 31) / 32;
        for (size_t i = words; i-- > 0;) {
            mpz_class word = magnitude >> static_cast<mp_bitcnt_t>(32 * i);
            word &= mpz_class(0xFFFFFFFFul);
            uint32_t w = static_cast<uint32_t>(word.get_ui());
            hash = ((hash << 7) | (hash >> 25)) ^ w;
        }
    }
    // Small values are shifted too, modulo 2^32, so zero hashes to -1584136870.
    return static_cast<int32_t>(hash - 1584136870u);
}

int BigInt::DigitCount() const {
    if (sgn(value) == 0) return 1;
    // Counts the printed digits because GMP's own base 10 size can be one too high.
    return static_cast<int>(mpz_class(abs(value)).get_str(10).size());
}

std::string BigInt::ToString(std::string_view format) const {
    NumericFormat f = ParseFormat(format);
    std::string digits = mpz_class(abs(value)).get_str(10);
    std::string sign = sgn(value) < 0 ? "-" : "";
    switch (f.kind) {
        case 'D':
            // The length is compared as int because an absent precision is -1. Zeros go in before
            // the sign, so -5 with D3 reads -005.
            if (f.precision > static_cast<int>(digits.size())) {
                digits.insert(0, static_cast<size_t>(f.precision) - digits.size(), '0');
            }
            return sign + digits;
        case 'N': {
            std::string text = DecimalNumber::GroupDigits(mpz_class(abs(value)));
            int decimals = f.precision < 0 ? 2 : f.precision;
            if (decimals > 0) text.append(1, '.').append(static_cast<size_t>(decimals), '0');
            return sign + text;
        }
        case 'F': {
            int decimals = f.precision < 0 ? 2 : f.precision;
            if (decimals > 0) digits.append(1, '.').append(static_cast<size_t>(decimals), '0');
            return sign + digits;
        }
        case 'E':
            return sign + Scientific(digits, f.precision < 0 ? 6 : f.precision, f.lowerCase);
        default:
            return sign + digits;
    }
}

std::string BigInt::ToFormattedString() const {
    // Negative values of any size also leave here, grouped in full and without a suffix.
    if (value < 1000) return ToString("N0");
    mpz_class a = value;
    int exponent = 3;
    // Leaves a between 1000 and 999,999: 12,345,678 becomes 12,345 at exponent 6. A number that
    // small fits a float exactly.
    while (a >= 1000000) {
        a /= 1000;
        exponent += 3;
    }
    // Hundredths of the leading group, cut off: 12,345 -> 12.34.
    auto hundredths = static_cast<long>(static_cast<float>(a.get_si()) / 10.0f);
    return DecimalNumber::FixedPoint(mpz_class(hundredths), 2) +
           std::string(Exponent::GetExponent(exponent).abbr);
}

std::string BigInt::GetSimpleExponent(std::string_view format) const {
    std::string text = ToString("E4");
    mpq_class mantissa = 0;
    int exponent = 0;
    // 12345 gives 1.2345E+004: the part after the plus is exponent 4, the part before the E is the
    // mantissa.
    size_t plus = text.rfind('+');
    if (plus != std::string::npos && plus > 0) {
        exponent = std::stoi(text.substr(plus + 1));
        mantissa = DecimalNumber::Parse(std::string_view(text).substr(0, plus - 1)).value_or(mpq_class(0));
    }
    return Exponent::To_aa_Notation(mantissa, exponent, format);
}

void BigInt::WriteXml(pugi::xml_node& node) const {
    node.text().set(ToString().c_str());
}

void BigInt::ReadXml(const pugi::xml_node& node) {
    value = Parse(node.text().get()).value;
}
