/*
 * Checks XmlWriter without any record: what it escapes, which text it refuses and which order of
 * calls it accepts.
 */
#include <gtest/gtest.h>

#include "src/persistence/SaveErrors.h"
#include "src/persistence/XmlUtility.h"

namespace {

TEST(XmlWriter, EscapesTextAndAttributesAndUsesTheShortEmptyForm) {
    XmlWriter w(XmlUtility::XML_SETTINGS_COMPACT);
    w.StartElement("r");
    // Parsers turn a raw tab or line break in an attribute into a space, so these are written as
    // references. In text only the carriage return needs that, because parsers read it as a line
    // feed.
    w.WriteAttribute("a", "q\"<&>\t\n\r'");
    w.StartElement("t");
    w.WriteString("<&>\"'\t\n\r]]>");
    w.EndElement();
    w.StartElement("e");
    w.WriteString("");
    w.EndElement();
    w.EndElement();
    EXPECT_EQ(w.Finish(),
              "\xEF\xBB\xBF<r "
              "a=\"q&quot;&lt;&amp;&gt;&#x9;&#xA;&#xD;'\"><t>&lt;&amp;&gt;\"'\t\n&#xD;]]&gt;</t><e />"
              "</r>");
}

TEST(XmlWriter, RefusesTextXmlCannotCarryAndMisuse) {
    // In order: two control characters, U+FFFE, an encoded surrogate, a cut-off sequence and a
    // code point above U+10FFFF.
    for (const char* bad : {"\x01", "\x1F", "\xEF\xBF\xBE", "\xED\xA0\x80", "\xC3", "\xF4\x90\x80\x80"}) {
        XmlWriter w(XmlUtility::XML_SETTINGS_COMPACT);
        w.StartElement("r");
        EXPECT_THROW(w.WriteString(bad), SaveFormatError)
            << static_cast<int>(static_cast<unsigned char>(bad[0]));
    }
    XmlWriter w(XmlUtility::XML_SETTINGS_COMPACT);
    // Text needs an open element, attributes must come before content, Finish needs the root
    // closed, and a document has one root.
    EXPECT_THROW(w.WriteString("x"), SaveFormatError);
    w.StartElement("r");
    w.WriteString("x");
    EXPECT_THROW(w.WriteAttribute("a", "b"), SaveFormatError);
    EXPECT_THROW(w.Finish(), SaveFormatError);
    w.EndElement();
    EXPECT_THROW(w.StartElement("second"), SaveFormatError);
}

}  // namespace
