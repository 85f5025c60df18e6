/*
 * Checks how powers of ten get their names and how numbers are cut or rounded to fit beside them.
 * A table supplies abbreviations and long names in steps of three digits, while the letter
 * notations use K, M, B and T and then one or two letters. The formatters differ on purpose in
 * where the letters begin, whether digits are cut or rounded, and when a number stays plain, so an
 * expected text from one test does not carry over to another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "src/util/Exponent.h"
#include "src/util/ExponentExtentions.h"

namespace {

TEST(ExponentTable, RowsStepByThreeWithTheGivenNames) {
    // This stops the test on a wrong size, because the checks below index rows 63 and 103
    // directly.
    ASSERT_EQ(Exponent::Exponents.size(), 104u);
    for (size_t i = 0; i < Exponent::Exponents.size(); ++i)
        EXPECT_EQ(Exponent::Exponents[i].digits, int(3 * i));
    EXPECT_EQ(Exponent::Exponents[0].abbr, "");
    EXPECT_EQ(Exponent::Exponents[0].name, "");
    EXPECT_EQ(Exponent::Exponents[1].name, "Thousand");
    EXPECT_EQ(Exponent::Exponents[63].name, "Duosexagintillio");  // sic: the name as the table has it
    EXPECT_EQ(Exponent::Exponents[103].abbr, "Ducn");
}

TEST(ExponentTable, GetExponentPicksTheRowOfTheExponent) {
    struct Case {
        int exponent;
        int digits;
        const char* abbr;
        const char* name;
    } cases[] = {
        {-5, 0, "", ""},
        {0, 0, "", ""},
        {1, 0, "", ""},
        {3, 3, "K", "Thousand"},
        {5, 3, "K", "Thousand"},
        {6, 6, "M", "Million"},
        {15, 15, "Qn", "Quadrillion"},
        {306, 306, "Uncn", "Uncentillion"},
        {308, 306, "Uncn", "Uncentillion"},  // "Ducn" is never returned
        {309, 999, ".INF", "Infinity"},
        {std::numeric_limits<int>::max(), 999, ".INF", "Infinity"},
    };
    // An exponent is rounded down to a multiple of three, so 5 finds the row for 3. Anything below
    // 3, negatives included, gets the nameless first row, and from 309 on the Infinity row answers
    // in place of the table's last one.
    for (const Case& c : cases) {
        const Exponent::ExponentName& row = Exponent::GetExponent(c.exponent);
        EXPECT_EQ(row.digits, c.digits) << c.exponent;
        EXPECT_EQ(row.abbr, c.abbr) << c.exponent;
        EXPECT_EQ(row.name, c.name) << c.exponent;
    }
    // The addresses are compared because the lookup returns a reference to the shared row, not a
    // copy.
    EXPECT_EQ(&Exponent::GetExponent(309), &Exponent::Infinity);
}

TEST(ExponentLetters, EasyExponentNamesOneOrTwoLetters) {
    struct Case {
        int i;
        const char* letters;
    } cases[] = {{0, "a"}, {1, "b"}, {25, "z"}, {26, "aa"}, {51, "az"}, {52, "ba"}, {701, "zz"}};
    // Counting works like spreadsheet columns, with no digit for zero. 52 less the 26 single
    // letters is 26 = 1 * 26 + 0, giving "ba". Two letters end at 26 + 26 * 26 - 1 = 701, hence
    // the throw at 702.
    for (const Case& c : cases)
        EXPECT_EQ(Exponent::GetEasyExponent(c.i), c.letters) << c.i;
    EXPECT_THROW(Exponent::GetEasyExponent(702), std::out_of_range);
    EXPECT_THROW(Exponent::GetEasyExponent(-1), std::out_of_range);
    EXPECT_EQ(Exponent::GetBase26Letter(3), 'd');
}

TEST(ExponentLetters, AaNotation) {
    struct Case {
        double value;
        int exponential;
        const char* text;
    } cases[] = {
        {1.505, 3, "1.505 K"},
        {2, 15, "2 a"},
        {2, 18, "2 b"},
        {7.25, 6, "7.25 M"},
        {1, 9, "1 B"},
        {1, 12, "1 T"},
        {1.15, 3, "1.15 K"},       // the decimal 1.15, not the float just below it
        {1.23456, 4, "12.34 K"},   // 12.3456 cut to three decimals, then to five characters
        {999.9999, 3, "999.9 K"},  // cut, never rounded up
        {123.4567, 0, "123.4"},    // no group: the text alone, without the format
        {5, 1, "50"},
        {1.5, -1, "0.15"},
        {0.0004, 0, "0"},
        {-1.505, 3, "-1.50 K"},
        {1, 2120, "100 zz"},
    };
    // The text is cut to three decimals and then to five characters, and a minus sign uses up one
    // of them: -1.505 shows as -1.50. Letters start at 10^15, so exponent 2120 falls in group
    // (2118 - 15) / 3 = 701, "zz", with 10^2 left over as 100.
    for (const Case& c : cases) {
        EXPECT_EQ(Exponent::To_aa_Notation(c.value, c.exponential, "{0:0.000} {1}"), c.text)
            << c.value << "e" << c.exponential;
    }
    // The exact fraction 1.2346 is cut to 1.234 even though this format names no decimals;
    // rounding would give 1.235.
    EXPECT_EQ(Exponent::To_aa_Notation(mpq_class(12346, 10000), 6, "[{0}|{1}]"), "[1.234|M]");
    EXPECT_THROW(Exponent::To_aa_Notation(1.0, 2121, "{0} {1}"), std::out_of_range);
    // NaN is returned as bare text, without the format or a group name.
    EXPECT_EQ(Exponent::To_aa_Notation(std::numeric_limits<double>::quiet_NaN(), 3, "{0} {1}"), "NaN");
}

TEST(ExponentShort, MantissaAndExponent) {
    struct Case {
        float value;
        int exponent;
        const char* text;
    } cases[] = {
        {1.2345f, 4, "12.345 K"},
        {2, 6, "2 M"},
        {2, 9, "2 B"},
        {2, 12, "2 T"},
        {1.5f, 15, "1.5 b"},  // this form starts its letters one group later than the letter notation
        {0.5f, 6, ".5 M"},
        {2, 2117, "200 zz"},
        // Below four the number is shown whole.
        {1.234f, 3, "1234"},
        {5, 0, "5"},
        {1.5f, -1, ".15"},
    };
    // With letters one group further on, 2117 lies in group (2115 - 15) / 3 + 1 = 701, the last
    // one, and 2118 throws. Fractions lose their leading zero, as in ".5 M".
    for (const Case& c : cases) {
        EXPECT_EQ(Exponent::GetExponentShort(c.value, c.exponent, "{0} {1}"), c.text)
            << c.value << "e" << c.exponent;
    }
    EXPECT_THROW(Exponent::GetExponentShort(2.0f, 2118, "{0} {1}"), std::out_of_range);
}

TEST(ExponentShort, Integers) {
    struct Case {
        int64_t value;
        int simpleBelowXdigits;
        const char* text;
    } cases[] = {
        {0, 5, "0"},
        {12345, 6, "12,345"},
        {-12345, 6, "-12,345"},
        {1234, 5, "1,234"},
        {1234567, 5, " 1.235 M"},  // right-aligned in six characters
        {999999, 6, "999.999 K"},
        {1234, 4, "1234"},  // four digits at the limit: the whole number, not 1.234
        {12, 1, "12"},
        {9999999, 8, "9,999,999"},  // seven digits, counted exactly
        {INT64_MAX, 5, " 9.223 c"},
        {INT64_MIN, 5, "-9.223 c"},
    };
    // Numbers with fewer digits than the limit are written whole with commas. From the limit on
    // they are rounded to three decimals and padded to six characters, so 999999 with limit 6
    // becomes 999.999 K. INT64_MIN is included because its magnitude doesn't fit in an int64_t, so
    // simply negating it would overflow.
    for (const Case& c : cases) {
        EXPECT_EQ(Exponent::GetExponentShort(c.value, c.simpleBelowXdigits), c.text)
            << c.value << " below " << c.simpleBelowXdigits;
    }
    EXPECT_EQ(Exponent::GetExponentShort(int32_t{1234567}, 5), " 1.235 M");
}

TEST(ExponentShort, DigitCount) {
    struct Case {
        int64_t value;
        int digits;
    } cases[] = {{0, 1},        {9, 1},      {10, 2},         {999999, 6},    {9999999, 7},
                 {10000000, 8}, {-12345, 5}, {INT64_MAX, 19}, {INT64_MIN, 19}};
    // Zero counts as one digit and a sign as none. 9999999 sits just under a power of ten, where a
    // logarithm rounded up would answer 8.
    for (const Case& c : cases)
        EXPECT_EQ(Exponent::GetDigitCount(c.value), c.digits) << c.value;
}

TEST(ExponentNames, ShortAndLongNamesOfCounts) {
    struct Case {
        uint64_t value;
        const char* shortName;
        const char* longName;
    } cases[] = {
        {12, "12", "12"},
        {999, "999", "999"},
        {1000, "1.00 K", "1.00 Thousand"},
        {123456, "123.45 K", "123.45 Thousand"},
        {1234567, "1.23 M", "1.23 Million"},
        {UINT64_MAX, "18.44 Qt", "18.44 Quintillion"},
    };
    // Decimals are cut, not rounded: UINT64_MAX is about 18.4467 x 10^18 and shows as 18.44.
    for (const Case& c : cases) {
        EXPECT_EQ(ExponentExtentions::ToStringShortName(c.value), c.shortName) << c.value;
        EXPECT_EQ(ExponentExtentions::ToStringLongName(c.value), c.longName) << c.value;
    }
    EXPECT_EQ(ExponentExtentions::ToStringAllDigits(UINT64_MAX), "18446744073709551615");
}

TEST(ExponentNames, OtherPrecisionsKeepTheRightGroup) {
    struct Case {
        uint64_t value;
        bool noZeroLead;
        int floating;
        const char* text;
    } cases[] = {
        {123456, false, 2, "0.12 M"},        {123456, true, 2, "123.45 K"}, {1234567, true, 0, "1 M"},
        {1234567, true, 1, "1.2 M"},         {1234567, true, 3, "1.234 M"}, {1234567, true, 4, "1.2345 M"},
        {1234567890, true, 6, "1.234567 B"}, {123456, true, 4, "123456"},  // too short to cut
        {12345, false, 0, "12 K"},
    };
    // The flag noZeroLead chooses the group: without it 123456 becomes 0.12 M, with it 123.45 K.
    // The last argument is the number of decimals, and 0 drops the point as well.
    for (const Case& c : cases) {
        EXPECT_EQ(ExponentExtentions::GetExponent(c.value, true, c.noZeroLead, c.floating), c.text)
            << c.value << " floating " << c.floating;
    }
    EXPECT_THROW(ExponentExtentions::GetExponent(1234567, true, true, -1), std::out_of_range);
}

}  // namespace
