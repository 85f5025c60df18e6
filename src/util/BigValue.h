#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Reflector;
}
namespace pugi {
class xml_node;
}

// A large non-negative quantity as coreValue * 10^coreExponent. Normalising keeps the exponent a
// non-negative multiple of 3 and the mantissa in [1, 1000) (below 1000 at exponent 0). Negative results
// are left at exponent 0 with a large negative mantissa.
//
// Every normalising loop is bounded: the steps are counted in one shared counter and a loop gives up at
// 100 steps, logging "BigValue Safety triggered!". Single-threaded, like the counter.
class BigValue {
public:
    double coreValue = 0;
    int32_t coreExponent = 0;

    BigValue() = default;
    // x normalised.
    BigValue(double x) { Value(x); }
    // The raw pair, not normalised.
    BigValue(double mantissa, int32_t exponent) : coreValue(mantissa), coreExponent(exponent) {}

    double CoreValue() const { return coreValue; }
    void CoreValue(double v) { coreValue = v; }
    int32_t CoreExponent() const { return coreExponent; }
    void CoreExponent(int32_t e) { coreExponent = e; }
    // Regenerate(), then the mantissa.
    double Value();
    double value() { return Value(); }
    // Sets the mantissa and normalises with the current exponent.
    void Value(double v);
    void value(double v) { Value(v); }

    // Brings the exponent down to a multiple of 3 (at most two steps).
    void Regenerate();
    void MakeSafe();
    void SetValue(const BigValue& v);

    void AddValue(const BigValue& v);
    void SubtractValue(const BigValue& v);
    void MultiplyValue(const BigValue& v);
    // A zero divisor leaves this value as it is.
    void DivideValue(const BigValue& v);

    friend BigValue operator+(BigValue a, const BigValue& b) {
        a.AddValue(b);
        return a;
    }
    friend BigValue operator-(BigValue a, const BigValue& b) {
        a.SubtractValue(b);
        return a;
    }
    friend BigValue operator*(BigValue a, const BigValue& b) {
        a.MultiplyValue(b);
        return a;
    }
    friend BigValue operator/(BigValue a, const BigValue& b) {
        a.DivideValue(b);
        return a;
    }
    // Field-wise: 1 x 10^3 and 1000 x 10^0 differ.
    friend bool operator==(const BigValue& a, const BigValue& b) {
        return a.coreValue == b.coreValue && a.coreExponent == b.coreExponent;
    }
    // Ordering expects normal form.
    friend bool operator<(const BigValue& a, const BigValue& b) { return Less(a, b); }
    friend bool operator>(const BigValue& a, const BigValue& b) { return Less(b, a); }
    friend bool operator<=(const BigValue& a, const BigValue& b) { return Less(a, b) || a == b; }
    friend bool operator>=(const BigValue& a, const BigValue& b) { return Less(b, a) || a == b; }

    static BigValue Min(const BigValue& a, const BigValue& b) { return a <= b ? a : b; }
    static BigValue Max(const BigValue& a, const BigValue& b) { return a >= b ? a : b; }
    static BigValue MaxValue() { return BigValue(1, INT32_MAX); }
    static BigValue Pow(const BigValue& f, int p);
    static BigValue Lerp(const BigValue& a, const BigValue& b, float value);

    bool Equals(const BigValue& other) const { return *this == other; }
    int CompareTo(const BigValue& other) const;
    int32_t GetHashCode() const;

    double ToDouble() const;
    float ToFloat() const;
    // Truncated toward zero; saturated at the type's limits, 0 for NaN.
    int32_t ToInt() const;
    int64_t ToLong() const;

    // At exponent 0 the mantissa rounded up / down to an integer; other values unchanged.
    BigValue Ceiled() const;
    BigValue Floored() const;
    void Ceil();
    void Floor();

    // Letter notation: "1.505 K", "2 a".
    std::string GetSimpleExponent();
    // "42", "1,234" at exponent 0; otherwise two decimals cut off and the short name: "1.50K".
    std::string ValueString() const;
    // Two decimals for small values at exponent 0 ("42.50"), otherwise ValueString.
    std::string ValueStringDecimal() const;
    // The whole number while the exponent is below numbersBeforeTruncating, otherwise ValueString.
    std::string ValueStringNonTruncated(int numbersBeforeTruncating) const;

    static int safety() { return _safety; }
    // Logs the warning when set to 100 or more.
    static void safety(int v);

    void Reflect(engine::Reflector& r);
    // XML object encoding: child elements coreValue and coreExponent.
    void WriteXml(pugi::xml_node& node) const;
    // std::invalid_argument for text that is not a number.
    void ReadXml(const pugi::xml_node& node);

private:
    static inline int _safety = 0;

    static bool Less(const BigValue& a, const BigValue& b);
    static void Step() { safety(_safety + 1); }
};
