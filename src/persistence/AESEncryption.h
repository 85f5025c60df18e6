#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "src/persistence/AesCipher.h"
#include "src/persistence/Bytes.h"

// The key store of the encrypted save: turns the project's key material into the AES cipher and runs it.
//
// Key material (`key1`) is Base64 text; decoded, its bytes are XORed with the ASCII bytes of the mask
// (`key2`, repeated), giving the UTF-8 text "A|B" with A the Base64 of the AES key (16, 24 or 32 bytes)
// and B the Base64 of the 16-byte initialisation vector.
class AESEncryption {
public:
    // The cipher, or none when no key could be loaded.
    std::optional<AesCipher> encryption;

    const AesCipher* Cipher() const { return encryption ? &*encryption : nullptr; }

    // False when key is empty or decodes to no bytes, or when the XORed text is not a usable "A|B" (the
    // cipher is then none). Key text that is not Base64 throws Base64FormatError.
    bool LoadData(std::string_view key, std::string_view unique);

    // XORs bytes in place with the ASCII bytes of unique, cyclically (a character outside ASCII counts as
    // '?'). An empty mask leaves the bytes unchanged.
    static void XorKeyBytes(Bytes& key, std::string_view unique);

    // Reads keyBytes as the "A|B" text and builds the cipher; throws SaveFormatError when the text has no
    // '|', a part is not Base64, or the key or vector has an invalid size.
    static AesCipher GetRijndaelKey(ByteView keyBytes);

    static Bytes Encrypt(ByteView plainTextBytes, const AesCipher& symmetricKey);
    // The input unchanged when symmetricKey is none; otherwise the decrypted bytes (throws SaveFormatError
    // when decryption fails).
    static Bytes Decrypt(ByteView encryptedData, const AesCipher* symmetricKey);
    // Replaces the content of ms by its encryption; nothing when encryption is none.
    static void EncryptStream(Bytes& ms, const AesCipher* encryption);

    // Makes key material in the form LoadData reads, from a key, a vector and a mask (the developer tool's
    // job; used by the save tool and by tests).
    static std::string MakeKeyMaterial(ByteView key, ByteView iv, std::string_view unique);
};
