/*
 * Turns one FormatArg into text according to a format specifier. AppendFormattedValue dispatches
 * on the kind; most numeric formats go through a Number, a decimal digit string with a scale,
 * which FromInteger or FromFloating fills, RoundNumber shortens and the Append functions lay out.
 * AppendFixed, AppendScientific and AppendGeneral do not round, so the rounding has to come first.
 * ParseStandard decides between the letter formats and AppendCustom, which does its own rounding.
 * Results are appended to the caller's string, and a bad specifier sets the error before anything
 * is appended.
 */
#include "src/util/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/platform/CharConv.h"
#include "src/util/Format.h"

namespace {

// Rounding to this many digits first removes binary noise: 2.675 is stored slightly below that
// value, yet yields the digits 2675.
constexpr int DOUBLE_DIGITS = 15;
constexpr int FLOAT_DIGITS = 7;
constexpr std::string_view PER_MILLE = "\xE2\x80\xB0";  // U+2030, scales by 1000 in custom formats
constexpr std::string_view CURRENCY = "\xC2\xA4";       // U+00A4, the invariant currency symbol

// A decimal number as a digit string: value = 0.d1d2d3... * 10^scale. The digits carry no leading or
// trailing zeros; no digits means zero (with scale 0).
struct Number {
    bool negative = false;
    std::string digits;
    // 12.5 is "125" with scale 2, and 0.00125 is "125" with scale -2.
    int scale = 0;
};

// Dropping trailing zeros leaves the scale alone, since the digits count from the left. Clearing
// the sign of a zero here is what keeps a minus off values that round to nothing. Leading zeros
// are not handled.
void Normalise(Number& n) {
    while (!n.digits.empty() && n.digits.back() == '0')
        n.digits.pop_back();
    if (n.digits.empty()) {
        n.scale = 0;
        n.negative = false;
    }
}

Number FromInteger(bool negative, uint64_t magnitude) {
    Number n;
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    n.digits.assign(buf, r.ptr);
    // Taken before Normalise trims the digits: 1200 becomes "12" but keeps scale 4.
    n.scale = static_cast<int>(n.digits.size());
    n.negative = negative;
    if (magnitude == 0) n.digits.clear();
    Normalise(n);
    return n;
}

// significant <= 0 asks for the shortest digits that read back as the same value.
template <class T>
Number FromFloating(T value, int significant) {
    // The value must be finite, because the parsing below relies on an exponent being in the text.
    // AppendFloating deals with NaN and the infinities before it calls this.
    Number n;
    n.negative = std::signbit(value);
    // The longest request is "E99" with 100 significant digits; with the point and a three-digit
    // exponent that is 106 characters.
    char buf[160];
    const T magnitude = std::fabs(value);
    auto r = significant > 0 ? engine::ToCharsScientific(buf, buf + sizeof buf, magnitude, significant - 1)
                             : engine::ToCharsScientific(buf, buf + sizeof buf, magnitude);
    const std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
    const size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') n.digits.push_back(c);
    }
    int exponent = 0;
    const char* expBegin = text.data() + e + 1;
    const bool expNegative = *expBegin == '-';
    // from_chars does not accept a plus sign, so the sign character is read separately and
    // skipped.
    std::from_chars(expBegin + 1, text.data() + text.size(), exponent);
    // Scientific text has one digit before the point and a Number has none, hence the extra 1:
    // 12.5 reads "1.25e+01" and gets scale 2.
    n.scale = (expNegative ? -exponent : exponent) + 1;
    if (n.digits.find_first_not_of('0') == std::string::npos) n.digits.clear();
    Normalise(n);
    return n;
}

// Keeps the first pos digits, rounding half away from zero on the next one.
void RoundNumber(Number& n, int pos) {
    const int count = static_cast<int>(n.digits.size());
    int i = std::clamp(pos, 0, count);
    // When pos is negative the value is below a tenth of the last kept place and must become zero.
    // 0.0009 at two decimals has pos -1; without the i == pos test its 9 would be rounded up.
    if (i == pos && i < count && n.digits[i] >= '5') {
        // The nines that the carry runs through become zeros, which a Number does not store, so
        // they are cut off.
        while (i > 0 && n.digits[i - 1] == '9')
            i--;
        if (i > 0) {
            n.digits[i - 1]++;
        } else {
            // The carry went past the first digit, or no digit was kept at all. 9.996 to three
            // digits turns from "9996" with scale 1 into "1" with scale 2, which is 10; 0.005 to
            // two decimals becomes 0.01 the same way.
            n.scale++;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[i - 1] == '0')
            i--;
    }
    n.digits.resize(i);
    Normalise(n);
}

// Reads the digits of a number front to back, giving '0' once they run out.
struct DigitReader {
    // Held by reference, so the Number must outlive the reader and stay unchanged while it is
    // read.
    const std::string& digits;
    size_t cur = 0;
    bool More() const { return cur < digits.size(); }
    char Next() { return cur < digits.size() ? digits[cur++] : '0'; }
};

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out.push_back(expChar);
    if (value < 0) {
        out.push_back('-');
        value = -value;
    } else if (positiveSign) {
        out.push_back('+');
    }
    const std::string text = std::to_string(value);
    // minDigits pads but does not cut, so a longer exponent is written in full.
    if (static_cast<int>(text.size()) < minDigits) out.append(minDigits - text.size(), '0');
    out += text;
}

void AppendFixed(std::string& out, const Number& n, int decimals, bool grouped) {
    // Expects n already rounded to the given decimals, since further digits would simply be cut
    // off.
    DigitReader reader{n.digits};
    int digPos = n.scale;
    if (digPos > 0) {
        std::string integral;
        for (int k = 0; k < digPos; ++k)
            integral.push_back(reader.Next());
        if (grouped) {
            for (size_t k = 0; k < integral.size(); ++k) {
                // A comma goes in wherever the digits still to come are a multiple of three:
                // 1234567 gets one before the 2 and one before the 5.
                if (k > 0 && (integral.size() - k) % 3 == 0) out.push_back(',');
                out.push_back(integral[k]);
            }
        } else {
            out += integral;
        }
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        if (digPos < 0) {
            // Zeros between the point and the first digit come from the scale: 0.005 has scale -2,
            // so two zeros go before the 5. They use up decimals, and the minimum stops them from
            // exceeding the request.
            const int zeros = std::min(-digPos, decimals);
            out.append(zeros, '0');
            decimals -= zeros;
        }
        while (decimals-- > 0)
            out.push_back(reader.Next());
    }
}

void AppendScientific(std::string& out, const Number& n, int digitCount, char expChar) {
    DigitReader reader{n.digits};
    out.push_back(reader.Next());
    if (digitCount != 1) out.push_back('.');
    while (--digitCount > 0)
        out.push_back(reader.Next());
    // The exponent is one less than the scale because one digit stands before the point. Zero has
    // scale 0 and would otherwise show an exponent of -1.
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

void AppendGeneral(std::string& out, const Number& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    // Plain notation reaches down to 0.0001, whose scale is -3; 0.00001 has scale -4 and reads
    // "1E-05". In exponent notation digPos becomes 1 so that a single digit precedes the point.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    DigitReader reader{n.digits};
    if (digPos > 0) {
        do {
            out.push_back(reader.Next());
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    // The point is written only when something follows it, so whole numbers and zero end without
    // one.
    if (reader.More() || digPos < 0) {
        out.push_back('.');
        while (digPos < 0) {
            out.push_back('0');
            digPos++;
        }
        while (reader.More())
            out.push_back(reader.Next());
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

void AppendSign(std::string& out, const Number& n) {
    if (n.negative) out.push_back('-');
}

// The number formats shared by integers and floating values: currency, fixed, number, percent.
void AppendFixedKind(std::string& out, Number n, char upper, int precision) {
    // Multiplies by 100 by moving the scale alone, so 0.125 under "P1" gives "12.5 %". Zero is
    // left out to keep its scale at 0.
    if (upper == 'P' && !n.digits.empty()) n.scale += 2;
    if (precision < 0) precision = 2;
    // The scale counts the integral digits, so this sum is the number of digits to keep: 12.345
    // with two decimals keeps four. It runs before any sign or parenthesis is written, because a
    // value that rounds to zero loses its sign here.
    RoundNumber(n, n.scale + precision);
    switch (upper) {
        case 'C':
            if (n.negative) out.push_back('(');
            out += CURRENCY;
            AppendFixed(out, n, precision, true);
            if (n.negative) out.push_back(')');
            break;
        case 'F':
            AppendSign(out, n);
            AppendFixed(out, n, precision, false);
            break;
        case 'N':
            AppendSign(out, n);
            AppendFixed(out, n, precision, true);
            break;
        case 'P':
            AppendSign(out, n);
            AppendFixed(out, n, precision, true);
            out += " %";
            break;
    }
}

bool IsPerMille(std::string_view format, size_t at) {
    // Near the end substr returns a shorter piece that cannot match, so callers only need at to
    // lie within the format.
    return format.substr(at, PER_MILLE.size()) == PER_MILLE;
}

// Finds where section 0 (positive), 1 (negative) or 2 (zero) of a custom format begins; a missing or
// empty section falls back to the first.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            // Semicolons inside quotes or after a backslash are skipped, as they are text and not
            // section ends.
            case '"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size()) src++;
                break;
            case ';':
                if (--section != 0) break;
                // In "0;(0);-" section 2 starts at index 6. An empty section, or a semicolon at
                // the very end, gives the first section.
                if (src < format.size() && format[src] != ';') return src;
                return 0;
        }
    }
    return 0;
}

// Custom numeric format: '0' and '#' digit places, the first '.' as the decimal point, ',' between digit
// places for group separators or before the point (or at the end) to divide by 1000, '%' and the per-mille
// sign to scale, "E0", "E+0", "E-0" for exponent notation, quoted text, '\' escapes and ';' sections.
void AppendCustom(std::string& out, Number number, std::string_view format) {
    const size_t size = format.size();
    size_t section = FindSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = std::numeric_limits<int>::max();
    int lastDigit = 0;
    bool scientific = false;
    bool thousandSeps = false;

    // The first scan measures the section, the second one further down writes it. The measuring
    // runs again at most once, when rounding gives zero and another section applies: 0.01 under
    // "0.0;;nil" prints "nil". All measurements are reset because they belong to the section just
    // left.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = std::numeric_limits<int>::max();
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1;
        int thousandCount = 0;
        int scaleAdjust = 0;
        size_t src = section;
        while (src < size) {
            const char ch = format[src++];
            if (ch == ';') break;
            switch (ch) {
                case '#':
                    digitCount++;
                    break;
                case '0':
                    // For now both marks count places from the left of the section: how many stand
                    // before the first '0' and how many end with the last one.
                    if (firstDigit == std::numeric_limits<int>::max()) firstDigit = digitCount;
                    digitCount++;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // Commas before the first digit place or after the point have no effect.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // Adjacent commas are counted together. A comma at a new position
                            // proves that the earlier one stood between digit places, so that one
                            // asks for group separators.
                            if (thousandPos == digitCount) {
                                thousandCount++;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < size && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < size) src++;
                    break;
                case 'E':
                case 'e':
                    // An E without a zero, or a sign and a zero, after it is plain text.
                    if ((src < size && format[src] == '0') ||
                        (src + 1 < size && (format[src] == '+' || format[src] == '-') &&
                         format[src + 1] == '0')) {
                        // The increment comes first to step over the sign or the first zero,
                        // either of which src may be on.
                        while (++src < size && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(format, src - 1)) {
                        scaleAdjust += 3;
                        src += PER_MILLE.size() - 1;
                    }
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos) {
                // Each comma directly before the point divides by 1000. "0,," on 1234567 lowers
                // the scale from 7 to 1 and prints "1", while "#,##0," both divides and groups and
                // prints "1,235".
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!number.digits.empty()) {
            // Applied before rounding, which has to see the scaled value. A repeated pass does not
            // scale twice, because the number is then zero and skips this block.
            number.scale += scaleAdjust;
            // Exponent notation keeps one digit per place; otherwise all integral digits are kept
            // plus one for each place after the point.
            RoundNumber(number, scientific ? digitCount : number.scale + digitCount - decimalPos);
            if (number.digits.empty()) {
                // Rounded to zero: the zero section applies when there is one.
                const size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        }
        break;
    }

    // Both marks become distances from the decimal point, positive to its left. "#,##0.00" has
    // four places before the point, with the first '0' after three and the last ending at six,
    // which gives 1 and -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos;
    int adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the position about to be written: 1 is the units place and 0 the first
        // decimal. A positive adjust counts integral digits with no place of their own, a negative
        // one the places ahead of the first digit. 1234 under "0.0" gives 4 and 3; 5 under "000"
        // gives 3 and -2.
        digPos = std::max(number.scale, decimalPos);
        adjust = number.scale - decimalPos;
    }

    // Digit positions (counted leftwards from the decimal point) after which a group separator goes.
    std::vector<int> separators;
    if (thousandSeps) {
        // Amounts to the number's own scale when it has fewer integral digits than places. Only
        // digits that will be written may get separators, so 12 under "#,##0" gets no comma.
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        for (int g = 3; g < numDigits; g += 3)
            separators.push_back(g);
    }
    // Writing runs from left to right, so the separator farthest from the point is used first.
    int separatorIndex = static_cast<int>(separators.size()) - 1;
    auto separatorAfter = [&](std::string& text) {
        // Must run after a digit is written and before digPos drops. For 1234567 the first digit
        // is at position 7, one above separator 6, so a comma follows it.
        if (thousandSeps && digPos > 1 && separatorIndex >= 0 && digPos == separators[separatorIndex] + 1) {
            text.push_back(',');
            separatorIndex--;
        }
    };

    std::string body;
    DigitReader reader{number.digits};
    bool decimalWritten = false;
    size_t src = section;
    while (src < size) {
        const char ch = format[src++];
        if (ch == ';') break;
        // A point triggers this too, so ".00" still prints 12.5 as "12.50".
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // The number has more integral digits than the format has places: they all go here.
            while (adjust > 0) {
                body.push_back(reader.Next());
                separatorAfter(body);
                digPos--;
                adjust--;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit;
                if (adjust < 0) {
                    adjust++;
                    // No digit of the number belongs here yet. The place shows a zero from the
                    // first '0' of the format onward and nothing before it, '\0' meaning no
                    // output.
                    digit = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits run out, zeros continue only up to the last '0' place, so
                    // trailing '#' places stay blank.
                    digit = reader.More() ? reader.Next() : digPos > lastDigit ? '0' : '\0';
                }
                if (digit != '\0') {
                    body.push_back(digit);
                    separatorAfter(body);
                }
                digPos--;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point needs a '0' place after it or digits still to come, so 5 under "0.##"
                // prints "5" without a point.
                if (lastDigit < 0 || (decimalPos < digitCount && reader.More())) {
                    body.push_back('.');
                    decimalWritten = true;
                }
                break;
            case '%':
                body.push_back('%');
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < size && format[src] != ch)
                    body.push_back(format[src++]);
                if (src < size) src++;
                break;
            case '\\':
                if (src < size) body.push_back(format[src++]);
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    body.push_back(ch);
                    if (src < size) {
                        if (format[src] == '+' || format[src] == '-') body.push_back(format[src++]);
                        while (src < size && format[src] == '0')
                            body.push_back(format[src++]);
                    }
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (src < size && format[src] == '0') {
                    // Counts the zero that src is on, since the loop below advances before it
                    // looks. After a sign the count starts at 0, because the same step then lands
                    // on the first zero.
                    minDigits++;
                } else if (src + 1 < size && format[src] == '+' && format[src + 1] == '0') {
                    positiveSign = true;
                } else if (!(src + 1 < size && format[src] == '-' && format[src + 1] == '0')) {
                    body.push_back(ch);
                    break;
                }
                while (++src < size && format[src] == '0')
                    minDigits++;
                minDigits = std::min(minDigits, 10);
                // The places before the point take that many digits, so they come off the
                // exponent: 1234 under "0.0E+0" has scale 4 and one such place and prints
                // "1.2E+3".
                AppendExponent(body, number.digits.empty() ? 0 : number.scale - decimalPos, ch, minDigits,
                               positiveSign);
                // Only the first exponent is expanded; a later E in the section is written as
                // text.
                scientific = false;
                break;
            }
            default:
                if (IsPerMille(format, src - 1)) {
                    body += PER_MILLE;
                    src += PER_MILLE.size() - 1;
                } else {
                    body.push_back(ch);
                }
                break;
        }
    }
    // The negative section writes its own sign.
    if (number.negative && section == 0 && (number.scale != 0 || !body.empty())) out.push_back('-');
    out += body;
}

// A standard specifier is one letter and at most two digits of precision; anything else is a custom format.
bool ParseStandard(std::string_view specifier, char& letter, int& precision) {
    // A precision of -1 means none was given, which the callers tell apart from 0.
    precision = -1;
    if (specifier.empty()) {
        letter = 'G';
        return true;
    }
    const char c = specifier[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    // "F100" is too long for a standard specifier and becomes a custom format with the text "F1"
    // and two digit places, so 7 prints "F107".
    if (specifier.size() > 3) return false;
    int p = -1;
    for (size_t k = 1; k < specifier.size(); ++k) {
        if (specifier[k] < '0' || specifier[k] > '9') return false;
        p = (p < 0 ? 0 : p * 10) + (specifier[k] - '0');
    }
    letter = c;
    precision = p;
    return true;
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char ExponentChar(char letter) {
    return (letter >= 'a' && letter <= 'z') ? 'e' : 'E';
}

template <class T>
bool AppendFloating(std::string& out, T value, std::string_view specifier, std::string& error) {
    constexpr int DEFAULT_DIGITS = std::is_same_v<T, float> ? FLOAT_DIGITS : DOUBLE_DIGITS;
    char letter = 'G';
    int precision = -1;
    const bool standard = ParseStandard(specifier, letter, precision);
    const char upper = Upper(letter);
    // D and X are accepted for integers only. This runs before the NaN test, so a bad letter fails
    // whatever the value is.
    if (standard && std::string_view("CEFGNPR").find(upper) == std::string_view::npos) {
        error = FORMAT_ERROR_SPEC;
        return false;
    }
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    if (!standard) {
        AppendCustom(out, FromFloating(value, DEFAULT_DIGITS), specifier);
        return true;
    }
    switch (upper) {
        case 'R':
        case 'G': {
            Number n;
            int maxDigits;
            if (upper == 'R' || precision <= 0) {
                n = FromFloating(value, 0);
                // Short values stay in plain notation up to the type's usual precision ("-60", not "-6E+01").
                maxDigits = std::max(static_cast<int>(n.digits.size()), DEFAULT_DIGITS);
            } else {
                // Short precisions are also cut from the usual digit count, while "G20" asks for
                // all 20 digits directly.
                n = FromFloating(value, std::max(precision, DEFAULT_DIGITS));
                RoundNumber(n, precision);
                // The precision also limits plain notation: 1234.5 under "G3" keeps "123" with
                // scale 4 and reads "1.23E+03".
                maxDigits = precision;
            }
            AppendSign(out, n);
            AppendGeneral(out, n, maxDigits, ExponentChar(letter));
            return true;
        }
        case 'E': {
            // The precision counts the digits after the point, and one more stands before it.
            const int digitCount = (precision < 0 ? 6 : precision) + 1;
            Number n = FromFloating(value, std::max(digitCount, DEFAULT_DIGITS));
            RoundNumber(n, digitCount);
            AppendSign(out, n);
            AppendScientific(out, n, digitCount, letter);
            return true;
        }
        default:
            AppendFixedKind(out, FromFloating(value, DEFAULT_DIGITS), upper, precision);
            return true;
    }
}

bool AppendInteger(std::string& out, const FormatArg& value, std::string_view specifier, std::string& error) {
    const bool isSigned = value.GetKind() == FormatArg::Kind::Signed;
    const int64_t signedValue = value.AsSigned();
    const bool negative = isSigned && signedValue < 0;
    // The magnitude of the most negative value does not fit its signed type; unsigned arithmetic does it.
    const uint64_t magnitude = !isSigned  ? value.AsUnsigned()
                               : negative ? ~static_cast<uint64_t>(signedValue) + 1
                                          : static_cast<uint64_t>(signedValue);
    char letter = 'G';
    int precision = -1;
    if (!ParseStandard(specifier, letter, precision)) {
        AppendCustom(out, FromInteger(negative, magnitude), specifier);
        return true;
    }
    const char upper = Upper(letter);
    switch (upper) {
        case 'G':
            // Without a precision an integer is written in full, however long, and no exponent is
            // used. The Number is built only for its sign.
            if (precision <= 0) {
                AppendSign(out, FromInteger(negative, magnitude));
                out += std::to_string(magnitude);
                return true;
            }
            {
                Number n = FromInteger(negative, magnitude);
                RoundNumber(n, precision);
                AppendSign(out, n);
                AppendGeneral(out, n, precision, ExponentChar(letter));
            }
            return true;
        case 'D': {
            const std::string digits = std::to_string(magnitude);
            if (negative) out.push_back('-');
            // The padding counts digits and not the sign, so -5 under "D3" gives "-005".
            if (static_cast<int>(digits.size()) < precision) out.append(precision - digits.size(), '0');
            out += digits;
            return true;
        }
        case 'X': {
            const int bits = value.Bits();
            uint64_t raw = isSigned ? static_cast<uint64_t>(signedValue) : value.AsUnsigned();
            // Widening filled the upper bits of a negative value with ones; the mask cuts them to
            // the argument's own width, so an 8-bit -1 prints "FF". At 64 bits the shift would be
            // undefined, hence the test.
            if (bits < 64) raw &= (uint64_t{1} << bits) - 1;
            char buf[20];
            auto r = std::to_chars(buf, buf + sizeof buf, raw, 16);
            std::string digits(buf, r.ptr);
            // to_chars writes lowercase letters, so only the capital specifier needs a conversion.
            if (letter == 'X') {
                for (char& c : digits)
                    c = Upper(c);
            }
            if (static_cast<int>(digits.size()) < precision) out.append(precision - digits.size(), '0');
            out += digits;
            return true;
        }
        case 'E': {
            const int digitCount = (precision < 0 ? 6 : precision) + 1;
            Number n = FromInteger(negative, magnitude);
            RoundNumber(n, digitCount);
            AppendSign(out, n);
            AppendScientific(out, n, digitCount, letter);
            return true;
        }
        case 'C':
        case 'F':
        case 'N':
        case 'P':
            AppendFixedKind(out, FromInteger(negative, magnitude), upper, precision);
            return true;
        // R ends up here as well: it is accepted for floating values but not for integers.
        default:
            error = FORMAT_ERROR_SPEC;
            return false;
    }
}

}  // namespace

// Only the numeric kinds can fail, and they do so before appending, so out is unchanged when this
// returns false.
bool AppendFormattedValue(std::string& out, const FormatArg& value, std::string_view specifier,
                          std::string& error) {
    switch (value.GetKind()) {
        case FormatArg::Kind::Bool:
            out += value.AsBool() ? "True" : "False";
            return true;
        case FormatArg::Kind::Char:
            out.push_back(value.AsChar());
            return true;
        case FormatArg::Kind::Text:
            out += value.AsText();
            return true;
        case FormatArg::Kind::Signed:
        case FormatArg::Kind::Unsigned:
            return AppendInteger(out, value, specifier, error);
        case FormatArg::Kind::Float:
            return AppendFloating(out, value.AsFloat(), specifier, error);
        case FormatArg::Kind::Double:
            return AppendFloating(out, value.AsDouble(), specifier, error);
    }
    return true;
}

std::string FormatNumber(const FormatArg& value, std::string_view specifier) {
    std::string out;
    std::string error;
    // The partly filled string is local, so nothing of it reaches the caller when this throws.
    if (!AppendFormattedValue(out, value, specifier, error)) throw FormatError(error);
    return out;
}

std::string ToInvariantString(double value) {
    // ParseStandard reads a missing specifier as G without a precision, which selects the shortest
    // digits.
    return FormatNumber(value, {});
}
std::string ToInvariantString(float value) {
    // The value stays a float all the way, so 0.1f reads "0.1" and not the longer digits of its
    // double equivalent.
    return FormatNumber(value, {});
}
