#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace pugi {
class xml_node;
}

template <class T>
concept BigIntOperand = std::integral<T> && !std::same_as<T, bool>;

// Arbitrary-precision signed integer.
//
// The arithmetic operators work in place on their LEFT operand and return it:
//     BigInt a = 5;
//     BigInt& c = a + 3;   // a is now 8 and c is a
// Division truncates toward zero; dividing by zero throws std::domain_error.
class BigInt {
public:
    mpz_class value;
    // The value's decimal text as stored by serialization (OnBeforeSerialize / OnAfterDeserialize).
    std::string saveString;

    BigInt() = default;
    BigInt(const mpz_class& v) : value(v) {}
    // From any integer type (32-bit and 64-bit, signed and unsigned).
    template <BigIntOperand T>
    BigInt(T v) : value(FromWide(Widen(v))) {}

    // Plain decimal: optional blanks around, optional sign, digits. std::invalid_argument otherwise.
    static BigInt Parse(std::string_view text);

    const mpz_class& Value() const { return value; }
    operator const mpz_class&() const { return value; }

    BigInt& operator+(const BigInt& other);
    BigInt& operator-(const BigInt& other);
    BigInt& operator*(const BigInt& other);
    BigInt& operator/(const BigInt& other);
    template <BigIntOperand T>
    BigInt& operator+(T other) {
        return *this + BigInt(Widen(other));
    }
    template <BigIntOperand T>
    BigInt& operator-(T other) {
        return *this - BigInt(Widen(other));
    }
    template <BigIntOperand T>
    BigInt& operator*(T other) {
        return *this * BigInt(Widen(other));
    }
    template <BigIntOperand T>
    BigInt& operator/(T other) {
        return *this / BigInt(Widen(other));
    }

    // me = me^other; std::out_of_range for a negative power.
    static BigInt& Pow(BigInt& me, int other);

    friend bool operator==(const BigInt& a, const BigInt& b) { return a.value == b.value; }
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
        return Order(cmp(a.value, b.value));
    }
    template <BigIntOperand T>
    friend bool operator==(const BigInt& a, T b) {
        return a.value == BigInt(Widen(b)).value;
    }
    template <BigIntOperand T>
    friend std::strong_ordering operator<=>(const BigInt& a, T b) {
        return Order(cmp(a.value, BigInt(Widen(b)).value));
    }

    int CompareTo(const BigInt& other) const;
    bool Equals(const BigInt& other) const { return value == other.value; }
    int32_t GetHashCode() const;
    // Decimal digits of the magnitude; 1 for zero.
    int DigitCount() const;

    std::string ToString() const { return value.get_str(10); }
    // Standard numeric formats: "G"/"R", "D[n]", "N[n]", "F[n]", "E[n]" (either case). Invariant culture.
    // std::invalid_argument for any other format.
    std::string ToString(std::string_view format) const;
    // "999", "12.34K", "1.23M": a thousands suffix once the value reaches 1000.
    std::string ToFormattedString() const;
    // Letter notation of the value (see Exponent::To_aa_Notation).
    std::string GetSimpleExponent(std::string_view format) const;

    void OnBeforeSerialize() { saveString = ToString(); }
    // std::invalid_argument when saveString is not an integer.
    void OnAfterDeserialize() { value = Parse(saveString).value; }
    // XML object encoding: the element's text is the decimal value.
    void WriteXml(pugi::xml_node& node) const;
    void ReadXml(const pugi::xml_node& node);

private:
    static int64_t Widen(std::signed_integral auto v) { return static_cast<int64_t>(v); }
    static uint64_t Widen(std::unsigned_integral auto v) { return static_cast<uint64_t>(v); }
    static mpz_class FromWide(int64_t v);
    static mpz_class FromWide(uint64_t v);
    static std::strong_ordering Order(int c) {
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }
};
