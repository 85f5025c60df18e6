/*
 * Checks helpers that split a flag value into its named entries, list an enum's single-bit values,
 * join names into text and turn a name back into a value. They learn the names from an
 * EnumDefinitions overload beside each enum, so the two sample enums and their tables come first.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "src/util/EnumExtensions.h"

namespace {

enum class Flags { None = 0, A = 1, B = 2, AB = 3, C = 4 };
// The unnamed parameter serves just to select the overload for its enum.
constexpr auto EnumDefinitions(Flags) {
    // Listed out of order on purpose: the helpers take them by ascending value.
    return std::to_array<EnumName<Flags>>(
        {{Flags::C, "C"}, {Flags::None, "None"}, {Flags::A, "A"}, {Flags::AB, "AB"}, {Flags::B, "B"}});
}
// A scoped enum has no built-in bitwise operators, and the cases below combine flags.
constexpr Flags operator|(Flags a, Flags b) {
    return Flags(int(a) | int(b));
}

// Values beyond 2^30, a negative one and a bit named twice.
enum class High : int32_t { One = 1, Odd = 0x40000001, Top = 0x40000000, Sign = INT32_MIN, Dup = 1 };
constexpr auto EnumDefinitions(High) {
    return std::to_array<EnumName<High>>({{High::One, "One"},
                                          {High::Odd, "Odd"},
                                          {High::Top, "Top"},
                                          {High::Sign, "Sign"},
                                          {High::Dup, "Dup"}});
}

using V = std::vector<Flags>;

TEST(EnumExtensionsTest, GetFlagsTakesCombinedEntriesFirst) {
    struct Case {
        Flags value;
        V flags, individual;
    };
    const Case cases[] = {
        {Flags::A | Flags::B | Flags::C, {Flags::AB, Flags::C}, {Flags::A, Flags::B, Flags::C}},
        {Flags::None, {Flags::None}, {}},
        {Flags(8), {}, {}},
        {Flags(9), {}, {}},  // bit 8 is covered by nothing
        {Flags::B, {Flags::B}, {Flags::B}},
        {Flags::A | Flags::C, {Flags::A, Flags::C}, {Flags::A, Flags::C}},
    };
    for (const Case& c : cases) {
        // For 7 the answer is AB and C, as 3 + 4 covers every bit, so A and B are not listed
        // again. If a bit stays uncovered the result is empty: 9 contains A, but nothing names 8.
        EXPECT_EQ(EnumExtensions::GetFlags(c.value), c.flags) << int(c.value);
        EXPECT_EQ(EnumExtensions::GetIndividualFlags(c.value), c.individual) << int(c.value);
    }
    // The second argument replaces the enum's own entries, so zero yields None only when the list
    // contains it.
    EXPECT_EQ(EnumExtensions::GetFlags(Flags::None, V{}), V{});
    EXPECT_EQ(EnumExtensions::GetFlags(Flags::None, V{Flags::A}), V{});
}

TEST(EnumExtensionsTest, FlagsToStringNamesOnlySingleBits) {
    EXPECT_EQ(EnumExtensions::FlagsToString(Flags::A | Flags::B | Flags::C), "A, B, C");
    EXPECT_EQ(EnumExtensions::FlagsToString(Flags::AB), "A, B");
    EXPECT_EQ(EnumExtensions::FlagsToString(Flags::C), "C");
    EXPECT_EQ(EnumExtensions::FlagsToString(Flags::None), "");
    // The sign bit alone counts as a single bit here, although its value is negative.
    EXPECT_EQ(EnumExtensions::FlagsToString(High::Sign), "Sign");
}

TEST(EnumExtensionsTest, FlagValuesAreThePositivePowersOfTwo) {
    EXPECT_EQ(EnumExtensions::GetFlagValues<Flags>(), (V{Flags::A, Flags::B, Flags::C}));
    // A value just above 2^30 once made a 32-bit running power wrap and loop for ever.
    std::vector<High> high = EnumExtensions::GetFlagValues<High>();
    // Sign is left out as negative and Odd because it has two bits set, while both names for 1
    // stay in the list.
    EXPECT_EQ(high, (std::vector<High>{High::One, High::Dup, High::Top}));
}

TEST(EnumExtensionsTest, ToEnumMatchesExactNamesOnly) {
    EXPECT_EQ(EnumExtensions::ToEnum("AB", Flags::None), Flags::AB);
    // The fallback is C, not A, so reading "1" as a number would show up. Case matters too, as the
    // next line checks.
    EXPECT_EQ(EnumExtensions::ToEnum("1", Flags::C), Flags::C);
    EXPECT_EQ(EnumExtensions::ToEnum("a", Flags::C), Flags::C);
    EXPECT_EQ(EnumExtensions::ToEnum("", Flags::B), Flags::B);
    // The cast selects the C-string form; null returns the fallback just as an empty name does.
    EXPECT_EQ(EnumExtensions::ToEnum(static_cast<const char*>(nullptr), Flags::B), Flags::B);
    EXPECT_EQ(EnumExtensions::ToEnum(std::string("C"), Flags::B), Flags::C);
}

}  // namespace
