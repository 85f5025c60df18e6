#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

// Lexical forms of simple values in the XML object encoding (the XML Schema built-in types): integers in
// decimal, booleans as true or false, floating-point numbers in their shortest round-trip form, text as it
// stands. Other simple types (enumerations by member name, dates, big numbers) specialise XmlValueTraits:
//
//   template <> struct XmlValueTraits<MyEnum> {
//       static constexpr std::string_view TYPE_NAME = "MyEnum";
//       static std::string ToText(MyEnum v);
//       static MyEnum FromText(std::string_view text);  // throws SaveFormatError
//   };
//
// TYPE_NAME is the element name used where the value stands alone (a map's key or value, a list item).
template <class T>
struct XmlValueTraits;

class XmlLexical {
public:
    static std::string FormatDouble(double v);
    static std::string FormatFloat(float v);
    static double ParseDouble(std::string_view text);
    static float ParseFloat(std::string_view text);
    static int64_t ParseSigned(std::string_view text, int64_t min, int64_t max);
    static uint64_t ParseUnsigned(std::string_view text, uint64_t max);
    static bool ParseBool(std::string_view text);
};

template <>
struct XmlValueTraits<std::string> {
    static constexpr std::string_view TYPE_NAME = "string";
    static std::string ToText(const std::string& v) { return v; }
    static std::string FromText(std::string_view text) { return std::string(text); }
};

template <>
struct XmlValueTraits<bool> {
    static constexpr std::string_view TYPE_NAME = "boolean";
    static std::string ToText(bool v) { return v ? "true" : "false"; }
    static bool FromText(std::string_view text) { return XmlLexical::ParseBool(text); }
};

template <>
struct XmlValueTraits<double> {
    static constexpr std::string_view TYPE_NAME = "double";
    static std::string ToText(double v) { return XmlLexical::FormatDouble(v); }
    static double FromText(std::string_view text) { return XmlLexical::ParseDouble(text); }
};

template <>
struct XmlValueTraits<float> {
    static constexpr std::string_view TYPE_NAME = "float";
    static std::string ToText(float v) { return XmlLexical::FormatFloat(v); }
    static float FromText(std::string_view text) { return XmlLexical::ParseFloat(text); }
};

namespace xml_detail {

template <class T>
struct IntegerTraits {
    static std::string ToText(T v) { return std::to_string(v); }
    static T FromText(std::string_view text) {
        if constexpr (std::is_signed_v<T>) {
            return static_cast<T>(XmlLexical::ParseSigned(text, INT64_C(0) + std::numeric_limits<T>::min(),
                                                          INT64_C(0) + std::numeric_limits<T>::max()));
        } else {
            return static_cast<T>(
                XmlLexical::ParseUnsigned(text, UINT64_C(0) + std::numeric_limits<T>::max()));
        }
    }
};

}  // namespace xml_detail

#define PS_XML_INTEGER_TRAITS(TYPE, NAME)                           \
    template <>                                                     \
    struct XmlValueTraits<TYPE> : xml_detail::IntegerTraits<TYPE> { \
        static constexpr std::string_view TYPE_NAME = NAME;         \
    };
PS_XML_INTEGER_TRAITS(int8_t, "byte")
PS_XML_INTEGER_TRAITS(uint8_t, "unsignedByte")
PS_XML_INTEGER_TRAITS(int16_t, "short")
PS_XML_INTEGER_TRAITS(uint16_t, "unsignedShort")
PS_XML_INTEGER_TRAITS(int32_t, "int")
PS_XML_INTEGER_TRAITS(uint32_t, "unsignedInt")
PS_XML_INTEGER_TRAITS(int64_t, "long")
PS_XML_INTEGER_TRAITS(uint64_t, "unsignedLong")
#undef PS_XML_INTEGER_TRAITS
