#pragma once

#include <string>
#include <string_view>

// Character rules of the XML forms: UTF-8 validation, the XML character range, escaping as the writer does
// it, and the strict reading of references (only the five predefined entities and character references;
// there is no DTD, so any other entity is an error).
class XmlText {
public:
    // Throws SaveFormatError naming the first byte that is not UTF-8 or the first character that XML
    // cannot hold (controls other than tab, line feed and carriage return, U+FFFE, U+FFFF).
    static void CheckText(std::string_view text);
    static bool IsValidUtf8(std::string_view text);

    // Escapes for element text: & < > (and a carriage return as a character reference, which parsers would
    // otherwise turn into a line feed).
    static void AppendEscapedText(std::string& out, std::string_view text);
    // Escapes for a double-quoted attribute value: & < > " and tab, line feed, carriage return.
    static void AppendEscapedAttribute(std::string& out, std::string_view text);

    // Replaces the references of raw parsed text; throws SaveFormatError for an undeclared entity, a bare
    // '&', or a character reference outside the XML range.
    static std::string Unescape(std::string_view raw);
};
