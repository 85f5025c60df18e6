#pragma once

#include <string>
#include <string_view>
#include <vector>

// Settings of the XML writer. The document encoding is always UTF-8.
struct XmlWriterSettings {
    bool writeByteOrderMark = true;  // the UTF-8 BOM (EF BB BF) before the document
    bool omitXmlDeclaration = true;
    bool indent = false;
    bool newLineOnAttributes = true;  // only used when indenting
    std::string indentChars = "\t";
    std::string newLineChars = "\n";
};

// A forward-only writer of one XML document into a byte string. Empty elements are written in the short
// form "<name />". Text and attribute values must be UTF-8 of XML characters; anything else throws
// SaveFormatError, so a document is either written whole or not at all.
class XmlWriter {
public:
    explicit XmlWriter(const XmlWriterSettings& settings);

    void StartElement(std::string_view name);
    // Only directly after StartElement.
    void WriteAttribute(std::string_view name, std::string_view value);
    void WriteString(std::string_view text);
    void EndElement();
    void WriteElementString(std::string_view name, std::string_view text);

    size_t Depth() const { return open.size(); }
    // The document bytes; throws SaveFormatError when elements are still open.
    std::string Finish();

private:
    struct Open {
        std::string name;
        bool hasChildElements = false;
        bool hasText = false;
    };
    void CloseStartTag();
    void NewLineAndIndent(size_t level);
    bool Indenting() const;

    XmlWriterSettings settings;
    std::string out;
    std::vector<Open> open;
    bool startTagOpen = false;
    bool wroteRoot = false;
};
