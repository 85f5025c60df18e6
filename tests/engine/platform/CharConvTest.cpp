/*
 * Checks the portable number formatting and parsing against std::to_chars and std::from_chars,
 * which serve as the reference. Small helpers turn each writer's end pointer into a string, so a
 * table of doubles can be written both ways and compared character for character, as double and
 * again as float. Parsing uses a table that gives the text, the expected error and the characters
 * used, and both parsers have to agree with it. The tests share no state and can run in any order.
 */
#include "engine/platform/CharConv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace engine;

namespace {

// Without a format argument to_chars picks fixed or scientific notation, whichever is shorter, and
// fixed on a tie: 100 stays 100, while 1e21 keeps its exponent. The output has no terminating
// zero, so r.ptr marks its end.
std::string Std(double v, bool scientific) {
    char buf[64];
    auto r = scientific ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
                        : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
// The float overload is needed because fewer digits identify a float: 0.1f gives 0.1, but the same
// value widened to double gives 0.10000000149011612.
std::string StdF(float v, bool scientific) {
    char buf[64];
    auto r = scientific ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
                        : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
// A float widens to double without loss, so isFloat alone tells ToChars to stop at the digits a
// float needs.
std::string Portable(double v, bool isFloat, bool scientific) {
    char buf[64];
    auto r = portable::ToChars(buf, buf + sizeof buf, v, isFloat, scientific);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

// The portable forms stand in for the standard library where it lacks them, so they must spell every
// value exactly as the standard library does here.
TEST(CharConvTest, PortableShortestFormsMatchTheStandardLibrary) {
    // Includes both ends of the double range, both zeros, 0.1 + 0.2, which needs 17 digits
    // (0.30000000000000004), and 9007199254740993, which no double holds and which becomes ...992.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.1,
                             0.3,
                             1.5,
                             61.5,
                             100.0,
                             1234567.0,
                             1e15,
                             1e16,
                             1e21,
                             123456789012345680.0,
                             1e-5,
                             0.000123,
                             1.25e-7,
                             5e-324,
                             1.7976931348623157e308,
                             2.5e10,
                             1e22,
                             9007199254740993.0,
                             0.1 + 0.2,
                             1.0 / 3.0,
                             -42.125,
                             1e100};
    for (double v : values) {
        EXPECT_EQ(Portable(v, false, false), Std(v, false)) << v;
        EXPECT_EQ(Portable(v, false, true), Std(v, true)) << v;
        const float f = static_cast<float>(v);
        // 1e100 and the largest double exceed the float range and are compared as doubles only.
        if (std::isfinite(f)) {
            EXPECT_EQ(Portable(f, true, false), StdF(f, false)) << f;
            EXPECT_EQ(Portable(f, true, true), StdF(f, true)) << f;
        }
    }
    EXPECT_EQ(Portable(std::numeric_limits<double>::infinity(), false, false), "inf");
    EXPECT_EQ(Portable(-std::numeric_limits<double>::infinity(), false, true), "-inf");
    EXPECT_EQ(Portable(std::numeric_limits<double>::quiet_NaN(), false, false), "nan");
}

TEST(CharConvTest, PortableScientificWithPrecisionMatchesTheStandardLibrary) {
    const double values[] = {0.0, 1.0, 2.5, 0.125, 123456.789, 9.999999, 1e-300, 6.02214076e23};
    for (double v : values) {
        // Precision counts digits after the point. At 3, 9.999999 rounds to 1.000e+01, so the
        // carry has to reach the exponent; at 0, 2.5 is an exact tie and goes to the even digit,
        // 2e+00.
        for (int precision : {0, 1, 3, 6, 16}) {
            char a[128], b[128];
            auto ra = portable::ToCharsScientific(a, a + sizeof a, v, precision);
            auto rb = std::to_chars(b, b + sizeof b, v, std::chars_format::scientific, precision);
            EXPECT_EQ(std::string(a, ra.ptr), std::string(b, rb.ptr)) << v << " " << precision;
        }
    }
}

TEST(CharConvTest, PortableToCharsReportsASmallBuffer) {
    char buf[4];
    // The text needs eight characters and the buffer has four. As with to_chars, ptr is then the
    // end of the buffer, not the end of usable text.
    auto r = portable::ToChars(buf, buf + sizeof buf, 123456.5, false, false);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

struct ParseCase {
    const char* text;
    std::errc error;
    size_t used;  // characters consumed
};

TEST(CharConvTest, PortableFromCharsMatchesTheStandardLibrary) {
    // Parsing takes the longest valid prefix: an exponent without digits is left unread, so 1e
    // uses one character, and 0x10 reads as 0. 1e400 is well formed, so its five characters are
    // consumed although the value does not fit.
    const ParseCase cases[] = {
        {"1.5", std::errc(), 3},
        {"-0.25e2", std::errc(), 7},
        {"1e", std::errc(), 1},
        {"1e+", std::errc(), 1},
        {".5", std::errc(), 2},
        {"5.", std::errc(), 2},
        {"12abc", std::errc(), 2},
        {"inf", std::errc(), 3},
        {"-Infinity", std::errc(), 9},
        {"nan", std::errc(), 3},
        {"0x10", std::errc(), 1},
        {"1e400", std::errc::result_out_of_range, 5},
        {"+1", std::errc::invalid_argument, 0},
        {" 1", std::errc::invalid_argument, 0},
        {"", std::errc::invalid_argument, 0},
        {".", std::errc::invalid_argument, 0},
        {"-", std::errc::invalid_argument, 0},
        {"e5", std::errc::invalid_argument, 0},
    };
    for (const ParseCase& c : cases) {
        const std::string text = c.text;
        // No case parses to 7, so a 7 afterwards means that the output was not written.
        double mine = 7, theirs = 7;
        auto a = portable::FromChars(text.data(), text.data() + text.size(), mine);
        auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
        EXPECT_EQ(a.ec, c.error) << text;
        EXPECT_EQ(b.ec, c.error) << text;
        EXPECT_EQ(a.ptr - text.data(), static_cast<std::ptrdiff_t>(c.used)) << text;
        EXPECT_EQ(b.ptr - text.data(), static_cast<std::ptrdiff_t>(c.used)) << text;
        // NaN is unequal to itself, so for that row the error and the length are the whole check.
        if (c.error == std::errc() && !std::isnan(theirs)) EXPECT_EQ(mine, theirs) << text;
        if (c.error != std::errc()) EXPECT_EQ(mine, 7) << text;  // a failed parse leaves the value alone
    }
    float f = 0;
    const std::string small = "0.1";
    EXPECT_EQ(portable::FromChars(small.data(), small.data() + small.size(), f).ec, std::errc());
    EXPECT_EQ(f, 0.1f);
}

}  // namespace
