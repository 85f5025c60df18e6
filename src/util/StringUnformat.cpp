/*
 * Recovers the values from a formatted text by turning the format into a PCRE2 expression with one
 * named group per placeholder. ToPattern escapes the literal text and then writes the groups,
 * Compile checks and builds the expression, and Unformat matches the input and collects the groups
 * by number. The expression is compiled anew on each call, and nothing is shared between calls.
 */
#include "src/util/StringUnformat.h"

// Must precede the include: it makes the generic pcre2_ names stand for the 8-bit functions, which
// take UTF-8 bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <stdexcept>

namespace {

// Bounds the work of one match: greedy groups over a long input can backtrack for a very long time.
constexpr uint32_t MATCH_LIMIT = 1'000'000;
// Limits how deeply backtracking may nest, separately from the amount of matching work. Passing
// either limit ends in the same runtime_error.
constexpr uint32_t DEPTH_LIMIT = 100'000;

// Braces are left out because the second pass of ToPattern looks for them unescaped: "\{0\}" would
// not be recognised as a placeholder.
bool IsEscaped(char c) {
    switch (c) {
        case '[':
        case '^':
        case '$':
        case '.':
        case '|':
        case '?':
        case '*':
        case '+':
        case '(':
        case ')':
            return true;
        default:
            return false;
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// These deleters let unique_ptr release the PCRE2 objects on the throwing paths as well.
struct CodeDeleter {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};
struct MatchContextDeleter {
    void operator()(pcre2_match_context* m) const { pcre2_match_context_free(m); }
};

std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    // Negative when the library has no text for the code or the buffer is too small; the bare
    // number is reported then.
    int n = pcre2_get_error_message(code, buffer, sizeof(buffer));
    return n < 0 ? "regular expression error " + std::to_string(code)
                 : std::string(reinterpret_cast<char*>(buffer));
}

}  // namespace

std::string StringUnformat::ToPattern(std::string_view formatString) {
    std::string escaped;
    escaped.reserve(formatString.size() * 2);
    for (char c : formatString) {
        if (IsEscaped(c)) escaped += '\\';
        escaped += c;
    }
    // "{digits}" becomes a named group C<digits>.
    std::string pattern;
    pattern.reserve(escaped.size() + 16);
    for (size_t i = 0; i < escaped.size();) {
        if (escaped[i] == '{') {
            size_t j = i + 1;
            while (j < escaped.size() && IsDigit(escaped[j]))
                ++j;
            // At least one digit is needed, so "{}" and "{a}" are copied through unchanged.
            // "{0}/{1}" becomes "(?<C0>.+)/(?<C1>.+)".
            if (j > i + 1 && j < escaped.size() && escaped[j] == '}') {
                pattern += "(?<C";
                pattern.append(escaped, i + 1, j - i - 1);
                pattern += ">.+)";
                i = j + 1;
                continue;
            }
        }
        pattern += escaped[i++];
    }
    return pattern;
}

namespace {

std::unique_ptr<pcre2_code, CodeDeleter> Compile(const std::string& pattern) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // PCRE2_DUPNAMES lets a format repeat a placeholder, as in "{0} {0}", which yields two groups
    // named C0. PCRE2_MATCH_INVALID_UTF keeps malformed UTF-8 in the input from failing the match
    // with an error.
    std::unique_ptr<pcre2_code, CodeDeleter> code(pcre2_compile(
        reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
        PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_DUPNAMES, &errorCode, &errorOffset, nullptr));
    if (!code)
        throw std::invalid_argument("Invalid pattern '" + pattern + "' at offset " +
                                    std::to_string(errorOffset) + ". " + ErrorText(errorCode));
    return code;
}

}  // namespace

std::vector<std::string> StringUnformat::Unformat(std::string_view input, std::string_view formatString) {
    const std::string body = ToPattern(formatString);
    // The format's own expression must be valid by itself: a trailing lone backslash (or "\c") would
    // otherwise swallow the end anchor and silently match a literal "$".
    Compile(body);
    std::unique_ptr<pcre2_code, CodeDeleter> code = Compile("^" + body + "$");

    std::unique_ptr<pcre2_match_context, MatchContextDeleter> context(pcre2_match_context_create(nullptr));
    pcre2_set_match_limit(context.get(), MATCH_LIMIT);
    pcre2_set_depth_limit(context.get(), DEPTH_LIMIT);
    // Sized from the compiled expression, so there is room for each of its groups.
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> match(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));

    int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(), 0, 0,
                         match.get(), context.get());
    if (rc == PCRE2_ERROR_NOMATCH) return {};
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT)
        throw std::runtime_error("Unformat: the match of '" + std::string(formatString) +
                                 "' ran past its limit");
    if (rc < 0) throw std::runtime_error("Unformat: " + ErrorText(rc));

    std::vector<std::string> out;
    // Looks groups up by number, not by place in the text: "{1} of {0}" on "a of b" gives {"b",
    // "a"}. A format without {0} stops at once with an empty list.
    for (int n = 0;; ++n) {
        std::string name = 'C' + std::to_string(n);
        PCRE2_SIZE length = 0;
        int got =
            pcre2_substring_length_byname(match.get(), reinterpret_cast<PCRE2_SPTR>(name.c_str()), &length);
        if (got != 0) break;  // no such group, or it took no part in the match
        // The copy writes a terminating zero and then sets size to the length without it, which
        // the resize below uses: for "12", size goes from 3 to 2.
        PCRE2_SIZE size = length + 1;
        std::string buffer(size, '\0');
        if (pcre2_substring_copy_byname(match.get(), reinterpret_cast<PCRE2_SPTR>(name.c_str()),
                                        reinterpret_cast<PCRE2_UCHAR*>(buffer.data()), &size) != 0)
            break;
        buffer.resize(size);
        out.push_back(std::move(buffer));
    }
    return out;
}
