/*
 * Checks letter-case conversion of UTF-8 text, first through the general call that picks a
 * conversion by kind, then through the single conversions with their edge cases. The tables pair
 * an input with its exact output, so spaces, punctuation and line breaks are checked along with
 * the letters.
 */
#include <gtest/gtest.h>

#include "src/util/StringCaseUtility.h"

namespace {

using Cases = StringCaseUtility::StringCases;

TEST(StringCaseTest, ConvertCaseByKind) {
    struct Case {
        Cases kind;
        const char* in;
        const char* out;
    };
    // Capitalized starts a new word after a space, an apostrophe or a hyphen, but not after a
    // digit or an underscore: "it's 2nd-rate_stuff" gives "It'S 2nd-Rate_stuff". A kind outside
    // the enumeration returns the text unchanged.
    const Case cases[] = {
        {Cases::lower, "HeLLo World", "hello world"},
        {Cases::UPPER, "hello world", "HELLO WORLD"},
        {Cases::Capitalized, "hELLO wORLD", "Hello World"},
        {Cases::Capitalized, "it's 2nd-rate_stuff", "It'S 2nd-Rate_stuff"},
        {Cases::Title, "hELLO wORLD", "Hello World"},
        {Cases::aLtErNaTiNg, "hello", "HeLlO"},
        {Cases::InVeRsE, "hello", "hElLo"},
        {Cases::Sentences, "hello. how ARE you? fine", "Hello. How are you? Fine"},
        {Cases::FirstToUpper, "abc", "Abc"},
        {Cases::FirstToLower, "ABC", "aBC"},
        {Cases(42), "KeEp", "KeEp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringCaseUtility::ConvertCase(c.in, c.kind), c.out) << c.in;
}

TEST(StringCaseTest, FirstCharacterConversions) {
    EXPECT_EQ(StringCaseUtility::FirstCharToUpper("a"), "A");
    EXPECT_EQ(StringCaseUtility::FirstCharToUpper(""), "");
    EXPECT_EQ(StringCaseUtility::FirstCharToUpper("abc"), "Abc");
    // The accented letter takes two bytes in UTF-8, so converting only the first byte would fail
    // here.
    EXPECT_EQ(StringCaseUtility::FirstCharToUpper("éte"), "Éte");
    EXPECT_EQ(StringCaseUtility::FirstCharToLower("Ä"), "ä");
}

TEST(StringCaseTest, AlternateCaseCountsCharactersNotBytes) {
    EXPECT_EQ(StringCaseUtility::ToAlternateCase("ääää"), "ÄäÄä");
    EXPECT_EQ(StringCaseUtility::ToAlternateCase("a b", true), "a b");
    // The flag makes the first character lower case. A space uses up a turn: in "ab cd" the c is
    // the fourth character and so becomes upper case.
    EXPECT_EQ(StringCaseUtility::ToAlternateCase("ab cd", true), "aB Cd");
}

TEST(StringCaseTest, SentenceCase) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Besides the full stop, the marks ? ! ; and : also start a new sentence, and spaces before
    // the next letter are kept.
    const Case cases[] = {
        {"hello. how ARE you? fine", "Hello. How are you? Fine"},
        {"a.\tb", "A.B"},  // the tab after the delimiter is dropped
        {"one;two:  three!", "One;Two:  Three!"},
        {"end.", "End."},
        {"wait...what", "Wait...What"},
        {"line one.\nline two", "Line one.\nLine two"},  // a lone line break is kept
        {"x.\r\ny", "X.\r\nY"},
        {"  lead", "  Lead"},
        {"", ""},
        {"über. ölig", "Über. Ölig"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringCaseUtility::ToSentenceCase(c.in), c.out) << c.in;
}

}  // namespace
