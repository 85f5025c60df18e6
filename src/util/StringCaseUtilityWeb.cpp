// The browser's case conversions: the page's own Unicode tables (String's locale case mapping, Unicode
// property escapes, Intl.Segmenter for words), so the game does not carry a copy of ICU's data.
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "src/util/StringCaseUtility.h"

namespace {

// Only the number crosses into JavaScript, so these values must stay in step with the mode tests
// in ps_convert_case. Reordering them on one side alone would select a different conversion.
enum Mode : int {
    UPPER = 0,
    LOWER,
    FIRST_UPPER,
    FIRST_LOWER,
    CAPITALIZE,
    TITLE,
    ALTERNATE,
    INVERSE,
    SENTENCES
};

// clang-format off
EM_JS(char*, ps_convert_case, (const char* text, int length, int mode), {
    const s = UTF8ToString(text, length);
    const upper = (t) => t.toLocaleUpperCase();
    const lower = (t) => t.toLocaleLowerCase();
    const chars = (t) => Array.from(t);
    const isWord = (c) => new RegExp("[\\p{Lu}\\p{Ll}\\p{Lt}\\p{Lm}\\p{Lo}\\p{Mn}\\p{Nd}\\p{Pc}]", "u").test(c);
    const isSpace = (c) => new RegExp("\\p{White_Space}", "u").test(c);
    let out = s;
    if (mode == 0) out = upper(s);
    else if (mode == 1) out = lower(s);
    else if (mode == 2 || mode == 3) {
        // Array.from splits by code point, so a surrogate pair counts as one character here and is
        // never cut in half.
        const cs = chars(s);
        const f = mode == 2 ? upper : lower;
        out = cs.length < 2 ? f(s) : f(cs[0]) + cs.slice(1).join("");
    } else if (mode == 4) {
        // Carries the word state from one map callback to the next, which works because map visits
        // the characters in order.
        let previous = false;
        out = chars(lower(s)).map((c) => { const w = isWord(c); const r = w && !previous ? upper(c) : c;
                                           previous = w; return r; }).join("");
    } else if (mode == 5) {
        const l = lower(s);
        // Without Intl.Segmenter the text is cut before and after each character that is neither
        // letter nor number. The cuts consume nothing, so join restores the full text: "don't go"
        // splits into "don", "'", "t", " " and "go".
        const segments = typeof Intl.Segmenter == "function"
            ? Array.from(new Intl.Segmenter(undefined, {granularity: "word"}).segment(l), (x) => x.segment)
            : l.split(new RegExp("(?=[^\\p{L}\\p{N}])|(?<=[^\\p{L}\\p{N}])", "u"));
        // The expression has no global flag, so only the first letter of a segment changes, even
        // behind digits: "3d" becomes "3D".
        out = segments.map((w) => w.replace(new RegExp("\\p{L}", "u"), (c) => upper(c))).join("");
    } else if (mode == 6 || mode == 7) {
        // Mode 7 flips the test, so odd positions get the capitals.
        out = chars(s).map((c, i) => ((i % 2 == 0) != (mode == 7) ? upper(c) : lower(c))).join("");
    } else if (mode == 8) {
        // The lookbehind splits after a delimiter without removing it: "a. b" gives "a." and " b",
        // then "A. B".
        const pieces = lower(s).split(new RegExp("(?<=[.:\\n\\r!?;])"));
        out = pieces.map((piece) => {
            const spaces = piece.match(/^ */)[0];
            const cs = chars(piece.slice(spaces.length));
            let i = 0;
            while (i < cs.length && isSpace(cs[i])) ++i;
            if (i == cs.length) return piece;
            return spaces + upper(cs[i]) + cs.slice(i + 1).join("");
        }).join("");
    }
    const size = lengthBytesUTF8(out) + 1;
    const result = _malloc(size);
    stringToUTF8(out, result, size);
    return result;
});
// clang-format on

std::string Convert(std::string_view s, Mode mode) {
    // The length is passed along because a string_view need not end in a zero byte. The script
    // returns a buffer from _malloc that this side owns, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> text(
        ps_convert_case(s.data(), static_cast<int>(s.size()), mode), &std::free);
    return text ? std::string(text.get()) : std::string(s);
}

}  // namespace

std::string StringCaseUtility::ToUpper(std::string_view s) {
    return Convert(s, UPPER);
}
std::string StringCaseUtility::ToLower(std::string_view s) {
    return Convert(s, LOWER);
}
std::string StringCaseUtility::FirstCharToUpper(std::string_view s) {
    return Convert(s, FIRST_UPPER);
}
std::string StringCaseUtility::FirstCharToLower(std::string_view s) {
    return Convert(s, FIRST_LOWER);
}
std::string StringCaseUtility::ToCapitalizeCase(std::string_view s) {
    return Convert(s, CAPITALIZE);
}
std::string StringCaseUtility::ToTitleCase(std::string_view s) {
    return Convert(s, TITLE);
}
std::string StringCaseUtility::ToAlternateCase(std::string_view s, bool flip) {
    // The script takes no flag besides the mode, so flip is expressed as a mode of its own.
    return Convert(s, flip ? INVERSE : ALTERNATE);
}
std::string StringCaseUtility::ToSentenceCase(std::string_view text) {
    return Convert(text, SENTENCES);
}
