/*
 * Unpacks masked key text into an AesCipher and passes save bytes through it. LoadData decodes the
 * Base64, lifts the mask with XorKeyBytes and lets GetRijndaelKey split the text and build the
 * cipher. MakeKeyMaterial takes the same steps backwards, which works because XOR with the same
 * mask undoes itself. The static Encrypt and Decrypt use the cipher they are given, not the stored
 * one.
 */
#include "src/persistence/AESEncryption.h"

#include <openssl/crypto.h>

#include "src/persistence/Base64.h"
#include "src/persistence/SaveErrors.h"

namespace {

// The mask as the platform's ASCII encoder gives it: one byte per UTF-16 unit, '?' for anything beyond
// ASCII (so a character outside the basic plane gives two), '?' for each byte that is not UTF-8.
Bytes AsciiBytes(std::string_view text) {
    Bytes out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        // The 0xE0 arm above also takes 0xF5 to 0xFF, which start no UTF-8 character.
        if (c > 0xF4) len = 0;
        bool valid = len != 0 && i + len <= text.size();
        for (size_t k = 1; valid && k < len; ++k)
            valid = (static_cast<uint8_t>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            out.push_back('?');
            // Only one byte is passed over, so the next one may still start a valid character.
            ++i;
            continue;
        }
        out.push_back('?');
        if (len == 4) out.push_back('?');
        i += len;
    }
    return out;
}

// Must be declared after the buffer it refers to: it is then destroyed first and clears the bytes
// while they still exist, on a return or an exception alike.
struct Wiper {
    Bytes& bytes;
    ~Wiper() {
        if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
    }
};

}  // namespace

bool AESEncryption::LoadData(std::string_view key, std::string_view unique) {
    // Dropped first, so that a failed load, even one that throws, does not leave the earlier
    // cipher in use.
    encryption.reset();
    if (key.empty()) return false;
    auto decoded = Base64::Decode(key);
    if (!decoded) throw Base64FormatError("The key material is not valid Base64 text");
    Bytes bytes = std::move(*decoded);
    Wiper wipe{bytes};
    if (bytes.empty()) return false;
    XorKeyBytes(bytes, unique);
    try {
        encryption.emplace(GetRijndaelKey(bytes));
    } catch (const SaveFormatError&) {
        encryption.reset();
        return false;
    }
    return true;
}

void AESEncryption::XorKeyBytes(Bytes& key, std::string_view unique) {
    const Bytes mask = AsciiBytes(unique);
    // Also keeps the modulo below from dividing by zero.
    if (mask.empty()) return;
    for (size_t i = 0; i < key.size(); ++i)
        key[i] ^= mask[i % mask.size()];
}

AesCipher AESEncryption::GetRijndaelKey(ByteView keyBytes) {
    const std::string_view text = AsText(keyBytes);
    const size_t bar = text.find('|');
    if (bar == std::string_view::npos) throw SaveFormatError("key text has no '|'");
    const std::string_view keyPart = text.substr(0, bar);
    std::string_view ivPart = text.substr(bar + 1);
    // Anything after a second bar is ignored: "A|B|C" reads as A and B.
    if (const size_t next = ivPart.find('|'); next != std::string_view::npos) ivPart = ivPart.substr(0, next);
    auto keyRaw = Base64::Decode(keyPart);
    auto ivRaw = Base64::Decode(ivPart);
    if (!keyRaw || !ivRaw) {
        // The wipers below are not set up yet, so the decoded key is cleared by hand before the
        // throw.
        if (keyRaw) OPENSSL_cleanse(keyRaw->data(), keyRaw->size());
        throw SaveFormatError("a part of the key text is not Base64");
    }
    Wiper wipeKey{*keyRaw};
    Wiper wipeIv{*ivRaw};
    // AesCipher keeps its own copies, so both decoded parts can be cleared on return.
    return AesCipher(*keyRaw, *ivRaw);
}

Bytes AESEncryption::Encrypt(ByteView plainTextBytes, const AesCipher& symmetricKey) {
    return symmetricKey.Encrypt(plainTextBytes);
}

Bytes AESEncryption::Decrypt(ByteView encryptedData, const AesCipher* symmetricKey) {
    if (!symmetricKey) return Bytes(encryptedData.begin(), encryptedData.end());
    return symmetricKey->Decrypt(encryptedData);
}

void AESEncryption::EncryptStream(Bytes& ms, const AesCipher* encryption) {
    if (!encryption) return;
    ms = Encrypt(ms, *encryption);
}

std::string AESEncryption::MakeKeyMaterial(ByteView key, ByteView iv, std::string_view unique) {
    std::string text = Base64::Encode(key) + "|" + Base64::Encode(iv);
    Bytes bytes(text.begin(), text.end());
    OPENSSL_cleanse(text.data(), text.size());
    Wiper wipe{bytes};
    XorKeyBytes(bytes, unique);
    return Base64::Encode(bytes);
}
