/*
 * Pins down the Base64 form used for saves and the MD5 digest built on it. Encoding gives one
 * padded line, while decoding tolerates white space but is otherwise strict and reports bad text
 * by an empty result.
 */
#include <gtest/gtest.h>

#include "src/persistence/Base64.h"
#include "src/persistence/SaveErrors.h"
#include "src/persistence/SerializationUtility.h"

namespace {

TEST(Base64, EncodesWithPaddingAndNoLineBreaks) {
    EXPECT_EQ(Base64::Encode(AsBytes("")), "");
    EXPECT_EQ(Base64::Encode(AsBytes("f")), "Zg==");
    EXPECT_EQ(Base64::Encode(AsBytes("fo")), "Zm8=");
    EXPECT_EQ(Base64::Encode(AsBytes("foo")), "Zm9v");
    // These bits split into 62, 63 and 60, which covers the two symbols outside letters and
    // digits.
    EXPECT_EQ(Base64::Encode(AsBytes("\xFB\xFF")), "+/8=");
    const std::string big(1000, 'x');
    EXPECT_EQ(Base64::Encode(AsBytes(big)).find('\n'), std::string::npos);
}

TEST(Base64, DecodesValidTextAndSkipsWhiteSpace) {
    struct Case {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"", ""},         {"Zg==", "f"}, {"Zm8=", "fo"}, {"Zm9vYmFy", "foobar"}, {"Zm9v\r\nYmFy\n", "foobar"},
        {" Zm 8= ", "fo"}};
    for (const auto& c : cases) {
        auto decoded = Base64::Decode(c.text);
        ASSERT_TRUE(decoded) << c.text;
        EXPECT_EQ(AsText(*decoded), c.bytes) << c.text;
    }
}

TEST(Base64, RefusesTruncatedTextWrongPaddingAndForeignCharacters) {
    // Includes missing or surplus padding, data after padding, and the URL variant's - and _.
    for (const char* text :
         {"Zg", "Zg=", "Zm9", "Z===", "Zg=a", "Zm=8", "Zg==Zg==x", "Zm9v!A==", "Zm9v-_8=", "====", "Zg==="}) {
        EXPECT_FALSE(Base64::Decode(text)) << text;
    }
    // This wrapper throws where Decode returns an empty result.
    EXPECT_THROW(SerializationUtility::FromStringBase64("Zg="), Base64FormatError);
}

TEST(Md5, GivesTheDigestAndItsBase64) {
    EXPECT_EQ(SerializationUtility::GetMD5asBase64(AsBytes("")), "1B2M2Y8AsgTpgAmY7PhCfg==");
    // Sixteen raw bytes, hence 24 Base64 characters ending in two padding signs.
    EXPECT_EQ(SerializationUtility::GetMD5(AsBytes("abc")).size(), 16u);
    EXPECT_EQ(SerializationUtility::GetMD5asBase64(AsBytes("abc")), "kAFQmDzST7DWlj99KOF/cg==");
}

}  // namespace
