/*
 * Checks composite formatting, where numbered items in braces are replaced by arguments with
 * optional alignment and format specifier. Two tables drive most of it: one pairs a format and its
 * arguments with the exact text, the other with the error message. Both go through the form that
 * reports failure by its return value. Smaller tests then cover the throwing forms, the lifetime
 * of text held by arguments and the helpers that format a single number. Expected texts are exact,
 * so digits, exponent width, signs and padding are all fixed here.
 */
#include "src/util/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Stands for a user-defined type: an object with a ToString method can be passed as an argument
// and is formatted as the text it returns.
struct Version {
    std::string ToString() const { return "v1.2.3"; }
};

struct Case {
    std::string_view format;
    // One row can mix types, and the type matters: -1 as an int gives eight hexadecimal digits
    // with X, while an int8_t gives two.
    std::vector<FormatArg> args;
    // In the error table this field holds the expected message instead of the output.
    std::string_view expected;
};

// Not-a-number and the infinities print as words under a valid specifier too: F2 gives "NaN" and
// #,# gives "-Infinity".
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// clang-format off
const std::vector<Case>& Cases() {
    // Some rows need working out. With "0,," each trailing comma divides by 1000, so 1234567890
    // becomes 1234.57 and prints as 1235. With "0.00;(0.00);zero" the value -0.001 rounds to
    // nothing and takes the zero section; without a third section it prints 0.00 with no sign. An
    // empty second section falls back to the first, so -3 keeps its minus. F100 is not read as a
    // precision but as a custom format: F and 1 are literal, and 1.5 rounds to 2, which fills the
    // two zeros as 02, giving F102.
    static const std::vector<Case> cases = {
        // Items, escapes, alignment
        {"no items", {}, "no items"},
        {"a{0}b{1}c", {"x", 2}, "axb2c"},
        {"{1}{0}{1}", {1, 2}, "212"},
        {"{{0}}", {}, "{0}"},
        {"{{{0}}}", {7}, "{7}"},
        {"}}{{", {}, "}{"},
        {"{0,6}", {42}, "    42"},
        {"{0,-6}|", {42}, "42    |"},
        {"{0,2}", {12345}, "12345"},
        {"{0 ,5:F1}", {1.25}, "  1.3"},
        {"{0,8:F2}", {3.14159}, "    3.14"},
        {"{0,-8:N0}|", {1234.5}, "1,235   |"},
        {"{0:}", {1.5}, "1.5"},
        {"{0:{{}}}", {"t"}, "t"},
        {"{0,4}", {"\xC3\xA9"}, "   \xC3\xA9"},
        // Texts, bools, chars: a format specifier is ignored, the alignment kept
        {"{0,5}", {"ab"}, "   ab"},
        {"{0,-5:F2}|", {std::string("ab")}, "ab   |"},
        {"{0:Z}", {std::string_view("abc")}, "abc"},
        {"{0,6:#.#} {1}", {"1.235", "M"}, " 1.235 M"},
        {"{0:F2} {1}", {true, false}, "True False"},
        {"{0}{1}", {'c', static_cast<const char*>(nullptr)}, "c"},
        {"{0}", {Version{}}, "v1.2.3"},
        // Integers
        {"{0}", {-42}, "-42"},
        {"{0}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
        {"{0}", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
        {"{0:D5} {1:D5} {2:D} {3:d1}", {42, -42, 7, 123}, "00042 -00042 7 123"},
        {"{0:X} {1:x4} {2:X}", {255, 255, -1}, "FF 00ff FFFFFFFF"},
        {"{0:X} {1:X} {2:X} {3:X}", {int8_t{-1}, int64_t{-1}, short{-2}, uint8_t{200}}, "FF FFFFFFFFFFFFFFFF FFFE C8"},
        {"{0:N0} {1:N} {2:N0} {3:N0} {4:N0} {5:N0}", {1234567, 1234, -1234, 0, 999, 1000}, "1,234,567 1,234.00 -1,234 0 999 1,000"},
        {"{0:F} {1:F0} {2:F1}", {5, 5, -3}, "5.00 5 -3.0"},
        {"{0:E} {1:e2} {2:E0}", {12345, 12345, 0}, "1.234500E+004 1.23e+004 0E+000"},
        {"{0:P} {1:P0}", {1, -3}, "100.00 % -300 %"},
        {"{0:G} {1:G3} {2:G10}", {12345, 12345, 12345}, "12345 1.23E+04 12345"},
        {"{0:C}|{1:C0}", {1234, -5}, "\xC2\xA4" "1,234.00|(\xC2\xA4" "5)"},
        {"{0:#,#}|{1:#,#}", {12345, 0}, "12,345|"},
        {"{0:0} {1:00} {2:00} {3:0,0}", {7, 7, 123, 1234567}, "7 07 123 1,234,567"},
        {"{0:#,##0.00}", {1234567}, "1,234,567.00"},
        {"{0:0,,} {1:0,.0}", {1234567890, 1250}, "1235 1.3"},
        {"{0:0.0E0} {1:00E+00}", {12345, 12345}, "1.2E4 12E+03"},
        // Doubles without a format specifier: shortest round-trip, exponent below -4 or from 15 digits on
        {"{0} {1} {2}", {1.5, 0.1 + 0.2, 1.0 / 3}, "1.5 0.30000000000000004 0.3333333333333333"},
        {"{0} {1} {2}", {1e14, 1e15, 1e20}, "100000000000000 1E+15 1E+20"},
        {"{0} {1} {2}", {0.0001, 0.00001, 1.5e-7}, "0.0001 1E-05 1.5E-07"},
        {"{0} {1}", {123456789012345680.0, 12345678901234568.0}, "1.2345678901234568E+17 12345678901234568"},
        {"{0} {1} {2}", {-60.0, -0.0, 0.0}, "-60 0 0"},
        {"{0} {1}", {5e-324, std::numeric_limits<double>::max()}, "5E-324 1.7976931348623157E+308"},
        {"{0} {1} {2} {3:F2} {4:#,#}", {NaN, INF, -INF, NaN, -INF}, "NaN Infinity -Infinity NaN -Infinity"},
        {"{0:R} {1:G} {2:G0} {3:r}", {0.1, 0.1, 1e15, 1e-20}, "0.1 0.1 1E+15 1e-20"},
        // Floats without a format specifier: shortest round-trip as a float, exponent from 7 digits on
        {"{0} {1} {2}", {0.1f, 1.1f, 0.3f}, "0.1 1.1 0.3"},
        {"{0} {1} {2}", {1e7f, 1234567.0f, 16777216.0f}, "1E+07 1234567 16777216"},
        {"{0} {1}", {3.4028235e38f, 1e-5f}, "3.4028235E+38 1E-05"},
        // Fixed: 15 significant digits (7 for floats), then half away from zero
        {"{0:F2} {1:F2} {2:F2}", {2.675, 0.125, -0.125}, "2.68 0.13 -0.13"},
        {"{0:F2} {1:F2} {2:F3}", {-0.001, 1.005, 1.0005}, "0.00 1.01 1.001"},
        {"{0:F0} {1:F0} {2:F0} {3:F0}", {0.5, 1.5, 2.5, -2.5}, "1 2 3 -3"},
        {"{0:F0}", {1e20}, "100000000000000000000"},
        {"{0:F1} {1:F} {2:f1}", {0.06, 123.456, 12345.678}, "0.1 123.46 12345.7"},
        {"{0:F10} {1:F20}", {0.1f, 0.1}, "0.1000000000 0.10000000000000000000"},
        {"{0:F2} {1:F2}", {0.125f, 2.675f}, "0.13 2.68"},
        {"{0:F1}", {2.25}, "2.3"},
        // Number, percent, exponent, general
        {"{0:N2} {1:N} {2:N0} {3:N2}", {1234567.891, -1234.5, 0.5, 999.999}, "1,234,567.89 -1,234.50 1 1,000.00"},
        {"{0:P} {1:P1} {2:P0} {3:P0}", {0.125, 0.12345, -0.5, 12.345}, "12.50 % 12.3 % -50 % 1,235 %"},
        {"{0:E} {1:e2} {2:E2}", {1234.5678, 1234.5678, 0.0}, "1.234568E+003 1.23e+003 0.00E+000"},
        {"{0:E3} {1:E0} {2:E4}", {-0.00012345, 1e100, 1234567.8}, "-1.235E-004 1E+100 1.2346E+006"},
        {"{0:E16}", {0.1}, "1.0000000000000001E-001"},
        {"{0:G3} {1:G2} {2:G5} {3:G2}", {1234.5678, 0.00001234, 123.456, 100.0}, "1.23E+03 1.2E-05 123.46 1E+02"},
        {"{0:g2} {1:G17}", {1e-10, 0.1}, "1e-10 0.10000000000000001"},
        // Custom formats
        {"{0:0.000} {1}", {1.505, "K"}, "1.505 K"},
        {"{0:0.##} {1:0.##} {2:0.##} {3:0.####}", {1.5, 2.0, 2.005, 1.23456}, "1.5 2 2.01 1.2346"},
        {"{0:#.###}|{1:#.###}|{2:#.###}|{3:#.###}", {0.5, 1234.5678, 0.0, 1.505f}, ".5|1234.568||1.505"},
        {"{0:#,##0.00}|{1:#,##0.00}|{2:#,##0.00}", {1234567.891, 0.0, -1234.5}, "1,234,567.89|0.00|-1,234.50"},
        {"{0:#,#} {1:#,#}", {12345.0, 1e20}, "12,345 100,000,000,000,000,000,000"},
        {"{0:0.0} {1:0.0} {2:0} {3:0}", {1.25, -0.04, 5.0, 2.5}, "1.3 0.0 5 3"},
        {"{0:00.00} {1:#0.#} {2:#0.#}", {1.5, 0.05, 0.04}, "01.50 0.1 0"},
        {"{0:0.00}, {1:0.00}", {0.5f, 1.0f / 3}, "0.50, 0.33"},
        {"{3:0}:{5:00}", {0, 0, 0, 5, 0, 7}, "5:07"},
        {"{0:0} days", {3.0}, "3 days"},
        {"{0:0 'pts'}|{1:\"#\"0}|{2:\\#0}|{3:0 \"a;b\"}", {5, 5, 5, 5}, "5 pts|#5|#5|5 a;b"},
        {"{0:0;(0)} {1:0;(0)} {2:0;(0);zero}", {-5, 5, 0}, "(5) 5 zero"},
        {"{0:0.00;(0.00);zero} {1:0.00;(0.00)} {2:0;;zero}", {-0.001, -0.001, -3}, "zero 0.00 -3"},
        {"{0:0%} {1:0.0\xE2\x80\xB0}", {0.256, 0.0125}, "26% 12.5\xE2\x80\xB0"},
        {"{0:0.00E+00} {1:0.0e0} {2:0.0E-00} {3:#E0}", {12345.0, 0.000123, 12345.0, 0.0}, "1.23E+04 1.2e-4 1.2E04 0E0"},
        {"{0:Total: 0}", {9}, "Total: 9"},
        {"{0:F100}", {1.5}, "F102"},
    };
    return cases;
}

// Each row: format, arguments, the message of the error.
const std::vector<Case>& ErrorCases() {
    // The three messages separate broken syntax, an index without an argument and a specifier the
    // argument's type does not accept. "{-1}" is a syntax error because an index must start with a
    // digit, while "{1}" with one argument is well formed but out of range. R fails for integers,
    // and D and X fail for floating-point values. An unknown letter such as Q is rejected even for
    // NaN, which would otherwise print as a word.
    static const std::vector<Case> cases = {
        {"{0", {1}, FORMAT_ERROR_MALFORMED},
        {"{0}}", {1}, FORMAT_ERROR_MALFORMED},
        {"a } b", {}, FORMAT_ERROR_MALFORMED},
        {"a { b", {}, FORMAT_ERROR_MALFORMED},
        {"{", {}, FORMAT_ERROR_MALFORMED},
        {"{}", {1}, FORMAT_ERROR_MALFORMED},
        {"{a}", {1}, FORMAT_ERROR_MALFORMED},
        {"{ 0}", {1}, FORMAT_ERROR_MALFORMED},
        {"{-1}", {1}, FORMAT_ERROR_MALFORMED},
        {"{0,}", {1}, FORMAT_ERROR_MALFORMED},
        {"{0,-}", {1}, FORMAT_ERROR_MALFORMED},
        {"{0,x}", {1}, FORMAT_ERROR_MALFORMED},
        {"{0:F2", {1}, FORMAT_ERROR_MALFORMED},
        {"{0:{}", {1}, FORMAT_ERROR_MALFORMED},
        {"{0 x}", {1}, FORMAT_ERROR_MALFORMED},
        {"{0,10000000}", {1}, FORMAT_ERROR_MALFORMED},
        {"{1}", {1}, FORMAT_ERROR_INDEX},
        {"{0}", {}, FORMAT_ERROR_INDEX},
        {"ok {0} then {1000000000}", {1}, FORMAT_ERROR_INDEX},
        {"{0:Z}", {5}, FORMAT_ERROR_SPEC},
        {"{0:R}", {5}, FORMAT_ERROR_SPEC},
        {"{0:D2}", {1.5}, FORMAT_ERROR_SPEC},
        {"{0:X}", {1.5f}, FORMAT_ERROR_SPEC},
        {"{0:Q}", {NaN}, FORMAT_ERROR_SPEC},
    };
    return cases;
}
// clang-format on

TEST(Format, TableOfCases) {
    const auto& cases = Cases();
    // Rows have no names, so the index goes into each failure message. The checks do not stop the
    // test, which lets one run report all failing rows.
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::string out;
        std::string error;
        // The error text is printed on failure because it tells which of the three kinds of error
        // a row ran into.
        const bool ok = TryFormat(c.format, c.args, out, error);
        EXPECT_TRUE(ok) << "case " << i << " \"" << c.format << "\": " << error;
        EXPECT_EQ(out, c.expected) << "case " << i << " \"" << c.format << "\"";
    }
}

TEST(Format, ErrorsAreReportedAndLeaveTheOutputAlone) {
    const auto& cases = ErrorCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // A marker value shows whether a failed call wrote anything. The row "ok {0} then
        // {1000000000}" has valid text and a valid item before the bad one, so partly built output
        // would be caught.
        std::string out = "untouched";
        std::string error;
        EXPECT_FALSE(TryFormat(c.format, c.args, out, error)) << "case " << i << " \"" << c.format << "\"";
        EXPECT_EQ(error, c.expected) << "case " << i << " \"" << c.format << "\"";
        EXPECT_EQ(out, "untouched") << "case " << i;
    }
}

TEST(Format, ThrowingFormsRaiseFormatErrorWithTheMessage) {
    // Arguments can follow the format directly, as here, or come as one braced list, as in the
    // next line. The value 2.25 is a tie at one decimal and rounds away from zero to 2.3.
    EXPECT_EQ(Format("{0}-{1:F1}", 3, 2.25), "3-2.3");
    EXPECT_EQ(Format("{0}/{1}", {1, "x"}), "1/x");
    EXPECT_EQ(Format("plain"), "plain");
    try {
        // The only argument has index 0, so asking for index 1 must throw; reaching the next line
        // is a failure.
        Format("{1}", 1);
        FAIL() << "no error";
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()), FORMAT_ERROR_INDEX);
    }
    EXPECT_THROW(Format("{0:Z}", {5}), FormatError);
}

TEST(Format, OwnedTextSurvivesCopies) {
    std::vector<FormatArg> args;
    // Both arguments are made from temporaries that are gone after these lines, so each has to
    // keep its own text. Forty characters are more than common string implementations store inside
    // the object itself, which makes a shared or dangling buffer more likely to show.
    args.emplace_back(std::string(40, 'a'));
    args.emplace_back(Version{});
    const std::vector<FormatArg> copy = args;
    // Clearing the originals before formatting proves that the copies do not refer to text owned
    // by the first list.
    args.clear();
    EXPECT_EQ(Format("{0}|{1}", std::span<const FormatArg>(copy)), std::string(40, 'a') + "|v1.2.3");
}

TEST(Format, NumberHelpers) {
    // The helper takes the bare specifier without braces. The double nearest to 2.675 lies
    // slightly below it, but rounding to 15 significant digits first restores the tie, which then
    // goes up to 2.68.
    EXPECT_EQ(FormatNumber(2.675, "F2"), "2.68");
    EXPECT_EQ(FormatNumber(1.5f, "0.#"), "1.5");
    EXPECT_EQ(FormatNumber(1234567, "N0"), "1,234,567");
    // 1234567.8 is 1.2345678 x 10^6; four decimals round it to 1.2346, and E writes the exponent
    // with at least three digits.
    EXPECT_EQ(FormatNumber(1234567.8, "E4"), "1.2346E+006");
    // Text has no numeric format, so the specifier is ignored and not reported as an error.
    EXPECT_EQ(FormatNumber("text", "F2"), "text");
    EXPECT_THROW(FormatNumber(1.0, "Z"), FormatError);
    EXPECT_EQ(ToInvariantString(0.1f), "0.1");
    EXPECT_EQ(ToInvariantString(0.1), "0.1");
    // The switch to an exponent depends on the type: a double changes at 1E+15, a float already at
    // 1E+07.
    EXPECT_EQ(ToInvariantString(1e15), "1E+15");
    EXPECT_EQ(ToInvariantString(1e7f), "1E+07");
    // A float prints the shortest digits that identify it as a float, hence 0.1 above. Widened to
    // double, the same value needs more digits to be told apart from its neighbours, so the
    // float's rounding error becomes visible.
    EXPECT_EQ(ToInvariantString(static_cast<double>(0.1f)), "0.10000000149011612");
}

}  // namespace
