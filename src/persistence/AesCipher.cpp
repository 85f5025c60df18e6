/*
 * Runs AES through OpenSSL's EVP interface. The constructor copies the key and vector and rejects
 * wrong sizes, so Run can count on CipherFor finding a cipher. Encrypt and Decrypt differ only in
 * the flag they give Run, which makes a new context for each call, so no chaining state carries
 * over between calls.
 */
#include "src/persistence/AesCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>

#include "src/persistence/SaveErrors.h"

namespace {

const EVP_CIPHER* CipherFor(size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

Bytes Run(bool encrypt, ByteView key, ByteView iv, ByteView input) {
    // EVP takes and returns int lengths, and the output may be one block longer than the input.
    if (input.size() > static_cast<size_t>(std::numeric_limits<int>::max()) - AesCipher::BLOCK_SIZE) {
        throw SaveFormatError("AES: input too large");
    }
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw SaveFormatError("AES: out of memory");
    if (EVP_CipherInit_ex(ctx.get(), CipherFor(key.size()), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1) {
        throw SaveFormatError("AES: cipher set-up failed");
    }
    // Padding adds 1 to 16 bytes: 20 bytes of input get a 36-byte buffer, Update writes 16, Final
    // writes 16 more, and the resize below leaves 32.
    Bytes out(input.size() + AesCipher::BLOCK_SIZE);
    int n = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, input.data(), static_cast<int>(input.size())) != 1) {
        throw SaveFormatError(encrypt ? "AES: encryption failed" : "AES: decryption failed");
    }
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) {
        throw SaveFormatError(encrypt ? "AES: encryption failed"
                                      : "AES: decryption failed (wrong key, or data that is not a whole "
                                        "number of blocks or not padded)");
    }
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

}  // namespace

AesCipher::AesCipher(ByteView keyBytes, ByteView ivBytes)
    : key(keyBytes.begin(), keyBytes.end()), iv(ivBytes.begin(), ivBytes.end()) {
    // A constructor that throws never reaches the destructor, so the copies are wiped here first.
    if (!CipherFor(key.size())) {
        Wipe();
        throw SaveFormatError("AES: the key must be 16, 24 or 32 bytes");
    }
    if (iv.size() != BLOCK_SIZE) {
        Wipe();
        throw SaveFormatError("AES: the initialisation vector must be 16 bytes");
    }
}

// Moving a cipher copies it too, as the declared copy operations and destructor suppress the
// implicit move ones.
AesCipher::AesCipher(const AesCipher& other) : key(other.key), iv(other.iv) {}

AesCipher& AesCipher::operator=(const AesCipher& other) {
    if (this != &other) {
        // The old bytes go before the assignment, which may free their buffer; without the self
        // check this would zero the key about to be copied.
        Wipe();
        key = other.key;
        iv = other.iv;
    }
    return *this;
}

AesCipher::~AesCipher() {
    Wipe();
}

void AesCipher::Wipe() {
    if (!key.empty()) OPENSSL_cleanse(key.data(), key.size());
    if (!iv.empty()) OPENSSL_cleanse(iv.data(), iv.size());
}

Bytes AesCipher::Encrypt(ByteView plain) const {
    return Run(true, key, iv, plain);
}

Bytes AesCipher::Decrypt(ByteView encrypted) const {
    return Run(false, key, iv, encrypted);
}
