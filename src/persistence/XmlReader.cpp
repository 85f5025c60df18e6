/*
 * Parses save XML strictly and gives read access to it on top of pugixml. Parse checks the bytes
 * and builds the tree, FindFirst locates an element in it, and a child cursor then steps through
 * that element's children in order. Content that breaks the expected shape raises SaveFormatError
 * instead of being skipped. Elements and cursors are light handles into the tree, so the
 * XmlDocument must outlive them.
 */
#include "src/persistence/XmlReader.h"

#include "src/persistence/SaveErrors.h"
#include "src/persistence/XmlText.h"

namespace {

bool IsWhiteSpace(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool IsText(const pugi::xml_node& n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

}  // namespace

// An absent attribute gives no value, whereas one that is present but empty gives an empty string.
std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (name == a.name()) return XmlText::Unescape(a.value());
    }
    return std::nullopt;
}

std::string XmlElement::Text() const {
    std::string text;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata) {
            text += XmlText::Unescape(c.value());
        } else if (c.type() == pugi::node_cdata) {
            // CDATA is taken as it stands, because references have no meaning inside it: "&amp;"
            // there remains five characters.
            text += c.value();
        } else if (c.type() == pugi::node_element) {
            throw SaveFormatError(std::string("XML: element <") + node.name() +
                                  "> holds an element where text was expected");
        }
    }
    return text;
}

std::optional<XmlElement> XmlElement::FirstChild(std::string_view name) const {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && name == c.name()) return XmlElement(c);
    }
    return std::nullopt;
}

XmlChildCursor XmlElement::Children() const {
    return XmlChildCursor(node);
}

XmlChildCursor::XmlChildCursor(pugi::xml_node p) : parent(p), current(p.first_child()) {
    Settle();
}

// Afterwards the cursor rests on an element or is null, and the other methods rely on this. Blank
// plain text is passed over, but a CDATA part is refused even when it is blank.
void XmlChildCursor::Settle() {
    while (current && current.type() != pugi::node_element) {
        if (IsText(current) && !(current.type() == pugi::node_pcdata && IsWhiteSpace(current.value()))) {
            throw SaveFormatError(std::string("XML: unexpected text inside <") + parent.name() + ">");
        }
        current = current.next_sibling();
    }
}

bool XmlChildCursor::IsStartElement(std::string_view name) const {
    return current && name == current.name();
}

XmlElement XmlChildCursor::Current() const {
    if (!current) throw SaveFormatError(std::string("XML: <") + parent.name() + "> ended early");
    return XmlElement(current);
}

XmlElement XmlChildCursor::Read() {
    // Current throws at the end of the children, before the cursor moves. Settle may throw as
    // well, so in "<a/>junk<b/>" the stray text is already reported while <a> is being read.
    XmlElement e = Current();
    current = current.next_sibling();
    Settle();
    return e;
}

XmlElement XmlChildCursor::ReadElement(std::string_view name) {
    if (!current) {
        throw SaveFormatError(std::string("XML: <") + parent.name() + "> ended where <" + std::string(name) +
                              "> was expected");
    }
    // A wrong name throws without moving the cursor. For an optional element, callers test
    // IsStartElement first.
    if (name != current.name()) {
        throw SaveFormatError(std::string("XML: found <") + current.name() + "> where <" + std::string(name) +
                              "> was expected");
    }
    return Read();
}

void XmlChildCursor::ExpectEnd() const {
    if (current) {
        throw SaveFormatError(std::string("XML: unexpected <") + current.name() + "> inside <" +
                              parent.name() + ">");
    }
}

XmlDocument XmlDocument::Parse(ByteView bytes) {
    std::string_view text = AsText(bytes);
    // The mark is three bytes long in UTF-8. Error offsets below count from after it, so with a
    // mark present offset 10 is byte 13 of the input.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // UTF-8 of XML characters only: what the writer would refuse is refused here too, so nothing is read
    // that could not be saved again.
    try {
        XmlText::CheckText(text);
    } catch (const SaveFormatError& e) {
        throw SaveFormatError(std::string("XML: the document holds ") + e.what());
    }

    // References are left raw (no parse_escapes) and replaced by XmlText::Unescape, which knows only the
    // predefined entities. DOCTYPE nodes are kept (parse_doctype) so that they can be refused.
    constexpr unsigned FLAGS = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_eol |
                               pugi::parse_doctype | pugi::parse_fragment | pugi::parse_ws_pcdata_single;
    XmlDocument result;
    // The tree lives on the heap so that its address, which the node handles depend on, stays the
    // same when the XmlDocument is moved. load_buffer copies the text, so the caller's bytes may
    // go away after parsing.
    result.doc = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed =
        result.doc->load_buffer(text.data(), text.size(), FLAGS, pugi::encoding_utf8);
    if (!parsed) {
        throw SaveFormatError(std::string("XML: ") + parsed.description() + " at offset " +
                              std::to_string(parsed.offset));
    }
    for (pugi::xml_node n = result.doc->first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_doctype) throw SaveFormatError("XML: a DOCTYPE is not accepted");
    }
    return result;
}

// Walks the tree without recursion: down to the first child if there is one, otherwise on to the
// next sibling, climbing until an ancestor has one. Looking for "c" in "<a><b/></a><c/>" visits a,
// then b, climbs back to a and steps to c.
std::optional<XmlElement> XmlDocument::FindFirst(std::string_view name) const {
    pugi::xml_node n = doc->first_child();
    while (n) {
        if (n.type() == pugi::node_element && name == n.name()) return XmlElement(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling()) {
            n = n.parent();
            // Climbing to the document node means the last branch has been searched.
            if (n == *doc) return std::nullopt;
        }
        if (n) n = n.next_sibling();
    }
    return std::nullopt;
}
