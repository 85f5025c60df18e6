#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "src/persistence/Bytes.h"

class XmlChildCursor;

// One element of a parsed document. Text and attribute values come back with their references replaced
// (strictly: see XmlText::Unescape).
class XmlElement {
public:
    explicit XmlElement(pugi::xml_node node) : node(node) {}

    std::string_view Name() const { return node.name(); }
    std::optional<std::string> Attribute(std::string_view name) const;
    // The element's text (its text and CDATA parts joined); throws SaveFormatError when it holds elements.
    std::string Text() const;
    // True when the element has no content at all ("<name />" or "<name></name>").
    bool IsEmpty() const { return !node.first_child(); }
    // The first child element of that name, if any.
    std::optional<XmlElement> FirstChild(std::string_view name) const;
    XmlChildCursor Children() const;

    template <class F>
    void ForEachChildElement(F&& f) const {
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element) f(XmlElement(c));
        }
    }

private:
    pugi::xml_node node;
};

// Walks the child elements of an element in order, as a reader does between a start and an end tag:
// white space between elements is skipped; other text there is an error.
class XmlChildCursor {
public:
    explicit XmlChildCursor(pugi::xml_node parent);

    bool AtEnd() const { return !current; }
    // True when the next node is an element of that name.
    bool IsStartElement(std::string_view name) const;
    XmlElement Current() const;
    // Returns the current element and moves on; throws when there is none.
    XmlElement Read();
    // Reads an element that must have that name.
    XmlElement ReadElement(std::string_view name);
    // Throws unless every child has been read.
    void ExpectEnd() const;

private:
    void Settle();

    pugi::xml_node parent;
    pugi::xml_node current;
};

// A parsed XML document, read as a fragment (several top-level elements are accepted). The bytes must be
// UTF-8 of XML characters (a leading byte order mark is skipped); a DOCTYPE is refused, so no DTD is ever
// processed and no entity can be declared or expanded.
class XmlDocument {
public:
    // Throws SaveFormatError for bytes that are not such a document.
    static XmlDocument Parse(ByteView bytes);

    // The first element of that name in document order (depth first), if any.
    std::optional<XmlElement> FindFirst(std::string_view name) const;

private:
    std::unique_ptr<pugi::xml_document> doc;
};
