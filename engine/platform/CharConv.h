#pragma once
// Floating-point to_chars/from_chars with the standard's results. Integers go straight to <charconv>.
// Where the C++ library lacks the floating forms (the browser toolchain's), the portable versions below do
// the work; they are built everywhere so that tests hold them to the standard library's output.
#include <charconv>

namespace engine {

// Shortest form that reads back as the same value, fixed or scientific, whichever is shorter.
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
// Shortest digits in scientific form ("1.5e+07").
std::to_chars_result ToCharsScientific(char* first, char* last, double value);
std::to_chars_result ToCharsScientific(char* first, char* last, float value);
// Scientific form with `precision` digits after the point, rounded as printf's %.*e.
std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision);
std::to_chars_result ToCharsScientific(char* first, char* last, float value, int precision);
// chars_format::general parsing: no leading blanks or '+', "inf"/"nan" accepted, out of range is
// result_out_of_range.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

namespace portable {
std::to_chars_result ToChars(char* first, char* last, double value, bool isFloat, bool scientific);
std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
}  // namespace portable

}  // namespace engine
