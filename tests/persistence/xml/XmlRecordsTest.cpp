/*
 * Pins the exact text that save records are written as and checks that it reads back to equal
 * values. ToXml and FromXml wrap XmlUtility, and the records declared here list their members
 * once, in a VisitXml that serves both writing and reading. Expected strings are compared byte for
 * byte, so a changed name, order or default in Record changes what the tests must expect. The
 * XmlLexical and date tests also check the text of single values without a record around them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SaveErrors.h"
#include "src/persistence/XmlUtility.h"

namespace {

// The result keeps the UTF-8 byte order mark, which is why the expected strings of whole documents
// begin with EF BB BF.
std::string ToXml(const auto& obj, const XmlWriterSettings& settings = XmlUtility::XML_SETTINGS_COMPACT) {
    Bytes out;
    XmlUtility::ObjectToXMLStream(obj, out, settings);
    return std::string(AsText(out));
}

template <class T>
T FromXml(std::string_view xml) {
    // Value initialisation runs the default member initialisers, so a member whose element is
    // missing keeps its default, as name keeps "ship".
    T value{};
    if (!XmlUtility::DeserializeXML(value, AsBytes(xml))) throw SaveFormatError("not found");
    return value;
}

// With an attribute as its only member it is written as an empty element. The element takes the
// member's name inside a record (cooldown), but XML_ROOT as the root or as an item of a vector.
struct Span {
    static constexpr std::string_view XML_ROOT = "TimeSpanSerializable";
    int64_t ticks = 0;
    void VisitXml(auto& v) { v.Attribute("ticks", ticks); }
    bool operator==(const Span&) const = default;
};

// Holds one member of each kind the visitor handles. Several defaults are not zero, so a test can
// tell a kept default from a cleared value.
struct Record {
    static constexpr std::string_view XML_ROOT = "Record";
    std::string name = "ship";
    bool active = true;
    double speed = 1.5;
    float scale = 0.1f;
    uint32_t count = 0;
    std::optional<std::string> note;
    Span cooldown;
    std::vector<int32_t> levels;
    std::vector<Span> spans;
    int32_t id = 0;
    void VisitXml(auto& v) {
        v.Element("name", name);
        v.Element("active", active);
        v.Element("speed", speed);
        v.Element("scale", scale);
        v.Element("count", count);
        v.Element("note", note);
        v.Element("cooldown", cooldown);
        v.Element("levels", levels);
        v.Element("spans", spans);
        // Visited last on purpose: the expected text still has id in the start tag, so writing
        // must place attributes before elements whatever the visiting order.
        v.Attribute("id", id);
    }
    bool operator==(const Record&) const = default;
};

TEST(XmlRecords, TheEnvelopeHasItsExactForm) {
    EXPECT_EQ(ToXml(SaveDataWrapper("{\"a\":1}", 3)),
              "\xEF\xBB\xBF<SaveDataWrapper><data>{\"a\":1}</data><version>3</version></SaveDataWrapper>");
    // A missing string and an empty one stay distinct: nullopt leaves the data element out, while
    // "" writes an empty one. The two reads below check the same difference in the other
    // direction.
    EXPECT_EQ(ToXml(SaveDataWrapper(std::nullopt, 0)),
              "\xEF\xBB\xBF<SaveDataWrapper><version>0</version></SaveDataWrapper>");
    EXPECT_EQ(ToXml(SaveDataWrapper("", 1)),
              "\xEF\xBB\xBF<SaveDataWrapper><data /><version>1</version></SaveDataWrapper>");
    EXPECT_EQ(FromXml<SaveDataWrapper>("<SaveDataWrapper><data /><version>1</version></SaveDataWrapper>"),
              SaveDataWrapper("", 1));
    EXPECT_EQ(FromXml<SaveDataWrapper>("<SaveDataWrapper><version>2</version></SaveDataWrapper>"),
              SaveDataWrapper(std::nullopt, 2));
}

TEST(XmlRecords, AttributesComeFirstAndEveryMemberKindRoundTrips) {
    Record r;
    r.note = "a < b & c";
    r.cooldown.ticks = 50000000;
    // Items of a plain number type are written under the name of the type, here int, and Span
    // items under their XML_ROOT.
    r.levels = {1, -1, 4};
    r.spans = {Span{1}, Span{2}};
    r.id = 7;
    const std::string xml = ToXml(r);
    EXPECT_EQ(
        xml,
        "\xEF\xBB\xBF<Record "
        "id=\"7\"><name>ship</name><active>true</active><speed>1.5</speed><scale>0.1</scale>"
        "<count>0</count><note>a &lt; b &amp; c</note><cooldown ticks=\"50000000\" /><levels><int>1</int>"
        "<int>-1</int><int>4</int></levels><spans><TimeSpanSerializable ticks=\"1\" /><TimeSpanSerializable "
        "ticks=\"2\" /></spans></Record>");
    EXPECT_EQ(FromXml<Record>(xml), r);
    EXPECT_EQ(ToXml(Span{-5}), "\xEF\xBB\xBF<TimeSpanSerializable ticks=\"-5\" />");
}

TEST(XmlRecords, ReadingSkipsUnknownElementsKeepsDefaultsAndTakesTheFirstOfAName) {
    // The unknown element is skipped together with its child, the spaces around 12 are ignored,
    // and the second count must not overwrite the first.
    const Record r = FromXml<Record>(
        "<Record><extra><deep /></extra><count> 12 </count><count>99</count><active>1</active></Record>");
    EXPECT_EQ(r.count, 12u);
    EXPECT_TRUE(r.active);
    EXPECT_EQ(r.name, "ship");
    EXPECT_FALSE(r.note);
}

TEST(XmlRecords, ValuesThatDoNotReadFailTheWholeObject) {
    // Each document holds one bad value, and that alone must fail the read instead of leaving the
    // default in place. 4294967296 is 2^32, one more than uint32_t can hold; "inf" fails because
    // the schema form is INF; and name fails because it holds an element where text is expected.
    for (const char* xml :
         {"<Record><count>-1</count></Record>", "<Record><count>4294967296</count></Record>",
          "<Record><active>yes</active></Record>", "<Record><speed>1,5</speed></Record>",
          "<Record id=\"x\" />", "<Record><name><b>bold</b></name></Record>",
          "<Record><speed>inf</speed></Record>"}) {
        EXPECT_THROW(FromXml<Record>(xml), SaveFormatError) << xml;
    }
}

TEST(XmlRecords, IndentedSettingsPutChildrenOnTheirOwnLines) {
    Record r;
    r.levels = {1};
    r.id = 2;
    const std::string xml = ToXml(r, XmlUtility::XML_SETTINGS_INDENTED);
    // Attributes go on lines of their own too, one tab deeper than their element.
    EXPECT_NE(xml.find("<Record\n\tid=\"2\">\n\t<name>ship</name>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<levels>\n\t\t<int>1</int>\n\t</levels>\n\t<spans />\n</Record>"), std::string::npos)
        << xml;
    // The line breaks and tabs between elements must not count as content, so the indented form
    // reads back to the same record.
    EXPECT_EQ(FromXml<Record>(xml), r);
}

// The table pins where plain digits give way to an exponent: 1e14 is still written out and 1e15 is
// not, while 0.0001 is plain and 1.25e-5 is not. The exponent has a sign and at least two digits.
TEST(XmlLexical, NumbersUseTheSchemaForms) {
    struct Case {
        double value;
        const char* text;
    } doubles[] = {{0, "0"},
                   {-0.0, "-0"},
                   {1.5, "1.5"},
                   {0.1, "0.1"},
                   {100, "100"},
                   {1e14, "100000000000000"},
                   {1e15, "1E+15"},
                   {1.25e-5, "1.25E-05"},
                   {0.0001, "0.0001"},
                   {123.456, "123.456"},
                   {-2.5e300, "-2.5E+300"}};
    for (const auto& c : doubles) {
        EXPECT_EQ(XmlLexical::FormatDouble(c.value), c.text);
        // Zero and minus zero compare equal here, so the sign of zero is pinned only by the text
        // comparison above.
        EXPECT_EQ(XmlLexical::ParseDouble(c.text), c.value) << c.text;
    }
    EXPECT_EQ(XmlLexical::FormatDouble(INFINITY), "INF");
    EXPECT_EQ(XmlLexical::FormatDouble(-INFINITY), "-INF");
    EXPECT_EQ(XmlLexical::FormatDouble(NAN), "NaN");
    // NaN is unequal to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(XmlLexical::ParseDouble("NaN")));
    // A float changes to an exponent much earlier than a double: 1e7 already has one, while the
    // seven digits of 1234567 stay plain.
    EXPECT_EQ(XmlLexical::FormatFloat(1e7f), "1E+07");
    EXPECT_EQ(XmlLexical::FormatFloat(1234567.f), "1234567");
    EXPECT_EQ(XmlLexical::FormatFloat(0.3f), "0.3");
    // One third has no exact decimal form, so the text must carry enough digits to give back the
    // very same double.
    const double third = 1.0 / 3.0;
    EXPECT_EQ(XmlLexical::ParseDouble(XmlLexical::FormatDouble(third)), third);
    EXPECT_EQ(XmlLexical::ParseDouble("1e3"), 1000.0);
    // Both ends of the range are accepted and one step beyond either end throws, so 2147483647 is
    // the largest value that reads here.
    EXPECT_EQ(XmlLexical::ParseSigned("-2147483648", INT32_MIN, INT32_MAX), INT32_MIN);
    EXPECT_EQ(XmlLexical::ParseSigned("+12", INT32_MIN, INT32_MAX), 12);
    EXPECT_THROW(XmlLexical::ParseSigned("2147483648", INT32_MIN, INT32_MAX), SaveFormatError);
    EXPECT_THROW(XmlLexical::ParseSigned("-2147483649", INT32_MIN, INT32_MAX), SaveFormatError);
    // The whole text must be a number: trailing characters and empty text are errors, not a
    // partial result or zero.
    EXPECT_THROW(XmlLexical::ParseSigned("12a", INT32_MIN, INT32_MAX), SaveFormatError);
    EXPECT_THROW(XmlLexical::ParseSigned("", INT32_MIN, INT32_MAX), SaveFormatError);
    // This value has no positive counterpart in int64_t, so a parser that read the digits as a
    // positive int64_t and then negated them would overflow.
    EXPECT_EQ(XmlLexical::ParseSigned("-9223372036854775808", INT64_MIN, INT64_MAX), INT64_MIN);
}

}  // namespace

#include "src/persistence/XmlDateTime.h"

namespace {

struct Seen {
    static constexpr std::string_view XML_ROOT = "PropertiesSaveData";
    engine::DateTime FirstSeen;
    void VisitXml(auto& v) { v.Element("FirstSeen", FirstSeen); }
};

TEST(XmlRecords, DateTimesUseTheSchemaFormWithTheFractionTrimmed) {
    using Traits = XmlValueTraits<engine::DateTime>;
    // A tick is 100 ns, so 5000000 ticks are half a second and print as .5, while a single tick
    // needs all seven decimals. With no fraction the point is dropped as well.
    const engine::DateTime whole(2026, 12, 22, 19, 34, 48, 0, engine::DateTimeKind::Utc);
    EXPECT_EQ(Traits::ToText(whole), "2026-12-22T19:34:48Z");
    EXPECT_EQ(Traits::ToText(whole.AddTicks(5000000)), "2026-12-22T19:34:48.5Z");
    EXPECT_EQ(Traits::ToText(whole.AddTicks(1)), "2026-12-22T19:34:48.0000001Z");
    // Without a kind argument the text carries no Z, so it makes no claim to be UTC.
    EXPECT_EQ(Traits::ToText(engine::DateTime(2026, 1, 2)), "2026-01-02T00:00:00");
    EXPECT_EQ(Traits::FromText(" 2026-12-22T19:34:48.5Z ").ticks, whole.ticks + 5000000);
    EXPECT_THROW(Traits::FromText("22/12/2026"), SaveFormatError);

    Seen s;
    // 1234 ticks are 0.0001234 s: the leading zeros of the fraction must be kept, as only trailing
    // ones are trimmed.
    s.FirstSeen = whole.AddTicks(1234);
    const std::string xml = ToXml(s);
    EXPECT_EQ(xml,
              "\xEF\xBB\xBF<PropertiesSaveData><FirstSeen>2026-12-22T19:34:48.0001234Z</FirstSeen></"
              "PropertiesSaveData>");
    EXPECT_EQ(FromXml<Seen>(xml).FirstSeen, s.FirstSeen);
}

}  // namespace
