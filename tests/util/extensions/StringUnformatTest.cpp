#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "src/util/StringUnformat.h"

namespace {

using List = std::vector<std::string>;

TEST(StringUnformatTest, ReadsThePlaceholdersBackInNumberOrder) {
    struct Case {
        const char* input;
        const char* format;
        List expected;
    };
    const Case cases[] = {
        {"Level 12 of 40", "Level {0} of {1}", {"12", "40"}},
        {"3.5", "{0}.{1}", {"3", "5"}},      // the dot is literal
        {"1.2.3", "{0}.{1}", {"1.2", "3"}},  // greedy groups
        {"x", "Level {0}", {}},              // no match
        {"a-b", "{1}-{0}", {"b", "a"}},      // by number, not by place
        {"a-b", "{1}-{2}", {}},              // does not begin at {0}
        {"a-b-c", "{0}-{2}-{3}", {"a"}},     // a gap ends the list
        {"(x)*2", "({0})*{1}", {"x", "2"}},  // brackets and stars are literal
        {"a|b", "{0}|{1}", {"a", "b"}},
        {"$5^2", "${0}^{1}", {"5", "2"}},
        {"héllo wörld", "{0} {1}", {"héllo", "wörld"}},
        {"", "{0}", {}},  // a placeholder takes at least one character
        {"12", "{0}", {"12"}},
        {"a\nb", "{0}", {}},  // one line: "." stops at line breaks
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUnformat::Unformat(c.input, c.format), c.expected) << c.input << " / " << c.format;
}

TEST(StringUnformatTest, OtherExpressionCharactersKeepTheirMeaning) {
    // "{" and "}" outside a placeholder, "]" and the backslash are not escaped.
    EXPECT_EQ(StringUnformat::ToPattern("{x}{0}]\\d"), "{x}(?<C0>.+)]\\d");
    EXPECT_EQ(StringUnformat::Unformat("7 9", "\\d {0}"), (List{"9"}));
    EXPECT_THROW(StringUnformat::Unformat("a", "{0}\\"), std::invalid_argument);
    EXPECT_THROW(StringUnformat::Unformat("a$", "{0}\\"), std::invalid_argument);  // not a literal "$"
    EXPECT_THROW(StringUnformat::Unformat("a", "{0}\\c"), std::invalid_argument);
}

TEST(StringUnformatTest, RunawayBacktrackingFailsInsteadOfHanging) {
    std::string input = std::string(5000, 'a') + "bc";  // "b" is present, so only the search can tell
    std::string format;
    for (int i = 0; i < 12; ++i)
        format += '{' + std::to_string(i) + "}a";
    format += "b";
    EXPECT_THROW(StringUnformat::Unformat(input, format), std::runtime_error);
}

}  // namespace
