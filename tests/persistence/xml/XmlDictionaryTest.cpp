/*
 * Pins down the XML form of the string dictionary: what the writer produces byte for byte, which
 * foreign but valid forms the reader accepts, and which documents it refuses. The helpers write a
 * map to text and read it back, and a derived map shows how extra elements follow the items.
 * Refusals are expected as SaveFormatError, whether the fault lies in the encoding, the XML or the
 * map's structure.
 */
#include <gtest/gtest.h>

#include "src/persistence/SaveErrors.h"
#include "src/persistence/SerializableDictionary.h"
#include "src/persistence/XmlUtility.h"

namespace {

using Map = SerializableDictionary<std::string, std::string>;

std::string ToXml(const Map& m) {
    Bytes out;
    XmlUtility::ObjectToXMLStream(m, out);
    return std::string(AsText(out));
}

Map FromXml(std::string_view xml) {
    Map m;
    // A false result becomes the same exception as a malformed document, so the tests can expect
    // one type for both.
    if (!XmlUtility::DeserializeXML(m, AsBytes(xml))) throw SaveFormatError("no dictionary");
    return m;
}

std::string Item(std::string_view k, std::string_view v) {
    return "<item><key><string>" + std::string(k) + "</string></key><value><string>" + std::string(v) +
           "</string></value></item>";
}

// A derived map with an extra element after its items, as a save-slot file has.
class NotedMap : public SerializableDictionary<std::string, std::string> {
public:
    // Replaces "dictionary" as the root element for this type.
    static constexpr std::string_view XML_ROOT = "SlotData";
    std::string note;

protected:
    void WriteMoreXML(XmlWriter& w) const override { w.WriteElementString("info", note); }
    // Called for what follows the items. An element with another name is left unread here.
    void ReadMoreXML(XmlChildCursor& r) override {
        if (r.IsStartElement("info")) note = r.Read().Text();
    }
};

TEST(XmlDictionary, WritesTheExactCompactForm) {
    Map m;
    EXPECT_EQ(ToXml(m), "\xEF\xBB\xBF<dictionary />");
    m.Set("CoreVersion", "1");
    // An empty value is written as a self-closing string element, not left out.
    m.Set("e", "");
    EXPECT_EQ(ToXml(m),
              "\xEF\xBB\xBF<dictionary>" + Item("CoreVersion", "1") +
                  "<item><key><string>e</string></key><value><string /></value></item></dictionary>");
}

TEST(XmlDictionary, KeepsInsertionOrderAndRoundTripsAnyText) {
    Map m;
    // Mixes markup, "]]>", a carriage return and UTF-8 characters of three and four bytes. XML
    // readers turn a raw CR LF into LF, so the text survives only if the writer escapes the
    // carriage return.
    const std::string tricky = "<a href=\"x\">&amp; ]]> \t\r\n end</a> \xE2\x82\xAC \xF0\x9F\x9A\x80";
    m.Set("z", "last?");
    m.Set("a", tricky);
    m.Set(tricky, "  spaced  ");
    m.Set("m", "\n");
    // Setting an existing key changes the value but keeps its place, so "z" is still first below.
    m.Set("z", "replaced in place");
    const Map back = FromXml(ToXml(m));
    EXPECT_EQ(back, m);
    std::vector<std::string> keys;
    for (const auto& [k, v] : back)
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", tricky, "m"}));
    // Removing closes the gap without disturbing the order of the rest, and the new key goes to
    // the end.
    m.Remove("a");
    m.Set("new", "1");
    keys.clear();
    for (const auto& [k, v] : m)
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", tricky, "m", "new"}));
}

TEST(XmlDictionary, ReadsWhatOtherWritersProduce) {
    // Covers a declaration, a comment, indentation, CDATA and character references: k&#x41;&#66;
    // reads as "kAB", since hexadecimal 41 is A and decimal 66 is B.
    const Map m = FromXml(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<dictionary>\n  <!-- a comment -->\n  "
        "<item>\n"
        "    <key><string>k&#x41;&#66;</string></key>\n    <value><string><![CDATA[<raw & "
        "text>]]></string></value>\n"
        "  </item>\n  "
        "<item><key><string>e</string></key><value><string></string></value></item>\n</dictionary>");
    ASSERT_EQ(m.Count(), 2u);
    EXPECT_EQ(*m.Find("kAB"), "<raw & text>");
    EXPECT_EQ(*m.Find("e"), "");
    EXPECT_EQ(FromXml("<dictionary></dictionary>").Count(), 0u);
}

TEST(XmlDictionary, RefusesMalformedOrHostileDocuments) {
    // Some cases depend on exact bytes. The truncated one keeps 30 characters, which ends inside
    // the first string start tag (12 + 6 + 5 + 7). The UTF-16 one passes its length, 10, because
    // the text contains zero bytes. The overlong one, C0 BC, encodes "<" in two bytes where UTF-8
    // allows only one.
    struct Case {
        const char* name;
        std::string xml;
    } cases[] = {
        {"duplicate key",
         "<dictionary>" + Item("a", "1") + Item("b", "2") + Item("a", "3") + "</dictionary>"},
        {"value before key",
         "<dictionary><item><value><string>1</string></value><key><string>a</string></key></item></"
         "dictionary>"},
        {"missing value", "<dictionary><item><key><string>a</string></key></item></dictionary>"},
        {"extra element in item",
         "<dictionary><item><key><string>a</string></key><value><string>1</string></value><x /></item>"
         "</dictionary>"},
        {"wrong value type",
         "<dictionary><item><key><string>a</string></key><value><int>1</int></value></item>"
         "</dictionary>"},
        {"two keys",
         "<dictionary><item><key><string>a</string><string>b</string></key><value><string>1</string>"
         "</value></item></dictionary>"},
        {"element after items", "<dictionary>" + Item("a", "1") + "<other /></dictionary>"},
        {"stray text", "<dictionary>text" + Item("a", "1") + "</dictionary>"},
        {"unclosed", "<dictionary>" + Item("a", "1")},
        {"truncated", ("<dictionary>" + Item("a", "1")).substr(0, 30)},
        {"DTD with entity", "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY big \"boom\">]><dictionary>" +
                                Item("a", "&big;") + "</dictionary>"},
        {"external DTD", "<!DOCTYPE dictionary SYSTEM \"file:///etc/passwd\"><dictionary />"},
        {"undeclared entity", "<dictionary>" + Item("a", "&nbsp;") + "</dictionary>"},
        {"bare ampersand", "<dictionary>" + Item("a", "fish & chips") + "</dictionary>"},
        {"bad character reference", "<dictionary>" + Item("a", "&#1;") + "</dictionary>"},
        {"not UTF-8", "<dictionary>" + Item("a", "caf\xE9") + "</dictionary>"},
        {"control character", "<dictionary>" + Item("a", "x\x0Ey") + "</dictionary>"},
        {"overlong UTF-8", "<dictionary>" + Item("a", "\xC0\xBC") + "</dictionary>"},
        {"UTF-16", std::string("\xFF\xFE<\0d\0/\0>\0", 10)},
        {"no dictionary", "<SaveDataWrapper />"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(FromXml(c.xml), SaveFormatError) << c.name;
    }
}

TEST(XmlDictionary, ADerivedMapAddsItsOwnElementsAfterTheItems) {
    NotedMap m;
    m.Set("_secured_", "blob");
    m.note = "v1.0\nUpdate this using SetNote\n";
    Bytes out;
    XmlUtility::ObjectToXMLStream(m, out);
    // The extra element comes after the items and its line breaks are written as they are.
    EXPECT_EQ(AsText(out), "\xEF\xBB\xBF<SlotData>" + Item("_secured_", "blob") +
                               "<info>v1.0\nUpdate this using SetNote\n</info></SlotData>");
    NotedMap back;
    ASSERT_TRUE(XmlUtility::DeserializeXML(back, out));
    EXPECT_EQ(back.note, m.note);
    EXPECT_EQ(*back.Find("_secured_"), "blob");
}

TEST(XmlDictionary, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    std::string deep;
    // 200,000 open tags would overflow the stack of a reader that recursed once per level without
    // a limit.
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    EXPECT_THROW(FromXml(deep), SaveFormatError);
    // The same nesting with each tag closed, so the refusal cannot depend on missing end tags.
    std::string closed = "<x>" + deep;
    for (int i = 0; i < 200000; ++i)
        closed += "</a>";
    closed += "</x>";
    EXPECT_THROW(FromXml(closed), SaveFormatError);
}

}  // namespace
