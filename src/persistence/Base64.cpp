/*
 * Converts between bytes and Base64 with OpenSSL's block functions. Decode strips white space and
 * checks length, padding and symbols itself before the call, then cuts off the bytes that only
 * padding stood for.
 */
#include "src/persistence/Base64.h"

#include <openssl/evp.h>

#include <limits>

namespace {

bool IsBase64Space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsBase64Symbol(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64::Encode(ByteView data) {
    if (data.empty()) return {};
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes give 4 * (6 / 3) = 8.
    out.resize(4 * ((data.size() + 2) / 3));
    // EVP_EncodeBlock takes an int length; feed it in slices that keep whole 3-byte groups.
    constexpr size_t SLICE = 3 * (1u << 20);
    size_t written = 0;
    for (size_t pos = 0; pos < data.size(); pos += SLICE) {
        const size_t n = std::min(SLICE, data.size() - pos);
        // The zero byte EVP_EncodeBlock adds after its output is overwritten by the next slice or
        // falls on the string's own terminator.
        written += static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                                                       data.data() + pos, static_cast<int>(n)));
    }
    out.resize(written);
    return out;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (IsBase64Space(c)) continue;
        clean.push_back(c);
    }
    if (clean.size() % 4 != 0) return std::nullopt;
    if (clean.empty()) return Bytes{};

    // At most two closing '=' are counted; one anywhere else fails the symbol check below. "QQ=="
    // has padding 2, so its 3 decoded bytes are cut to 1.
    size_t padding = 0;
    if (clean.back() == '=') ++padding;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
    for (size_t i = 0; i < clean.size() - padding; ++i) {
        if (!IsBase64Symbol(clean[i])) return std::nullopt;
    }
    if (clean.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return std::nullopt;

    Bytes out(clean.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                  static_cast<int>(clean.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding positions as zero bytes.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}
