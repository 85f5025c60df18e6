#pragma once

#include <cstddef>

#include "src/persistence/Bytes.h"

// Gzip (RFC 1952) of the save pipeline: deflate at the best level, with the header's comment set to the
// Base64 text of the MD5 of the uncompressed bytes. Readers do not check the comment, and accept a stream
// without one.
class ZipUtility {
public:
    // A crafted stream must not be able to exhaust memory: decompression stops with an error past this.
    static constexpr size_t MAX_UNZIPPED_SIZE = 16u << 20;
    static constexpr size_t COMPRESS_BUFFER_SIZE = 2048;
    static constexpr size_t UNZIP_PIECE_SIZE = 4096;

    // Replaces the whole content of stream with its gzip form. Throws SaveFormatError (leaving stream as
    // it was) when zlib fails or the data is larger than MAX_UNZIPPED_SIZE.
    static void ZipStream(Bytes& stream, size_t bufferSize);
    static void HandleCompression(bool compress, Bytes& inout);

    // Writes the decompressed bytes into output (replacing its content). Throws SaveFormatError for bytes
    // that are not one complete gzip stream (trailing bytes included) or that inflate past the cap.
    static void UnzipStream(Bytes& output, ByteView mem);
    static void UnzipBytes(Bytes& output, ByteView data);
    // Unzips when compressed, else copies data into output.
    static void HandleDecompression(bool compressed, ByteView data, Bytes& output);
};
