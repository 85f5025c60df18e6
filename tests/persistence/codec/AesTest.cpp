/*
 * Checks the encryption layer of the save data from the bottom up: the AES cipher in CBC mode, the
 * XOR masking of key material, and the loading of a masked key and vector into a usable cipher.
 * The tests share one key and one initialization vector, so results can be compared byte for byte.
 * Bad sizes and data throw, while key material that decodes but makes no sense only leaves the
 * store without a cipher.
 */
#include <gtest/gtest.h>

#include "CodecTestUtil.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/Base64.h"
#include "src/persistence/SaveErrors.h"

namespace {

const Bytes KEY128 = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
const Bytes IV = FromHex("000102030405060708090a0b0c0d0e0f");

TEST(AesCipher, MatchesTheReferenceCbcVectorAndPadsWithPkcs7) {
    const AesCipher cipher(KEY128, IV);
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const Bytes encrypted = cipher.Encrypt(plain);
    ASSERT_EQ(encrypted.size(), 32u);  // a whole block of padding follows a whole block of data
    // Only the first block is compared with the reference; the second holds nothing but padding.
    EXPECT_EQ(Bytes(encrypted.begin(), encrypted.begin() + 16), FromHex("7649abac8119b246cee98e9b12e9197d"));
    EXPECT_EQ(cipher.Decrypt(encrypted), plain);
    // Empty input still gets one full block of padding, so a valid ciphertext is never empty.
    EXPECT_EQ(cipher.Encrypt(Bytes{}).size(), 16u);
}

TEST(AesCipher, RefusesBadSizesAndUndecryptableData) {
    EXPECT_THROW(AesCipher(Bytes(15), IV), SaveFormatError);
    EXPECT_THROW(AesCipher(Bytes(16), Bytes(8)), SaveFormatError);
    for (size_t size : {16u, 24u, 32u})
        EXPECT_EQ(AesCipher(Bytes(size, 7), IV).KeySize(), size);

    const AesCipher cipher(KEY128, IV);
    // The text is 32 bytes long, so with padding it becomes 48. Cutting one byte leaves 47, which
    // is no multiple of the 16-byte block.
    const Bytes encrypted = cipher.Encrypt(AsBytes("some save data that spans blocks"));
    EXPECT_THROW(cipher.Decrypt(Bytes(encrypted.begin(), encrypted.end() - 1)), SaveFormatError);
    EXPECT_THROW(cipher.Decrypt(Bytes{}), SaveFormatError);
    Bytes otherKey = KEY128;
    otherKey[0] ^= 1;
    // A wrong key gives bad padding (or, rarely, garbage that the next layer refuses); never the plain text.
    try {
        // Wrong padding shows up as an exception, but by chance the padding can look valid, so
        // both outcomes are accepted.
        EXPECT_NE(AesCipher(otherKey, IV).Decrypt(encrypted), ToBytes("some save data that spans blocks"));
    } catch (const SaveFormatError&) {
    }
}

TEST(AESEncryption, DecryptWithoutCipherReturnsTheInput) {
    const Bytes data = ToBytes("plain");
    EXPECT_EQ(AESEncryption::Decrypt(data, nullptr), data);
    Bytes stream = data;
    AESEncryption::EncryptStream(stream, nullptr);
    EXPECT_EQ(stream, data);
}

TEST(AESEncryption, XorsWithTheAsciiBytesOfTheMaskCyclically) {
    // XOR with zero leaves the mask itself, which makes the repeated mask bytes readable in the
    // result.
    Bytes bytes = {0x00, 0x00, 0x00, 0x00, 0x00};
    AESEncryption::XorKeyBytes(bytes, "ab");
    EXPECT_EQ(bytes, (Bytes{'a', 'b', 'a', 'b', 'a'}));
    // A character outside ASCII counts as '?', one per UTF-16 unit.
    Bytes wide = {0, 0, 0, 0};
    // Seven UTF-8 bytes give four mask bytes: é is one UTF-16 unit, x stays itself, and the emoji
    // is a surrogate pair and counts twice.
    AESEncryption::XorKeyBytes(wide, "\xC3\xA9x\xF0\x9F\x98\x80");  // é, x, an emoji
    EXPECT_EQ(wide, (Bytes{'?', 'x', '?', '?'}));
}

TEST(AESEncryption, LoadsKeyMaterialMadeForItsMask) {
    const Bytes key(32, 0x42);
    const std::string material = AESEncryption::MakeKeyMaterial(key, IV, "Projectile");
    AESEncryption store;
    ASSERT_TRUE(store.LoadData(material, "Projectile"));
    ASSERT_NE(store.Cipher(), nullptr);
    EXPECT_EQ(store.Cipher()->KeySize(), 32u);
    const AesCipher reference(key, IV);
    // With a fixed vector, encryption is deterministic, so equal output shows that key and vector
    // both came through.
    EXPECT_EQ(store.Cipher()->Encrypt(AsBytes("x")), reference.Encrypt(AsBytes("x")));
}

TEST(AESEncryption, UnusableKeyMaterialGivesNoCipher) {
    // The layout before masking: key and vector, each in Base64, joined by a bar. The lambda below
    // masks this text and encodes it in Base64 once more.
    const std::string goodText = Base64::Encode(KEY128) + "|" + Base64::Encode(IV);
    auto masked = [](std::string text, std::string_view mask) {
        Bytes b(text.begin(), text.end());
        AESEncryption::XorKeyBytes(b, mask);
        return Base64::Encode(b);
    };
    struct Case {
        std::string name;
        std::string material;
    } cases[] = {
        {"empty", ""},
        {"no bar", masked(Base64::Encode(KEY128), "Projectile")},
        {"key part not Base64", masked("@@@|" + Base64::Encode(IV), "Projectile")},
        {"key of 10 bytes", masked(Base64::Encode(Bytes(10)) + "|" + Base64::Encode(IV), "Projectile")},
        {"vector of 8 bytes", masked(Base64::Encode(KEY128) + "|" + Base64::Encode(Bytes(8)), "Projectile")},
        {"other mask", masked(goodText, "Otherwords")},
    };
    for (const auto& c : cases) {
        AESEncryption store;
        EXPECT_FALSE(store.LoadData(c.material, "Projectile")) << c.name;
        EXPECT_EQ(store.Cipher(), nullptr) << c.name;
    }
    AESEncryption store;
    EXPECT_TRUE(store.LoadData(masked(goodText, "Projectile"), "Projectile"));
    // Outer text that isn't Base64 throws, unlike the cases above, which return false. The cipher
    // loaded just before must be gone afterwards.
    EXPECT_THROW(store.LoadData("not base64!", "Projectile"), Base64FormatError);
    EXPECT_EQ(store.Cipher(), nullptr);
}

}  // namespace
