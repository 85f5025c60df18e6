#pragma once

#include "src/persistence/Bytes.h"

// An AES cipher in CBC mode with PKCS#7 padding and a fixed key and initialisation vector. The key bytes
// are wiped when the cipher is destroyed and are never written anywhere.
class AesCipher {
public:
    static constexpr size_t BLOCK_SIZE = 16;

    // The key must be 16, 24 or 32 bytes and the vector 16 bytes; otherwise a SaveFormatError is thrown.
    AesCipher(ByteView key, ByteView iv);
    AesCipher(const AesCipher& other);
    AesCipher& operator=(const AesCipher& other);
    ~AesCipher();

    size_t KeySize() const { return key.size(); }

    // Both throw SaveFormatError when the cipher fails (for Decrypt: a length that is not a whole number
    // of blocks, or padding that does not check out, which is what a wrong key gives).
    Bytes Encrypt(ByteView plain) const;
    Bytes Decrypt(ByteView encrypted) const;

private:
    void Wipe();

    Bytes key;
    Bytes iv;
};
