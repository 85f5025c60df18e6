/*
 * Keeps very large numbers as a double mantissa, coreValue, and a power of ten, coreExponent, and
 * calculates on the pair. In the usual form of a positive number from 1 up, the exponent is a
 * multiple of three, which picks the suffix, and the mantissa lies from 1 to below 1000.
 * Subtracting, multiplying and dividing produce a raw pair, then call Regenerate to align the
 * exponent and Value(double) to fold the mantissa, in that order. The loops are bounded through a
 * static counter, _safety, which safety(0) resets. XML stores the pair as it stands.
 */
#include "src/util/BigValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include <pugixml.hpp>

#include "engine/core/Reflect.h"
#include "engine/platform/BitCast.h"
#include "engine/platform/CharConv.h"
#include "src/core/DevLog.h"
#include "src/util/DecimalNumber.h"
#include "src/util/Exponent.h"
#include "src/util/Format.h"

namespace {

// Exponent arithmetic wraps like 32-bit integers instead of overflowing.
int32_t Add(int32_t a, int64_t b) {
    // The sum is formed in 64 bits and cut to 32, so 2147483647 plus 1 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a + b));
}

// A gap this wide between exponents leaves the smaller operand below the mantissa's precision.
constexpr int64_t kAlignSteps = 100;

template <class Int>
Int Saturate(double d) {
    // The range is tested before the cast because converting NaN or an out-of-range double to an
    // integer is undefined.
    if (std::isnan(d)) return 0;
    constexpr double limit = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;  // 2^31 or 2^63
    if (d >= limit) return std::numeric_limits<Int>::max();
    if (d < -limit) return std::numeric_limits<Int>::min();
    return static_cast<Int>(d);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// xs:double lexical form, shortest round trip.
std::string XmlDouble(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "INF" : "-INF";
    char buffer[32];
    auto [end, ec] = engine::ToChars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, end);
}

double ParseXmlDouble(std::string_view text) {
    text = Trim(text);
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "INF" || text == "+INF") return std::numeric_limits<double>::infinity();
    if (text == "-INF") return -std::numeric_limits<double>::infinity();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double result = 0;
    auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), result);
    // Only finite numbers are spelt with digits; "inf" and "nan" are not xs:double forms.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(result)) {
        throw std::invalid_argument("Not a floating-point number: \"" + std::string(text) + "\"");
    }
    return result;
}

int32_t ParseXmlInt(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a minus but no plus, so the plus is taken off here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t result = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The end check refuses trailing text such as "12px"; a number beyond 32 bits fails through
    // ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("Not a 32-bit integer: \"" + std::string(text) + "\"");
    }
    return result;
}

}  // namespace

void BigValue::safety(int v) {
    _safety = v;
    if (v >= 100) DevLog::LogWarning("BigValue", "BigValue Safety triggered!");
}

// Reading can rewrite the pair: 5 at exponent 4 becomes 50 at 3, and 50 is returned.
double BigValue::Value() {
    Regenerate();
    return coreValue;
}

// Replaces the mantissa but keeps the current exponent, then normalises, so 12345 set at exponent
// 0 becomes 12.345 at 3. The four loops share one budget of 100 steps.
void BigValue::Value(double v) {
    coreValue = v;
    safety(0);
    while (coreValue >= 1000 && _safety < 100) {
        coreValue /= 1000;
        coreExponent = Add(coreExponent, 3);
        Step();
    }
    if (coreValue < 1) {
        // Trades exponent for mantissa: 0.005 at 6 becomes 5 at 3. It stops below exponent 3, so
        // fractions can remain at exponent 0, and a zero moves down towards exponent 0.
        while (coreExponent > 2 && coreValue < 1 && _safety < 100) {
            coreValue *= 1000;
            coreExponent = Add(coreExponent, -3);
            Step();
        }
    }
    while (coreExponent % 3 != 0 && _safety < 100) {
        coreValue *= 10;
        coreExponent = Add(coreExponent, -1);
        Step();
    }
    // Brings negative exponents up to 0, the lowest in the usual form. 5 at -1 was first aligned
    // to 500 at -3 and now becomes 0.5 at 0.
    while (coreExponent < 0 && _safety < 100) {
        coreValue /= 10;
        coreExponent = Add(coreExponent, 1);
        Step();
    }
}

// Aligns the exponent downwards without changing the amount, in one step from 4 or two from 5. The
// mantissa may pass 1000 here; folding it back is left to Value(double).
void BigValue::Regenerate() {
    safety(0);
    while (coreExponent % 3 != 0) {
        coreValue *= 10;
        coreExponent = Add(coreExponent, -1);
        Step();
    }
}

void BigValue::MakeSafe() {
    // Aligning has to come first: 500 at exponent 4 becomes 5000 at 3, which Value then folds to 5
    // at 6. The other way round, the mantissa would stay at 5000.
    Regenerate();
    Value(coreValue);
}

void BigValue::SetValue(const BigValue& v) {
    coreValue = v.coreValue;
    coreExponent = v.coreExponent;
    Regenerate();
}

void BigValue::AddValue(const BigValue& v) {
    // The operand with the larger exponent is the one rescaled, whichever side it is on, and the
    // result is stored in this value.
    const bool thisHigher = coreExponent >= v.coreExponent;
    double highValue = thisHigher ? coreValue : v.coreValue;
    int32_t highExponent = thisHigher ? coreExponent : v.coreExponent;
    const double lowValue = thisHigher ? v.coreValue : coreValue;
    const int32_t lowExponent = thisHigher ? v.coreExponent : coreExponent;

    if (lowExponent < highExponent) {
        safety(0);
        // 1 at 6 plus 500 at 3 becomes 1000 plus 500 at 3, which Value folds to 1.5 at 6. With a
        // gap above 100 the loop stops early; the higher mantissa has then grown by 10^100 and an
        // ordinary lower one vanishes in rounding.
        do {
            highExponent = Add(highExponent, -1);
            highValue *= 10;
            Step();
        } while (highExponent != lowExponent && _safety < 100);
        coreExponent = highExponent;
    }
    Value(lowValue + highValue);
    // Value may have used up its steps before aligning the exponent, so the alignment gets a fresh
    // budget.
    safety(0);
    while (coreExponent % 3 != 0 && _safety < 100) {
        coreValue *= 10;
        coreExponent = Add(coreExponent, -1);
        Step();
    }
}

void BigValue::SubtractValue(const BigValue& v) {
    const int64_t gap = static_cast<int64_t>(v.coreExponent) - coreExponent;
    if (gap > kAlignSteps) {
        // v dwarfs this value: the difference lives at v's exponent, this value shrinks to (almost) nothing.
        coreValue = coreValue / std::pow(10.0, static_cast<double>(gap)) - v.coreValue;
        coreExponent = v.coreExponent;
    } else if (gap < -kAlignSteps) {
        // For gaps beyond the range of double the power is infinite and the quotient becomes 0,
        // which leaves this value unchanged.
        coreValue -= v.coreValue / std::pow(10.0, static_cast<double>(-gap));
    } else {
        double otherValue = v.coreValue;
        int32_t otherExponent = v.coreExponent;
        safety(0);
        // At most one of the two loops runs, and the gap of at most 100 fits its budget. 1 at 6
        // minus 500 at 3 takes 0.5 from 1, and Value turns the remaining 0.5 at 6 into 500 at 3.
        while (otherExponent < coreExponent && _safety < 100) {
            otherExponent = Add(otherExponent, 1);
            otherValue /= 10;
            Step();
        }
        safety(0);
        while (otherExponent > coreExponent && _safety < 100) {
            otherExponent = Add(otherExponent, -1);
            otherValue *= 10;
            Step();
        }
        coreValue -= otherValue;
    }
    Regenerate();
    Value(coreValue);
}

void BigValue::MultiplyValue(const BigValue& v) {
    // Mantissas multiply and exponents add: 200 at 3 times 300 at 3 is 60000 at 6, folded to 60 at
    // 9.
    coreValue *= v.coreValue;
    coreExponent = Add(coreExponent, v.coreExponent);
    Regenerate();
    Value(coreValue);
}

void BigValue::DivideValue(const BigValue& v) {
    // A zero divisor skips the division, so the amount stays as it was and is just normalised. The
    // exponent is negated in 64 bits because the lowest int32_t has no positive counterpart.
    if (v.coreValue != 0) {
        coreValue /= v.coreValue;
        coreExponent = Add(coreExponent, -static_cast<int64_t>(v.coreExponent));
    }
    Regenerate();
    Value(coreValue);
}

bool BigValue::Less(const BigValue& a, const BigValue& b) {
    if (a.coreExponent == b.coreExponent) return a.coreValue < b.coreValue;
    // Each side is brought to a mantissa below ten before the exponents are compared.
    auto normalize = [](const BigValue& v, double& value, int32_t& exponent) {
        value = v.coreValue;
        exponent = v.coreExponent;
        safety(0);
        // Makes differently scaled pairs comparable: 1500 at 3 becomes 1.5 at 6, which is less
        // than 2 at 6 although the stored mantissa is larger.
        while (value >= 10 && _safety < 100) {
            value /= 10;
            exponent = Add(exponent, 1);
            Step();
        }
    };
    double aValue, bValue;
    int32_t aExponent, bExponent;
    normalize(a, aValue, aExponent);
    normalize(b, bValue, bExponent);
    if (aExponent != bExponent) return aExponent < bExponent;
    return aValue < bValue;
}

BigValue BigValue::Pow(const BigValue& f, int p) {
    if (p == 0) return BigValue(1.0);
    BigValue r = f;
    // Widened before negating so that the lowest int works too. The loop multiplies count - 1
    // times because r starts as f.
    const int64_t count = p < 0 ? -static_cast<int64_t>(p) : p;
    for (int64_t i = 1; i < count; ++i) {
        r.coreValue *= f.coreValue;
        r.coreExponent = Add(r.coreExponent, f.coreExponent);
        // Normalising after each factor keeps the mantissa small, so it does not overflow during
        // long products.
        r.Regenerate();
        r.Value(r.coreValue);
    }
    if (p > 0) return r;
    BigValue one(1.0);
    one.DivideValue(r);
    return one;
}

BigValue BigValue::Lerp(const BigValue& a, const BigValue& b, float value) {
    // The ends return a or b themselves, free of rounding, and factors outside 0 to 1 are clamped.
    if (value <= 0) return a;
    if (value >= 1) return b;
    return a + (b - a) * BigValue(static_cast<double>(value));
}

int BigValue::CompareTo(const BigValue& other) const {
    if (*this < other) return -1;
    return *this == other ? 0 : 1;
}

int32_t BigValue::GetHashCode() const {
    // A float's hash folds its two 32-bit halves; both zeros hash to 0.
    uint32_t valueHash = 0;
    if (coreValue != 0) {
        auto bits = engine::BitCast<uint64_t>(coreValue);
        valueHash = static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32);
    }
    // Hashes the stored pair, not the amount: 1000 at 0 and 1 at 3 are the same number but enter
    // the hash with different fields.
    uint32_t hash = (13u * 7u + valueHash) * 7u + static_cast<uint32_t>(coreExponent);
    return static_cast<int32_t>(hash);
}

double BigValue::ToDouble() const {
    // Exponents beyond the range of double give infinity, and a zero mantissa times infinity gives
    // NaN, which Saturate turns into 0 for ToInt and ToLong.
    return coreValue * std::pow(10.0, coreExponent);
}

float BigValue::ToFloat() const {
    return static_cast<float>(coreValue) * static_cast<float>(std::pow(10.0, coreExponent));
}

int32_t BigValue::ToInt() const {
    // Drops the fraction and clamps: 5 at exponent 9 exceeds the type and gives 2147483647.
    return Saturate<int32_t>(ToDouble());
}

int64_t BigValue::ToLong() const {
    return Saturate<int64_t>(ToDouble());
}

BigValue BigValue::Ceiled() const {
    BigValue copy = *this;
    copy.Ceil();
    return copy;
}

BigValue BigValue::Floored() const {
    BigValue copy = *this;
    copy.Floor();
    return copy;
}

void BigValue::Ceil() {
    // Rounds at exponent 0 alone, so 1.2345 at 3 keeps its fraction. 999.5 becomes 1000 and is not
    // folded to 1 at 3 here.
    if (coreExponent == 0) coreValue = std::ceil(coreValue);
}

void BigValue::Floor() {
    if (coreExponent == 0) coreValue = std::floor(coreValue);
}

std::string BigValue::GetSimpleExponent() {
    // Aligns the stored pair before formatting, which is why this method is not const.
    Regenerate();
    return Exponent::To_aa_Notation(coreValue, coreExponent, "{0:0.000} {1}");
}

std::string BigValue::ValueString() const {
    if (coreExponent <= 0) return FormatNumber(coreValue, "N0");
    std::string suffix(Exponent::GetExponent(coreExponent).abbr);
    // Infinity and NaN have no exact fraction, so they bypass the decimal conversion below.
    if (!std::isfinite(coreValue)) return FormatNumber(coreValue, "F2") + suffix;
    // Cut at two decimals of the decimal the mantissa stands for, so that 1.15 (stored as 1.1499...)
    // reads 1.15 and not 1.14.
    mpz_class hundredths = DecimalNumber::Truncate(DecimalNumber::FromDouble(coreValue) * 100);
    return DecimalNumber::FixedPoint(hundredths, 2) + suffix;
}

std::string BigValue::ValueStringDecimal() const {
    if (coreValue < 100 && coreExponent == 0) return FormatNumber(coreValue, "F2");
    return ValueString();
}

std::string BigValue::ValueStringNonTruncated(int numbersBeforeTruncating) const {
    // The limit is compared with the exponent: with 6, 123.4 at 3 is written out in full, while 1
    // at 6 gets its suffix.
    if (coreExponent > 0 && coreExponent >= numbersBeforeTruncating) return ValueString();
    if (coreExponent > 0) {
        return FormatNumber(coreValue * static_cast<float>(std::pow(10.0, coreExponent)), "N0");
    }
    return FormatNumber(coreValue, "N0");
}

void BigValue::Reflect(engine::Reflector& r) {
    r.Field("coreValue", coreValue);
    r.Field("coreExponent", coreExponent);
}

void BigValue::WriteXml(pugi::xml_node& node) const {
    node.append_child("coreValue").text().set(XmlDouble(coreValue).c_str());
    node.append_child("coreExponent").text().set(std::to_string(coreExponent).c_str());
}

void BigValue::ReadXml(const pugi::xml_node& node) {
    // A missing element keeps the current field. The pair is taken as read, without normalising,
    // and a bad exponent throws after coreValue has already been replaced.
    if (pugi::xml_node v = node.child("coreValue")) coreValue = ParseXmlDouble(v.text().get());
    if (pugi::xml_node e = node.child("coreExponent")) coreExponent = ParseXmlInt(e.text().get());
}
