/*
 * Checks UTF-8 text against the XML character range, escapes it for output and turns references
 * back into characters. CheckText and IsValidUtf8 walk the text with DecodeUtf8 and advance by the
 * length it returns; CheckText also applies IsXmlChar, as Unescape does to the numbers of
 * character references. The escaping methods append to the caller's string and check nothing
 * themselves, so text has to pass CheckText first. No state is kept between calls.
 */
#include "src/persistence/XmlText.h"

#include <charconv>
#include <cstdint>

#include "src/persistence/SaveErrors.h"

namespace {

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is not valid UTF-8 (overlong
// forms, surrogates and values past U+10FFFF included).
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp) {
    const auto b0 = static_cast<uint8_t>(text[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
        return 0;
    }
    // Tested before the loop, so a sequence cut off by the end of the text is never read past it.
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<uint8_t>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // min is the smallest code point that needs this length; C0 80 decodes to 0, which is below
    // 0x80, and is refused as overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// The gap between the second and third range leaves out the surrogates. Unescape depends on that,
// because its numbers come from digits and have not been through DecodeUtf8.
bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

std::string Hex(uint32_t v) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
    std::string s(buf, r.ptr);
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The inverse of DecodeUtf8. cp must already have passed IsXmlChar, as nothing is checked here.
// 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

void XmlText::CheckText(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<uint8_t>(text[i]);
        // ASCII from 0x20 up is valid in both respects and skips decoding; lower bytes go on to
        // IsXmlChar.
        if (b >= 0x20 && b < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t len = DecodeUtf8(text, i, cp);
        if (len == 0) {
            throw SaveFormatError("text is not valid UTF-8 (byte 0x" + Hex(b) + " at offset " +
                                  std::to_string(i) + ")");
        }
        if (!IsXmlChar(cp)) {
            throw SaveFormatError("character U+" + Hex(static_cast<uint32_t>(cp)) + " at offset " +
                                  std::to_string(i) + " cannot be written in XML");
        }
        i += len;
    }
}

bool XmlText::IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const size_t len = DecodeUtf8(text, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

void XmlText::AppendEscapedText(std::string& out, std::string_view text) {
    // Looking at single bytes is enough: every byte of a multi-byte UTF-8 sequence is 0x80 or
    // above, so none can match a case here.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                out += "&#xD;";
                break;
            default:
                out.push_back(c);
        }
    }
}

void XmlText::AppendEscapedAttribute(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            // Parsers normalise literal tabs and line breaks in attribute values to spaces;
            // written as references they survive.
            case '\t':
                out += "&#x9;";
                break;
            case '\n':
                out += "&#xA;";
                break;
            case '\r':
                out += "&#xD;";
                break;
            default:
                out.push_back(c);
        }
    }
}

std::string XmlText::Unescape(std::string_view raw) {
    const size_t amp = raw.find('&');
    if (amp == std::string_view::npos) return std::string(raw);
    std::string out(raw.substr(0, amp));
    size_t i = amp;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c != '&') {
            out.push_back(c);
            ++i;
            continue;
        }
        const size_t semi = raw.find(';', i + 1);
        // Allows up to 11 characters between '&' and ';'. The longest unpadded reference,
        // &#x10FFFF;, has 8.
        if (semi == std::string_view::npos || semi - i > 12) {
            throw SaveFormatError("a '&' that does not start a reference");
        }
        const std::string_view name = raw.substr(i + 1, semi - i - 1);
        if (name == "lt") {
            out.push_back('<');
        } else if (name == "gt") {
            out.push_back('>');
        } else if (name == "amp") {
            out.push_back('&');
        } else if (name == "quot") {
            out.push_back('"');
        } else if (name == "apos") {
            out.push_back('\'');
        } else if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t value = 0;
            auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
            // The digits must be consumed to the end, so "12z" fails, as does a number too large
            // for 32 bits.
            if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() ||
                !IsXmlChar(value)) {
                throw SaveFormatError("a character reference outside the XML range");
            }
            AppendUtf8(out, value);
        } else {
            throw SaveFormatError("reference to an undeclared entity '" + std::string(name) + "'");
        }
        // Resumes after the semicolon and never rescans its own output, so "&amp;lt;" becomes the
        // text "&lt;" and not "<".
        i = semi + 1;
    }
    return out;
}
