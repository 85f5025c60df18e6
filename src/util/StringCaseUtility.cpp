/*
 * Decodes UTF-8 into ICU's UTF-16 strings, maps the case there and encodes the result back.
 * Indices into those strings count UTF-16 units, so loops advance by CharLength to keep surrogate
 * pairs whole. ToSentenceCase instead cuts the lower-cased UTF-8 text into pieces and lets
 * AppendSentence finish each one. Nothing is kept between calls, but ICU's default locale is read
 * on each mapping.
 */
#include "src/util/StringCaseUtility.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace {

icu::UnicodeString FromUtf8(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string ToUtf8(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

// Taken by value because toUpper changes the string in place. The result can be longer than the
// input, as "ß" becomes "SS", so callers must not reuse old indices on it.
icu::UnicodeString Upper(icu::UnicodeString u) {
    return u.toUpper(icu::Locale::getDefault());
}

icu::UnicodeString Lower(icu::UnicodeString u) {
    return u.toLower(icu::Locale::getDefault());
}

// The code point at index i as a text of its own.
icu::UnicodeString CharAt(const icu::UnicodeString& u, int32_t i) {
    return icu::UnicodeString(u.char32At(i));
}

// Gives 1 up to U+FFFF and 2 above it. Stepping by 1 over a pair would land on its second half,
// where char32At returns the same character again.
int32_t CharLength(const icu::UnicodeString& u, int32_t i) {
    return U16_LENGTH(u.char32At(i));
}

bool IsWordChar(UChar32 c) {
    switch (u_charType(c)) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
        case U_NON_SPACING_MARK:
        case U_DECIMAL_DIGIT_NUMBER:
        case U_CONNECTOR_PUNCTUATION:
            return true;
        default:
            return false;
    }
}

bool IsSentenceDelimiter(char c) {
    switch (c) {
        case '.':
        case ':':
        case '\n':
        case '\r':
        case '!':
        case '?':
        case ';':
            return true;
        default:
            return false;
    }
}

std::string FirstChar(std::string_view s, bool upper) {
    icu::UnicodeString u = FromUtf8(s);
    // This also covers the empty text, which has no first character to take.
    if (u.countChar32() < 2) return ToUtf8(upper ? Upper(u) : Lower(u));
    // Measured in the source, since the converted character may differ in length: "ßa" becomes
    // "SSa", with the tail still copied from unit 1.
    int32_t n = CharLength(u, 0);
    icu::UnicodeString first = CharAt(u, 0);
    icu::UnicodeString out = upper ? Upper(first) : Lower(first);
    out.append(u, n, u.length() - n);
    return ToUtf8(out);
}

// One piece of a sentence split, already lower-cased.
void AppendSentence(std::string& out, std::string_view piece) {
    size_t spaces = 0;
    while (spaces < piece.size() && piece[spaces] == ' ')
        ++spaces;
    out.append(spaces, ' ');
    // Ends here for a piece of spaces only and for the empty piece that follows a final delimiter.
    if (spaces == piece.size()) return;

    icu::UnicodeString rest = FromUtf8(piece.substr(spaces));
    int32_t i = 0;
    while (i < rest.length() && u_isUWhiteSpace(rest.char32At(i)))
        i += CharLength(rest, i);
    // The loop has only skipped the white space, so it is copied back from the piece: " \n" has
    // its space appended above and its line break here.
    if (i == rest.length()) {
        out.append(piece.substr(spaces));
        return;
    }
    icu::UnicodeString result = Upper(CharAt(rest, i));
    int32_t next = i + CharLength(rest, i);
    result.append(rest, next, rest.length() - next);
    out += ToUtf8(result);
}

}  // namespace

std::string StringCaseUtility::ToUpper(std::string_view s) {
    return ToUtf8(Upper(FromUtf8(s)));
}

std::string StringCaseUtility::ToLower(std::string_view s) {
    return ToUtf8(Lower(FromUtf8(s)));
}

std::string StringCaseUtility::FirstCharToUpper(std::string_view s) {
    return FirstChar(s, true);
}

std::string StringCaseUtility::FirstCharToLower(std::string_view s) {
    return FirstChar(s, false);
}

std::string StringCaseUtility::ToCapitalizeCase(std::string_view s) {
    icu::UnicodeString lower = Lower(FromUtf8(s));
    icu::UnicodeString out;
    // Starts false so that a word at the very beginning gets its capital. An apostrophe is no word
    // character, so "it's 3d" becomes "It'S 3d".
    bool previousIsWord = false;
    for (int32_t i = 0; i < lower.length(); i += CharLength(lower, i)) {
        UChar32 c = lower.char32At(i);
        bool isWord = IsWordChar(c);
        if (isWord && !previousIsWord)
            out.append(Upper(icu::UnicodeString(c)));
        else
            out.append(c);
        previousIsWord = isWord;
    }
    return ToUtf8(out);
}

std::string StringCaseUtility::ToTitleCase(std::string_view s) {
    icu::UnicodeString u = Lower(FromUtf8(s));
    // With a null iterator ICU opens a word break iterator of its own for the locale to find the
    // word starts.
    u.toTitle(nullptr, icu::Locale::getDefault());
    return ToUtf8(u);
}

std::string StringCaseUtility::ToAlternateCase(std::string_view s, bool flip) {
    icu::UnicodeString u = FromUtf8(s);
    icu::UnicodeString out;
    // Counts code points while i counts UTF-16 units, so a surrogate pair does not shift the
    // pattern. Spaces count too: "ab cd" becomes "Ab cD".
    int64_t position = 0;
    for (int32_t i = 0; i < u.length(); i += CharLength(u, i), ++position) {
        bool even = position % 2 == 0;
        icu::UnicodeString c = CharAt(u, i);
        out.append(even != flip ? Upper(c) : Lower(c));
    }
    return ToUtf8(out);
}

std::string StringCaseUtility::ToSentenceCase(std::string_view text) {
    // The delimiters are ASCII, so the split can run on the UTF-8 bytes.
    std::string lower = ToLower(text);
    std::string out;
    out.reserve(lower.size());
    size_t pieceStart = 0;
    for (size_t i = 0; i < lower.size(); ++i) {
        if (!IsSentenceDelimiter(lower[i])) continue;
        // The + 1 keeps the delimiter at the end of its piece, so "a.b" is handled as "a." and
        // "b".
        AppendSentence(out, std::string_view(lower).substr(pieceStart, i + 1 - pieceStart));
        pieceStart = i + 1;
    }
    // The text after the last delimiter, or the whole text when there is none.
    AppendSentence(out, std::string_view(lower).substr(pieceStart));
    return out;
}
