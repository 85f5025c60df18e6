/*
 * Checks the UTF-8 decoder on valid sequences of one to four bytes and on malformed input. Each
 * broken byte yields its own replacement character, and decoding resumes at the very next byte, so
 * the '(' after a lone lead byte survives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Utf8.h"

namespace engine {
namespace {

// Relies on DecodeUtf8 moving pos forward on every call, even for invalid bytes; otherwise this
// loop would not end.
std::vector<char32_t> DecodeAll(std::string_view s) {
    std::vector<char32_t> out;
    size_t pos = 0;
    while (pos < s.size())
        out.push_back(DecodeUtf8(s, pos));
    return out;
}

TEST(Utf8, DecodesValidSequencesAndReplacesBrokenOnesByteByByte) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> expected;
    };
    const char32_t R = REPLACEMENT_CHARACTER;
    const std::vector<Case> cases = {
        {"Az", {U'A', U'z'}},
        {"\xC3\xA9", {U'\u00E9'}},
        {"\xE2\x82\xAC", {U'\u20AC'}},
        {"\xF0\x9F\x98\x80", {U'\U0001F600'}},
        {"\xC3", {R}},                       // truncated
        {"\xE2\x82", {R, R}},                // truncated, the continuation byte alone is invalid too
        {"\xC0\xAF", {R, R}},                // overlong
        {"\xED\xA0\x80", {R, R, R}},         // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // above U+10FFFF
        {"\xFFok", {R, U'o', U'k'}},
        {"\xC3(", {R, U'('}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeAll(c.bytes), c.expected) << c.bytes;
}

}  // namespace
}  // namespace engine
