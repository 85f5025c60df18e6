#pragma once
// Composite formatting in the invariant culture: "{index[,alignment][:formatSpec]}" items with "{{" and
// "}}" escapes, the standard numeric formats (C, D, E, F, G, N, P, R, X with an optional precision of up
// to two digits) and custom numeric formats ("#,##0.00", "0.##", "0.0E+00", quoted literals, ";"
// sections). A format specifier given to a bool or a text is ignored; its alignment still applies.
//
// Numbers:
// - Integers are formatted from their exact digits.
// - Doubles are first rounded to 15 significant digits (floats to 7), then rounded half away from zero at
//   the requested position, so 2.675 with "F2" gives "2.68" and 0.125 gives "0.13". "E" and "G" with a
//   precision beyond 15 (7) take that many correctly rounded digits instead.
// - With no specifier (or "G", "G0", "R") a double is written in its shortest round-trip form; see
//   ToInvariantString.
// - A value that rounds to zero never carries a minus sign ("0.00" for -0.001 with "F2", "0" for -0.0).
// - NaN and the infinities read "NaN", "Infinity" and "-Infinity" whatever the specifier.
#include <concepts>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "src/util/FormatArg.h"

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The messages of the three kinds of error, worded as the platform words them.
inline constexpr std::string_view FORMAT_ERROR_MALFORMED = "Input string was not in a correct format.";
inline constexpr std::string_view FORMAT_ERROR_INDEX =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
inline constexpr std::string_view FORMAT_ERROR_SPEC = "Format specifier was invalid.";

// Fills out and returns true, or leaves out untouched, sets error to the message and returns false.
bool TryFormat(std::string_view format, std::span<const FormatArg> args, std::string& out,
               std::string& error);
inline bool TryFormat(std::string_view format, std::initializer_list<FormatArg> args, std::string& out,
                      std::string& error) {
    return TryFormat(format, std::span<const FormatArg>(args.begin(), args.size()), out, error);
}

// Throw FormatError on a bad format.
std::string Format(std::string_view format, std::span<const FormatArg> args);
inline std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}
template <class... Args>
requires(std::constructible_from<FormatArg, const Args&>&&...) std::string
    Format(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(nullptr)};
    return Format(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

// One value through one format specifier, as the text of "{0:specifier}"; throws FormatError on a bad specifier.
std::string FormatNumber(const FormatArg& value, std::string_view specifier);

// The shortest text that reads back as the same value. Exponent notation ("1E+15", "1.5E-05") is used when
// the decimal exponent is below -4, or when it is at least the larger of the digit count and 15 (7 for a
// float), so 1e14 reads "100000000000000" and 1e15 reads "1E+15".
std::string ToInvariantString(double value);
std::string ToInvariantString(float value);
