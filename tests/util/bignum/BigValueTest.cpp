/*
 * Exercises a number type that pairs a double mantissa with a power-of-ten exponent: normalising,
 * arithmetic, ordering, conversion to machine numbers and text, hashing, XML and delivery through
 * an event. In the normal form checked here the exponent is a multiple of three from 0 up, and
 * above exponent 0 the mantissa runs from 1 to just under 1000. The two-argument constructor keeps
 * its fields as given, so a test can start from any raw pair and then compare the stored fields.
 * BigValue::safety() is a static step counter shared by all values, so it has to be read right
 * after the normalisation it describes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

#include "src/util/BigValue.h"
#include "src/util/ValueEvent.h"

namespace {

// Reads the stored fields directly instead of the accessors, because Value() normalises and would
// hide a result left in raw form. The mantissa may differ by a few units in the last place, the
// exponent not at all.
void ExpectPair(const BigValue& v, double mantissa, int32_t exponent) {
    EXPECT_DOUBLE_EQ(v.coreValue, mantissa);
    EXPECT_EQ(v.coreExponent, exponent);
}

// The tolerance is relative, since an absolute one means nothing near 1e300. The expected value
// must not be zero, as it is the divisor.
void ExpectClose(double actual, double expected) {
    EXPECT_NEAR(actual / expected, 1.0, 1e-12) << actual << " vs " << expected;
}

TEST(BigValueNormalise, BringsValuesIntoNormalForm) {
    struct Case {
        double mantissa;
        int32_t exponent;
        double normalMantissa;
        int32_t normalExponent;
    } cases[] = {
        {1505, 0, 1.505, 3},
        {0.5, 6, 500, 3},
        {25, -1, 2.5, 0},
        {999, 0, 999, 0},
        {0.5, 0, 0.5, 0},
        {2.5e12, 0, 2.5, 12},
        {7, 4, 70, 3},
        {0, 9, 0, 0},
        {-5e6, 0, -5e6, 0},  // negatives stay at
                             // exponent 0
        {-5, 6, -5e6, 0},
    };
    for (const Case& c : cases) {
        // ExpectPair reports a failure at its own lines, so this trace is what names the failing
        // row.
        SCOPED_TRACE(std::to_string(c.mantissa) + "e" + std::to_string(c.exponent));
        // The exponent goes in first with a zero mantissa; setting the mantissa then normalises
        // the pair as a whole. For 0.5 with exponent 6 that gives 500 with exponent 3.
        BigValue v(0, c.exponent);
        v.Value(c.mantissa);
        ExpectPair(v, c.normalMantissa, c.normalExponent);
    }
    ExpectPair(BigValue(1505.0), 1.505, 3);
}

TEST(BigValueNormalise, SafetyLimitStopsAtOneHundredSteps) {
    BigValue v(0, 600);
    v.MakeSafe();  // 0 x 10^600 needs 200 steps down by a thousand
    // The cap ends the run early: 100 steps of three take the exponent from 600 down to 300, not
    // to 0.
    EXPECT_EQ(BigValue::safety(), 100);
    ExpectPair(v, 0, 300);

    BigValue fine(0, 9);
    fine.MakeSafe();
    // The count starts afresh with each run: 9, 6, 3, 0 is three steps, not 103.
    EXPECT_EQ(BigValue::safety(), 3);
}

TEST(BigValueNormalise, RegenerateAndAccessors) {
    BigValue v(1.5, 4);
    EXPECT_EQ(v.CoreValue(), 1.5);  // raw, not normalised
    // Here 1.5 x 10^4 is given in normal form as 15 x 10^3. The raw mantissa has to be checked
    // before this call.
    EXPECT_DOUBLE_EQ(v.Value(), 15);
    EXPECT_EQ(v.CoreExponent(), 3);
    EXPECT_EQ(BigValue::safety(), 1);

    BigValue w(2, -1);
    // Regenerate() just moves the exponent down to a multiple of three: -1 becomes -3 and 2
    // becomes 200. It takes MakeSafe() to lift a negative exponent to 0, which turns 200 x 10^-3
    // into 0.2.
    w.Regenerate();
    ExpectPair(w, 200, -3);
    w.MakeSafe();
    ExpectPair(w, 0.2, 0);

    BigValue copy;
    copy.SetValue(BigValue(3, 5));
    ExpectPair(copy, 300, 3);
}

TEST(BigValueArithmetic, EdgeCases) {
    // The sum is 1000, which has to carry into the next group; the line below borrows in the other
    // direction.
    ExpectPair(BigValue(999.0) + BigValue(1.0), 1, 3);
    ExpectPair(BigValue(1, 3) - BigValue(1.0), 999, 0);
    ExpectPair(BigValue(2, 3) * BigValue(3, 6), 6, 9);
    ExpectPair(BigValue(6, 9) / BigValue(2, 6), 3, 3);
    // Division by a default value, which is zero, hands back the dividend instead of infinity.
    ExpectPair(BigValue(6, 9) / BigValue(), 6, 9);
    ExpectPair(BigValue(1.5, 6) + BigValue(2.5, 3), 1.5025, 6);
    ExpectPair(BigValue(2.5, 3) + BigValue(1.5, 6), 1.5025, 6);
    ExpectPair(BigValue(5, 3) - BigValue(2.0), 4.998, 3);
    // A negative result is kept at exponent 0, so the mantissa holds the full -4998 rather than
    // -4.998.
    ExpectPair(BigValue(2.0) - BigValue(5, 3), -4998, 0);
    ExpectPair(BigValue(1.0) / BigValue(4.0), 0.25, 0);

    BigValue inPlace(1, 3);
    // The argument is the object itself, so the method must finish reading the operand before it
    // overwrites its own fields. 10^3 squared is 10^6, and adding that to itself gives 2 x 10^6.
    inPlace.MultiplyValue(inPlace);
    ExpectPair(inPlace, 1, 6);
    inPlace.AddValue(inPlace);
    ExpectPair(inPlace, 2, 6);
}

TEST(BigValueArithmetic, FarApartOperands) {
    // 1 lies far below the last digit a double can hold at 1e300, so the sum has to equal the
    // large operand. Both orders are tried because either side may be the one that needs aligning.
    ExpectClose((BigValue(1.0) + BigValue(1e300)).ToDouble(), 1e300);
    ExpectClose((BigValue(1e300) + BigValue(1.0)).ToDouble(), 1e300);
    // The smaller operand is aligned to the larger exponent however far apart they are.
    ExpectClose((BigValue(1.0) - BigValue(1e200)).ToDouble(), -1e200);
    ExpectClose((BigValue(1e200) - BigValue(1.0)).ToDouble(), 1e200);
    // Beyond the float range the smaller one vanishes; normalising then stops after its 100 steps.
    ExpectPair(BigValue(1, 600) - BigValue(1.0), 1, 600);
    // Being negative, -2 x 10^600 heads for exponent 0, but the 100 steps run out halfway, with
    // the mantissa at -2e300 and the exponent at 300.
    ExpectPair(BigValue(5.0) - BigValue(2, 600), -2e300, 300);
    EXPECT_EQ(BigValue::safety(), 100);
}

TEST(BigValueCompare, OrdersNormalFormValues) {
    EXPECT_TRUE(BigValue(5, 3) > BigValue(999.0));
    EXPECT_TRUE(BigValue(999.0) < BigValue(5, 3));
    EXPECT_FALSE(BigValue(1, 3) == BigValue(1000, 0));  // equality compares the fields as they are
    EXPECT_TRUE(BigValue(1, 3) != BigValue(1000, 0));
    EXPECT_TRUE(BigValue(2, 3) < BigValue(3, 3));
    // In normal form the larger exponent wins whatever the mantissas are, so 999 x 10^3 ranks
    // below 1 x 10^6.
    EXPECT_TRUE(BigValue(999, 3) < BigValue(1, 6));
    EXPECT_TRUE(BigValue(0.0) < BigValue(1, 3));
    EXPECT_TRUE(BigValue(-5000.0) < BigValue(1, 3));
    EXPECT_TRUE(BigValue::MaxValue() > BigValue(999, 306));
    // MaxValue() is 1 at exponent INT32_MAX, so even an exponent one lower ranks below it.
    EXPECT_TRUE(BigValue::MaxValue() > BigValue(1, INT32_MAX - 1));
    EXPECT_TRUE(BigValue(7.0) <= BigValue(7.0));
    EXPECT_TRUE(BigValue(7.0) >= BigValue(7.0));
    EXPECT_FALSE(BigValue(7.0) < BigValue(7.0));
    EXPECT_FALSE(BigValue(7.0) > BigValue(7.0));

    EXPECT_EQ(BigValue(1, 3).CompareTo(BigValue(2, 3)), -1);
    EXPECT_EQ(BigValue(2, 3).CompareTo(BigValue(2, 3)), 0);
    EXPECT_EQ(BigValue(3, 3).CompareTo(BigValue(2, 3)), 1);
    EXPECT_TRUE(BigValue(2, 3).Equals(BigValue(2, 3)));
    ExpectPair(BigValue::Min(BigValue(1, 6), BigValue(5, 3)), 5, 3);
    ExpectPair(BigValue::Max(BigValue(1, 6), BigValue(5, 3)), 1, 6);
    ExpectPair(BigValue::MaxValue(), 1, INT32_MAX);
}

TEST(BigValueArithmetic, PowAndLerp) {
    struct Case {
        double base;
        int power;
        double mantissa;
        int32_t exponent;
    } cases[] = {
        {10, 3, 1, 3}, {10, -1, 0.1, 0}, {10, 0, 1, 0}, {2, 10, 1.024, 3}, {1000, 4, 1, 12}, {5, -2, 0.04, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + "^" + std::to_string(c.power));
        // Power 0 gives 1 and a negative power gives the reciprocal, as in 5^-2 = 1/25 = 0.04.
        // Results come back normalised: 2^10 = 1024 is stored as 1.024 with exponent 3.
        ExpectPair(BigValue::Pow(BigValue(c.base), c.power), c.mantissa, c.exponent);
    }

    BigValue a(0.0);
    BigValue b(1, 3);
    ExpectPair(BigValue::Lerp(a, b, 0.5f), 500, 0);
    ExpectPair(BigValue::Lerp(BigValue(1, 6), BigValue(3, 6), 0.5f), 2, 6);
    // The factor is clamped to the range 0 to 1, so -1 returns the first end and 2 the second.
    ExpectPair(BigValue::Lerp(a, b, -1), 0, 0);
    ExpectPair(BigValue::Lerp(a, b, 2), 1, 3);
}

TEST(BigValueConvert, ToMachineNumbers) {
    EXPECT_DOUBLE_EQ(BigValue(1.5, 3).ToDouble(), 1500);
    EXPECT_FLOAT_EQ(BigValue(1.5, 3).ToFloat(), 1500.0f);
    EXPECT_EQ(BigValue(1.5, 3).ToInt(), 1500);
    // Conversion drops the fraction towards zero; flooring would give -3.
    EXPECT_EQ(BigValue(-2.7, 0).ToInt(), -2);
    EXPECT_EQ(BigValue(1.5, 12).ToLong(), 1500000000000);
    // Casting a double that doesn't fit the integer type is undefined in C++, so out-of-range
    // values stop at the type's limits and NaN becomes 0.
    EXPECT_EQ(BigValue(1, 300).ToInt(), INT32_MAX);
    EXPECT_EQ(BigValue(1, 300).ToLong(), INT64_MAX);
    EXPECT_EQ(BigValue(-1, 300).ToInt(), INT32_MIN);
    EXPECT_EQ(BigValue(std::numeric_limits<double>::quiet_NaN(), 0).ToInt(), 0);
}

TEST(BigValueConvert, CeilAndFloorOnlyAtExponentZero) {
    ExpectPair(BigValue(2.3, 0).Ceiled(), 3, 0);
    ExpectPair(BigValue(2.3, 0).Floored(), 2, 0);
    ExpectPair(BigValue(-2.3, 0).Ceiled(), -2, 0);
    // Above exponent 0 the mantissa's fraction stands for whole units, 2.3 x 10^3 being 2300, so
    // rounding leaves the pair alone.
    ExpectPair(BigValue(2.3, 3).Ceiled(), 2.3, 3);
    ExpectPair(BigValue(-5e12 - 0.5, 0).Floored(), -5e12 - 1, 0);  // beyond 32 bits, nothing is lost
    BigValue v(7.5, 0);
    // Floor() and Ceil() change the object, while Floored() and Ceiled() above return the result.
    v.Floor();
    ExpectPair(v, 7, 0);
    v = BigValue(7.5, 0);
    v.Ceil();
    ExpectPair(v, 8, 0);
}

TEST(BigValueHash, CombinesMantissaAndExponent) {
    // The hash is (91 + folded mantissa) * 7 + exponent. Zero gives 91 * 7 = 637, and exponent 5
    // on the next line makes it 642. Negative zero must fold to 0 as well, because it compares
    // equal to 0.0.
    EXPECT_EQ(BigValue().GetHashCode(), 637);
    EXPECT_EQ(BigValue(-0.0, 5).GetHashCode(), 642);
    // 1.0 is 0x3FF0000000000000: its halves fold to 0x3FF00000.
    EXPECT_EQ(BigValue(1, 0).GetHashCode(), int32_t((91u + 0x3FF00000u) * 7u));
    EXPECT_EQ(BigValue(1.5, 3).GetHashCode(), BigValue(1.5, 3).GetHashCode());
}

TEST(BigValueText, DisplayForms) {
    // The short form cuts to two decimals, so 1.505 shows as 1.50. At exponent 0 the plain form
    // rounds to a whole number, with halves going away from zero: 42.5 becomes 43.
    struct Case {
        double mantissa;
        int32_t exponent;
        const char* valueString;
        const char* decimal;
        const char* nonTruncated6;
    } cases[] = {
        {1.505, 3, "1.50K", "1.50K", "1,505"},
        {42, 0, "42", "42.00", "42"},
        {42.5, 0, "43", "42.50", "43"},
        {150, 0, "150", "150", "150"},
        {1234.5, 0, "1,235", "1,235", "1,235"},
        {1.15, 3, "1.15K", "1.15K", "1,150"},  // two decimals cut from the decimal 1.15, not from 1.1499...
        {2.3, 3, "2.30K", "2.30K", "2,300"},
        {999.999, 6, "999.99M", "999.99M", "999.99M"},
        {1, 309, "1.00.INF", "1.00.INF", "1.00.INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mantissa) + "e" + std::to_string(c.exponent));
        BigValue v(c.mantissa, c.exponent);
        EXPECT_EQ(v.ValueString(), c.valueString);
        EXPECT_EQ(v.ValueStringDecimal(), c.decimal);
        // The argument is the exponent at which abbreviating starts. 1.505 x 10^3 lies below 6 and
        // is written out as 1,505; with a limit of 3, as after the loop, it becomes 1.50K.
        EXPECT_EQ(v.ValueStringNonTruncated(6), c.nonTruncated6);
    }
    EXPECT_EQ(BigValue(1.505, 3).ValueStringNonTruncated(3), "1.50K");
}

TEST(BigValueText, SimpleExponent) {
    struct Case {
        double mantissa;
        int32_t exponent;
        const char* text;
    } cases[] = {
        {1.505, 3, "1.505 K"}, {2, 15, "2 a"}, {42, 0, "42"}, {15, 4, "150 K"}, {999.5, 300, "999.5 cr"},
    };
    for (const Case& c : cases) {
        BigValue v(c.mantissa, c.exponent);
        EXPECT_EQ(v.GetSimpleExponent(), c.text) << c.mantissa << "e" << c.exponent;
    }
}

TEST(BigValueXml, RoundTripsBothFields) {
    for (BigValue original : {BigValue(1.505, 3), BigValue(0.1, 0), BigValue(-5e6, 0), BigValue::MaxValue(),
                              BigValue(1.0 / 3.0, 7)}) {
        pugi::xml_document doc;
        pugi::xml_node node = doc.append_child("BigValue");
        original.WriteXml(node);
        BigValue copy;
        copy.ReadXml(node);
        // Equality compares the fields exactly, so the text must carry enough digits to restore
        // 0.1 and 1/3 bit for bit.
        EXPECT_EQ(copy, original) << original.coreValue << "e" << original.coreExponent;
    }
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("BigValue");
    BigValue(1.505, 3).WriteXml(node);
    // The mantissa is written in a short form that still reads back exactly, not padded to
    // seventeen digits.
    EXPECT_STREQ(node.child("coreValue").text().get(), "1.505");
    EXPECT_STREQ(node.child("coreExponent").text().get(), "3");
}

TEST(BigValueXml, ReadsSchemaFormsAndRejectsOthers) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<v><coreValue> +2.5E3 </coreValue><coreExponent>-3</coreExponent></v>"));
    BigValue v;
    v.ReadXml(doc.child("v"));
    // Spaces, a plus sign and an E exponent are accepted, and reading keeps the pair as written:
    // exponent -3 is not normalised away.
    ExpectPair(v, 2500, -3);

    // Each document breaks one field: a decimal comma, a spelled-out infinity, an exponent too
    // large for 32 bits, and a fraction where an integer belongs.
    for (const char* bad :
         {"<v><coreValue>1,5</coreValue></v>", "<v><coreValue>inf</coreValue></v>",
          "<v><coreExponent>99999999999</coreExponent></v>", "<v><coreExponent>1.0</coreExponent></v>"}) {
        pugi::xml_document d;
        ASSERT_TRUE(d.load_string(bad));
        BigValue w;
        EXPECT_THROW(w.ReadXml(d.child("v")), std::invalid_argument) << bad;
    }
}

TEST(ValueEventTest, ListenersReceiveTheValue) {
    ValueEvent event;
    BigValue received;
    int calls = 0;
    event.AddListener([&](BigValue v) {
        received = v;
        ++calls;
    });
    // Invoke() runs the listener before it returns, so the captured locals can be checked straight
    // away.
    event.Invoke(BigValue(1.5, 3));
    EXPECT_EQ(calls, 1);
    ExpectPair(received, 1.5, 3);
}

}  // namespace
