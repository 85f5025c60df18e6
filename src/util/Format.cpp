/*
 * Expands a composite format in one pass from left to right: literal text is copied, and each item
 * is parsed, looked up in args, turned into text by AppendFormattedValue and padded to its width.
 * TryFormat builds everything in a local string and hands it over only at the end, so a failure
 * halfway leaves out as it was. Format wraps it and turns the error message into a FormatError.
 */
#include "src/util/Format.h"

#include "src/util/NumberFormat.h"

namespace {

// Indices and widths stop growing at this size, so a huge number in a format item is an error rather than
// an overflow or a giant allocation.
constexpr int ITEM_NUMBER_LIMIT = 1000000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Width in characters, not bytes: UTF-8 continuation bytes do not count.
size_t TextWidth(std::string_view text) {
    // A two-byte letter such as C3 A9 counts once, because A9 has the top bits 10.
    size_t width = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) width++;
    }
    return width;
}

bool Fail(std::string& error, std::string_view message) {
    error = message;
    return false;
}

}  // namespace

bool TryFormat(std::string_view format, std::span<const FormatArg> args, std::string& out,
               std::string& error) {
    std::string result;
    result.reserve(format.size() + 16 * args.size());
    const size_t len = format.size();
    size_t pos = 0;
    while (true) {
        // Literal text up to the next format item.
        while (pos < len) {
            const char ch = format[pos++];
            if (ch == '}') {
                if (pos < len && format[pos] == '}') {
                    pos++;
                } else {
                    return Fail(error, FORMAT_ERROR_MALFORMED);
                }
            } else if (ch == '{') {
                if (pos < len && format[pos] == '{') {
                    pos++;
                } else {
                    // Steps back onto the brace so that a "{" at the very end still enters the
                    // item parser and fails there as malformed, instead of passing for the end of
                    // the text.
                    pos--;
                    break;
                }
            }
            result.push_back(ch);
        }
        if (pos == len) break;

        // "{index[,alignment][:specifier]}"
        pos++;
        if (pos == len || !IsDigit(format[pos])) return Fail(error, FORMAT_ERROR_MALFORMED);
        int index = 0;
        do {
            index = index * 10 + (format[pos++] - '0');
            // An item needs at least its closing brace after the digits, so running out here is
            // malformed. The check also keeps the loop condition from reading past the end.
            if (pos == len) return Fail(error, FORMAT_ERROR_MALFORMED);
        } while (IsDigit(format[pos]) && index < ITEM_NUMBER_LIMIT);
        if (index >= static_cast<int>(args.size())) return Fail(error, FORMAT_ERROR_INDEX);

        while (pos < len && format[pos] == ' ')
            pos++;
        bool leftAlign = false;
        int width = 0;
        if (pos < len && format[pos] == ',') {
            pos++;
            while (pos < len && format[pos] == ' ')
                pos++;
            if (pos == len) return Fail(error, FORMAT_ERROR_MALFORMED);
            if (format[pos] == '-') {
                leftAlign = true;
                pos++;
                if (pos == len) return Fail(error, FORMAT_ERROR_MALFORMED);
            }
            if (!IsDigit(format[pos])) return Fail(error, FORMAT_ERROR_MALFORMED);
            do {
                width = width * 10 + (format[pos++] - '0');
                // A width that hits the limit leaves its remaining digits unread, and the check
                // for the closing brace then rejects them.
                if (pos == len) return Fail(error, FORMAT_ERROR_MALFORMED);
            } while (IsDigit(format[pos]) && width < ITEM_NUMBER_LIMIT);
        }
        while (pos < len && format[pos] == ' ')
            pos++;

        std::string specifier;
        if (pos < len && format[pos] == ':') {
            pos++;
            while (true) {
                if (pos == len) return Fail(error, FORMAT_ERROR_MALFORMED);
                const char ch = format[pos++];
                if (ch == '{') {
                    if (pos < len && format[pos] == '{') {
                        pos++;
                    } else {
                        return Fail(error, FORMAT_ERROR_MALFORMED);
                    }
                } else if (ch == '}') {
                    if (pos < len && format[pos] == '}') {
                        pos++;
                    } else {
                        // Leaves the closing brace for the shared check below, which also serves
                        // items without a specifier. In "{0:0}}}" the first two braces give a
                        // literal "}" in the specifier and the third ends the item.
                        pos--;
                        break;
                    }
                }
                specifier.push_back(ch);
            }
        }
        if (pos == len || format[pos] != '}') return Fail(error, FORMAT_ERROR_MALFORMED);
        pos++;

        std::string text;
        // Formatted apart from result because its width must be known before any left padding goes
        // in.
        if (!AppendFormattedValue(text, args[index], specifier, error)) return false;
        const size_t textWidth = TextWidth(text);
        // Text wider than the item is kept whole. 1.5 under "{0,6:F2}" is "1.50", four wide, so
        // pad is 2.
        const size_t pad = static_cast<size_t>(width) > textWidth ? width - textWidth : 0;
        if (!leftAlign) result.append(pad, ' ');
        result += text;
        if (leftAlign) result.append(pad, ' ');
    }
    out = std::move(result);
    return true;
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    std::string error;
    if (!TryFormat(format, args, out, error)) throw FormatError(error);
    return out;
}
