/*
 * Converts numbers and booleans to and from the text of XML values. FormatDouble and FormatFloat
 * share FormatShortest and differ only in the exponent at which scientific notation begins. The
 * parsing methods trim XML white space, accept the remaining text only when it matches as a whole,
 * and report anything else through BadValue as a SaveFormatError.
 */
#include "src/persistence/XmlValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/platform/CharConv.h"
#include "src/persistence/SaveErrors.h"

namespace {

// Text that is empty or all white space gives an empty view, which the parsing methods reject.
std::string_view TrimXmlSpace(std::string_view text) {
    const size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

// The noreturn attribute is what lets ParseBool end with this call instead of a return.
[[noreturn]] void BadValue(std::string_view kind) {
    throw SaveFormatError("XML: a value is not a valid " + std::string(kind));
}

// Lays the shortest round-trip digits out as the platform's "R" format does: plain decimal for decimal
// exponents in [-4, limit), otherwise d.dddE+XX with at least two exponent digits.
template <class F>
std::string FormatShortest(F v, int scientificFrom) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[64];
    // Scientific form separates the digits from the magnitude: 1234.5 is 1.2345e+03, giving digits
    // "12345" and exponent 3 for the layout below.
    auto r = engine::ToCharsScientific(buf, buf + sizeof buf, v);
    std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
    const bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    const size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.') digits.push_back(c);
    }
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    // std::from_chars does not accept a leading plus sign.
    if (expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    // Zero needs no layout, but negative zero keeps its sign and becomes "-0".
    if (digits == "0") return out + "0";
    // With the limit 15, 1e14 is written out as 100000000000000 while 1e15 becomes "1E+15";
    // 0.000015 has exponent -5 and becomes "1.5E-05".
    if (exponent >= scientificFrom || exponent < -4) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int a = exponent < 0 ? -exponent : exponent;
        if (a < 10) out.push_back('0');
        out += std::to_string(a);
    } else if (exponent < 0) {
        out += "0.";
        // For 0.00012 the exponent is -4, so three zeros go between the point and the digits "12".
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        // Exponent 3 means four integer digits: "12345" is split into 1234.5, while "12" is padded
        // to 1200.
        const auto intDigits = static_cast<size_t>(exponent + 1);
        if (digits.size() <= intDigits) {
            out += digits;
            out.append(intDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, intDigits);
            out.push_back('.');
            out.append(digits, intDigits);
        }
    }
    return out;
}

template <class F>
F ParseFloating(std::string_view text, std::string_view kind) {
    text = TrimXmlSpace(text);
    if (text == "INF") return std::numeric_limits<F>::infinity();
    if (text == "-INF") return -std::numeric_limits<F>::infinity();
    if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // The character filter keeps spellings such as "inf" and "nan" from reaching the conversion;
    // only the exact forms above are accepted.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) BadValue(kind);
    F v{};
    auto r = engine::FromChars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) BadValue(kind);
    return v;
}

}  // namespace

std::string XmlLexical::FormatDouble(double v) {
    return FormatShortest(v, 15);
}

std::string XmlLexical::FormatFloat(float v) {
    return FormatShortest(v, 7);
}

double XmlLexical::ParseDouble(std::string_view text) {
    return ParseFloating<double>(text, "double");
}

float XmlLexical::ParseFloat(std::string_view text) {
    return ParseFloating<float>(text, "float");
}

int64_t XmlLexical::ParseSigned(std::string_view text, int64_t min, int64_t max) {
    text = TrimXmlSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Read without its sign, because the magnitude of the lowest int64_t does not fit in an
    // int64_t. A second sign fails here, as the unsigned conversion takes none.
    uint64_t magnitude = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) BadValue("integer");
    if (negative) {
        // Gets the magnitude of min without overflow by negating min + 1: for -128 that is 127 + 1
        // = 128.
        if (magnitude > static_cast<uint64_t>(-(min + 1)) + 1) BadValue("integer in range");
        // Avoids the same overflow on the way back: 128 becomes -127 - 1 = -128. Zero is split off
        // because magnitude - 1 would wrap.
        return magnitude == 0 ? 0 : -static_cast<int64_t>(magnitude - 1) - 1;
    }
    if (magnitude > static_cast<uint64_t>(max)) BadValue("integer in range");
    return static_cast<int64_t>(magnitude);
}

uint64_t XmlLexical::ParseUnsigned(std::string_view text, uint64_t max) {
    text = TrimXmlSpace(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    uint64_t value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // A minus sign fails the conversion, so "-1" is refused rather than wrapped to a large value.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || value > max) {
        BadValue("unsigned integer");
    }
    return value;
}

bool XmlLexical::ParseBool(std::string_view text) {
    text = TrimXmlSpace(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    BadValue("boolean");
}
