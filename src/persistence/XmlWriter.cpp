/*
 * Builds one XML document in a string, with a stack of open elements that governs nesting,
 * indentation and end tags. StartElement leaves its tag unfinished so that WriteAttribute can add
 * to it; a child element or non-empty text completes it, and EndElement writes either the short
 * form or an end tag. Finish moves the string out, so it must be the last call on a writer.
 */
#include "src/persistence/XmlWriter.h"

#include "src/persistence/SaveErrors.h"
#include "src/persistence/XmlText.h"

XmlWriter::XmlWriter(const XmlWriterSettings& s) : settings(s) {
    if (settings.writeByteOrderMark) out = "\xEF\xBB\xBF";
    if (!settings.omitXmlDeclaration) out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
}

bool XmlWriter::Indenting() const {
    // Once an element holds text, its content is written as it stands (mixed content is not indented).
    for (const auto& o : open) {
        if (o.hasText) return false;
    }
    return settings.indent;
}

void XmlWriter::NewLineAndIndent(size_t level) {
    out += settings.newLineChars;
    for (size_t i = 0; i < level; ++i)
        out += settings.indentChars;
}

void XmlWriter::CloseStartTag() {
    if (startTagOpen) {
        out.push_back('>');
        startTagOpen = false;
    }
}

void XmlWriter::StartElement(std::string_view name) {
    if (name.empty()) throw SaveFormatError("XML: an element needs a name");
    if (open.empty() && wroteRoot) throw SaveFormatError("XML: a document has one root element");
    CloseStartTag();
    // The root gets a new line only when a declaration stands before it. The parent's tag must be
    // closed by now, or its '>' would land after the line break.
    if (Indenting() && (!open.empty() || !settings.omitXmlDeclaration)) NewLineAndIndent(open.size());
    if (!open.empty()) open.back().hasChildElements = true;
    out.push_back('<');
    out += name;
    open.push_back({std::string(name)});
    startTagOpen = true;
    wroteRoot = true;
}

void XmlWriter::WriteAttribute(std::string_view name, std::string_view value) {
    if (!startTagOpen) throw SaveFormatError("XML: an attribute must follow its element's start");
    XmlText::CheckText(value);
    if (Indenting() && settings.newLineOnAttributes) {
        NewLineAndIndent(open.size());
    } else {
        out.push_back(' ');
    }
    out += name;
    out += "=\"";
    XmlText::AppendEscapedAttribute(out, value);
    out.push_back('"');
}

void XmlWriter::WriteString(std::string_view text) {
    if (open.empty()) throw SaveFormatError("XML: text outside the root element");
    XmlText::CheckText(text);
    // Returning before the tag is closed lets an element with empty text still end as "<name />".
    if (text.empty()) return;
    CloseStartTag();
    open.back().hasText = true;
    XmlText::AppendEscapedText(out, text);
}

void XmlWriter::EndElement() {
    if (open.empty()) throw SaveFormatError("XML: no element to end");
    if (startTagOpen) {
        out += " />";
        startTagOpen = false;
        open.pop_back();
        return;
    }
    // Popped first so that the end tag is indented at the element's own level. Indenting then sees
    // only the ancestors, hence the separate test of top.hasText.
    const Open top = std::move(open.back());
    open.pop_back();
    if (top.hasChildElements && !top.hasText && Indenting()) NewLineAndIndent(open.size());
    out += "</";
    out += top.name;
    out.push_back('>');
}

void XmlWriter::WriteElementString(std::string_view name, std::string_view text) {
    StartElement(name);
    WriteString(text);
    EndElement();
}

std::string XmlWriter::Finish() {
    if (!open.empty()) throw SaveFormatError("XML: elements left open");
    return std::move(out);
}
