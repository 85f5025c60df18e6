/*
 * Checks the chain that turns an object into a save blob and back: XML with a byte order mark,
 * then optional gzip, then optional AES, then Base64 for the text form. The compress flag and the
 * cipher given to the reader must match those given to the writer. Failures are checked from both
 * ends: a decoder yields nothing or the caller's fallback, an encoder leaves the previous buffer
 * or file as it was, and file system trouble arrives as an exception.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "CodecTestUtil.h"
#include "engine/platform/Application.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SerializableDictionary.h"
#include "src/persistence/SerializationUtility.h"

namespace {

using Map = SerializableDictionary<std::string, std::string>;

// The 32-byte key selects AES-256 and 16 bytes is the AES block size. A function-local static
// keeps the address valid for the whole run, since tests pass it on as a pointer.
const AesCipher& TestCipher() {
    static const AesCipher cipher(Bytes(32, 0x11), Bytes(16, 0x22));
    return cipher;
}

// Each value strains a different part of the XML step: markup characters in a key and in a value,
// a line break and a tab that must survive, and an empty string that must come back as a present
// entry.
Map SampleMap() {
    Map m;
    m.Set("CoreVersion", "1");
    m.Set("Upgrade", "77u/PFNhdmVEYXRhV3JhcHBlcj4=");
    m.Set("markup <&>\"'", "value with <tags> & \"quotes\"\n\ttabs");
    m.Set("empty", "");
    return m;
}

TEST(SerializationUtility, EveryFlagCombinationRoundTrips) {
    const Map map = SampleMap();
    for (bool compress : {false, true}) {
        // A null pointer means no encryption. The cast is needed because the braced list must have
        // a single element type, which a bare nullptr beside a pointer would not give.
        for (const AesCipher* cipher : {static_cast<const AesCipher*>(nullptr), &TestCipher()}) {
            const Bytes bytes = SerializationUtility::SerializeToByteArray(map, compress, cipher);
            ASSERT_FALSE(bytes.empty());
            auto back = SerializationUtility::TryDeserializeFromByteArray<Map>(bytes, compress, cipher);
            ASSERT_TRUE(back) << compress << " " << (cipher != nullptr);
            EXPECT_EQ(*back, map);

            const std::string text = SerializationUtility::SerializeToBase64(map, compress, cipher);
            // The Base64 reader takes the encrypted flag apart from the cipher pointer, so both
            // are derived from the same variable here.
            auto fromText = SerializationUtility::TryDeserializeFromBase64<Map>(text, compress,
                                                                                cipher != nullptr, cipher);
            ASSERT_TRUE(fromText);
            EXPECT_EQ(*fromText, map);
        }
    }
}

TEST(SerializationUtility, TheBlobIsBase64OfAesOfGzipOfBomAndXml) {
    Map map;
    map.Set("CoreVersion", "1");
    const std::string blob = SerializationUtility::SerializeToBase64(map, true, &TestCipher());
    const Bytes encrypted = SerializationUtility::FromStringBase64(blob);
    // CBC output comes in whole 16-byte blocks, so any other length would mean that the Base64
    // step lost or added bytes.
    EXPECT_EQ(encrypted.size() % 16, 0u);
    const Bytes gz = TestCipher().Decrypt(encrypted);
    Bytes xml;
    ZipUtility::UnzipBytes(xml, gz);
    EXPECT_EQ(AsText(xml),
              "\xEF\xBB\xBF<dictionary><item><key><string>CoreVersion</string></key><value><string>1</string>"
              "</value></item></dictionary>");
    // The fixed gzip header takes 10 bytes and the comment follows, ended by a zero byte that also
    // ends this string. The hash covers the XML with its byte order mark, because xml still holds
    // those three bytes.
    const std::string comment(reinterpret_cast<const char*>(gz.data() + 10));
    EXPECT_EQ(comment, SerializationUtility::GetMD5asBase64(xml));
    // The same map always gives the same blob.
    EXPECT_EQ(SerializationUtility::SerializeToBase64(map, true, &TestCipher()), blob);
}

TEST(SerializationUtility, AMismatchOfFlagsOrKeysDoesNotDecode) {
    const Map map = SampleMap();
    // The IV equals the one in TestCipher, so the key alone makes the difference.
    const AesCipher other(Bytes(32, 0x12), Bytes(16, 0x22));
    const Bytes both = SerializationUtility::SerializeToByteArray(map, true, &TestCipher());
    const Bytes plain = SerializationUtility::SerializeToByteArray(map, false, nullptr);
    const Bytes zipped = SerializationUtility::SerializeToByteArray(map, true, nullptr);
    struct Case {
        const char* name;
        const Bytes& data;
        bool compressed;
        const AesCipher* cipher;
    } cases[] = {{"other key", both, true, &other},
                 {"not encrypted but expected", plain, false, &TestCipher()},
                 {"encrypted but read plain", both, true, nullptr},
                 {"compressed read as XML", zipped, false, nullptr},
                 {"XML read as gzip", plain, true, nullptr}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(
            SerializationUtility::TryDeserializeFromByteArray<Map>(c.data, c.compressed, c.cipher, &error))
            << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    Map fallback;
    fallback.Set("default", "yes");
    // The fallback is returned for a wrong key, for empty text and for text outside the Base64
    // alphabet alike.
    EXPECT_EQ(SerializationUtility::DeserializeFromByteArray(both, fallback, true, &other), fallback);
    EXPECT_EQ(SerializationUtility::DeserializeFromBase64<Map>("", fallback, false, nullptr), fallback);
    EXPECT_EQ(SerializationUtility::DeserializeFromBase64<Map>("%%%", fallback, false, nullptr), fallback);
}

TEST(SerializationUtility, ReadsTheFirstObjectOfItsTypeInAFragment) {
    // The text has no single root element, and an unrelated element comes first. The reader has to
    // skip it and stop at the first match, whose version is 3.
    const std::string xml =
        "<other /><SaveDataWrapper><version>3</version></SaveDataWrapper><SaveDataWrapper />";
    auto w = SerializationUtility::TryDeserializeFromByteArray<SaveDataWrapper>(AsBytes(xml), false, nullptr);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->version, 3);
    std::string error;
    EXPECT_FALSE(
        SerializationUtility::TryDeserializeFromByteArray<Map>(AsBytes(xml), false, nullptr, &error));
    // When no element fits, the message names the element that was looked for.
    EXPECT_NE(error.find("dictionary"), std::string::npos);
}

TEST(SerializationUtility, AnEncodingErrorGivesNothing) {
    Map bad;
    // XML 1.0 has no way to hold the character 0x01, not even as an escape, so the encoder has to
    // refuse the whole map.
    bad.Set("key", std::string("control \x01 character"));
    Bytes save = ToBytes("kept");
    EXPECT_FALSE(SerializationUtility::SerializeIntoMem(bad, save, true, &TestCipher()));
    // The output buffer is replaced only on success; a caller may therefore encode straight over
    // its last good save.
    EXPECT_EQ(AsText(save), "kept");
    EXPECT_TRUE(SerializationUtility::SerializeToByteArray(bad, false, nullptr).empty());
    EXPECT_EQ(SerializationUtility::SerializeToBase64(bad, false, nullptr), "");
    Map notUtf8;
    // 0xC3 opens a two-byte UTF-8 sequence, but the following parenthesis, 0x28, is not a
    // continuation byte.
    notUtf8.Set("\xC3(", "v");
    EXPECT_TRUE(SerializationUtility::SerializeToByteArray(notUtf8, false, nullptr).empty());
}

// Also: the platform hears of each completed write (the browser flushes its storage then), and only of those.
TEST(SerializationUtility, FilesAreReplacedWholeAndKeptWhenEncodingFails) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("ps_serialization_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "slot.dat";
    const Map map = SampleMap();
    std::atomic<int> writes{0};
    engine::Application::SetPersistentDataListener([&] { ++writes; });
    ASSERT_TRUE(SerializationUtility::SerializeToFile(map, file, false, nullptr));
    EXPECT_EQ(writes, 1);
    auto back = SerializationUtility::DeserializeFromFile<Map>(file, false, nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, map);

    const auto sizeBefore = std::filesystem::file_size(file);
    Map bad;
    bad.Set("k", "\x02");
    EXPECT_FALSE(SerializationUtility::SerializeToFile(bad, file, false, nullptr));
    EXPECT_EQ(std::filesystem::file_size(file), sizeBefore);
    // A failed encoding must not leave the temporary sibling behind either.
    EXPECT_FALSE(std::filesystem::exists(dir / "slot.dat.tmp"));

    // A value that cannot be encoded returns false above, whereas a path that cannot be opened
    // throws.
    EXPECT_THROW(SerializationUtility::DeserializeFromFile<Map>(dir / "missing.dat", false, nullptr),
                 std::filesystem::filesystem_error);
    EXPECT_THROW(SerializationUtility::SerializeToFile(map, dir / "no" / "such" / "dir.dat", false, nullptr),
                 std::filesystem::filesystem_error);
    // Still 1: neither the refused map nor the two bad paths told the listener of a write.
    EXPECT_EQ(writes, 1);
    // The lambda refers to the local counter, so it is taken out before that counter goes away.
    engine::Application::SetPersistentDataListener(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
