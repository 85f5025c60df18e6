// Fuzz target for the save-blob decoder. The first byte picks the layers (bit 0: gzip, bit 1: AES with the
// fixed test key, bit 2: the rest is the Base64 text of a blob rather than its bytes); the rest is the
// input. Whatever decodes must encode again and decode to the same map.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Log.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SecureStorage.h"

namespace {

const AesCipher& FuzzCipher() {
    static const AesCipher cipher(Bytes(32, 0x5A), Bytes(16, 0x3C));
    return cipher;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    const bool compressed = mode & 1;
    const AesCipher* cipher = (mode & 2) ? &FuzzCipher() : nullptr;
    const ByteView payload(data + 1, size - 1);

    std::optional<SecureStorage::Map> map;
    if (mode & 4) {
        map = SecureStorage::DeserializeData(AsText(payload), compressed, cipher);
    } else {
        map = SerializationUtility::TryDeserializeFromByteArray<SecureStorage::Map>(payload, compressed,
                                                                                    cipher);
        // The record reader sees the same bytes.
        (void)SerializationUtility::TryDeserializeFromByteArray<SaveDataWrapper>(payload, compressed, cipher);
    }
    if (!map) return 0;

    const Bytes again = SerializationUtility::SerializeToByteArray(*map, compressed, cipher);
    // Everything read must be writable again (a compressed map may grow past the size limit on escaping).
    if (again.empty()) {
        if (compressed) return 0;
        std::abort();
    }
    auto back =
        SerializationUtility::TryDeserializeFromByteArray<SecureStorage::Map>(again, compressed, cipher);
    if (!back || !(*back == *map)) std::abort();
    return 0;
}
