#pragma once
// One argument of a composite format ("{0:F2}"): a number, a bool or a text. Text arguments given as
// views (const char*, std::string_view, an lvalue std::string) are not copied, so a FormatArg must not
// outlive what it was made from; temporaries of std::string and the text of ToString() are owned.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

class FormatArg {
public:
    enum class Kind { Bool, Char, Signed, Unsigned, Float, Double, Text };

    FormatArg(bool value) : kind(Kind::Bool) { data.b = value; }
    FormatArg(char value) : kind(Kind::Char) { data.c = value; }

    // Every integer type except bool and the character types; the bit width is kept for hexadecimal output
    // of negative values (two's complement of the argument's own width).
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
             !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>)
        FormatArg(T value)
        : bits(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            kind = Kind::Signed;
            data.i = static_cast<int64_t>(value);
        } else {
            kind = Kind::Unsigned;
            data.u = static_cast<uint64_t>(value);
        }
    }

    FormatArg(float value) : kind(Kind::Float) { data.f = value; }
    FormatArg(double value) : kind(Kind::Double) { data.d = value; }
    FormatArg(long double value) : FormatArg(static_cast<double>(value)) {}

    // A null text formats as an empty text.
    FormatArg(std::nullptr_t) : kind(Kind::Text) {}
    FormatArg(const char* value)
        : kind(Kind::Text), view(value ? std::string_view(value) : std::string_view()) {}
    FormatArg(char* value) : FormatArg(static_cast<const char*>(value)) {}
    FormatArg(std::string_view value) : kind(Kind::Text), view(value) {}
    FormatArg(const std::string& value) : kind(Kind::Text), view(value) {}
    FormatArg(std::string&& value) : kind(Kind::Text), owned(std::move(value)), ownsText(true) {}

    template <HasToString T>
    FormatArg(const T& value) : kind(Kind::Text), owned(std::string(value.ToString())), ownsText(true) {}

    // Other pointers would silently turn into bools.
    template <class T>
    FormatArg(T*) = delete;

    Kind GetKind() const { return kind; }
    int Bits() const { return bits; }
    bool AsBool() const { return data.b; }
    char AsChar() const { return data.c; }
    int64_t AsSigned() const { return data.i; }
    uint64_t AsUnsigned() const { return data.u; }
    float AsFloat() const { return data.f; }
    double AsDouble() const { return data.d; }
    std::string_view AsText() const { return ownsText ? std::string_view(owned) : view; }

private:
    Kind kind = Kind::Text;
    int bits = 0;
    union {
        bool b;
        char c;
        int64_t i;
        uint64_t u;
        float f;
        double d;
    } data{};
    std::string_view view;
    std::string owned;
    bool ownsText = false;
};
