/*
 * Turns save bytes into a gzip stream and back, with zlib working on buffers held in memory.
 * Compression checks the size limit first, feeds the input in pieces to one stream, then swaps the
 * finished blob in for the plain bytes. Decompression inflates into a small stack buffer, appends
 * each piece after checking the total, and insists that the input ends exactly where the stream
 * does. zlib failures surface as SaveFormatError, and a local guard releases the zlib state on
 * return and on throw alike.
 */
#include "src/persistence/ZipUtility.h"

#include <zlib.h>

#include <algorithm>
#include <string>

#include "src/persistence/SaveErrors.h"
#include "src/persistence/SerializationUtility.h"

namespace {

// The operating-system byte of the header: "unknown", as the platform's compressor writes it. The
// modification time stays 0 so that the same bytes always give the same blob.
constexpr int GZIP_OS_UNKNOWN = 255;
// 15 is a 32 KiB window, and adding 16 makes zlib use the gzip wrapper instead of its own.
constexpr int GZIP_WINDOW_BITS = 15 + 16;
constexpr int DEFAULT_MEM_LEVEL = 8;

std::string ZlibMessage(const char* what, const z_stream& s, int rc) {
    std::string text = std::string("gzip: ") + what;
    // zlib may leave msg null, so the numeric code then stands in for the text.
    if (s.msg) {
        text += ": ";
        text += s.msg;
    } else {
        text += " (zlib error " + std::to_string(rc) + ")";
    }
    return text;
}

Bytes Deflate(const Bytes& plain, size_t bufferSize) {
    std::string comment = SerializationUtility::GetMD5asBase64(plain);

    z_stream s{};
    int rc = deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, DEFAULT_MEM_LEVEL,
                          Z_DEFAULT_STRATEGY);
    if (rc != Z_OK) throw SaveFormatError(ZlibMessage("compressor set-up failed", s, rc));
    // Declared only after set-up succeeded, so deflateEnd runs on each later return or throw.
    struct End {
        z_stream& s;
        ~End() { deflateEnd(&s); }
    } end{s};
    gz_header header{};
    header.os = GZIP_OS_UNKNOWN;
    // zlib keeps pointers to the header and the comment and reads them during deflate, so both
    // must outlive the loop.
    header.comment = reinterpret_cast<Bytef*>(comment.data());
    rc = deflateSetHeader(&s, &header);
    if (rc != Z_OK) throw SaveFormatError(ZlibMessage("header set-up failed", s, rc));

    // A size of 0 would never advance pos and would loop forever.
    const size_t piece = std::max<size_t>(bufferSize, 1);
    Bytes out(deflateBound(&s, static_cast<uLong>(plain.size())) + 64);
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    size_t pos = 0;
    int flush = Z_NO_FLUSH;
    do {
        const size_t n = std::min(piece, plain.size() - pos);
        s.next_in = const_cast<Bytef*>(plain.data() + pos);
        s.avail_in = static_cast<uInt>(n);
        pos += n;
        // 5000 bytes in pieces of 2048 go in as 2048, 2048 and 904, the last with Z_FINISH. Empty
        // input finishes on the first pass and still yields a complete stream.
        flush = pos == plain.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            if (s.avail_out == 0) {
                const size_t used = out.size();
                // Growing may move the buffer, so next_out is set again, to the first unused byte.
                out.resize(used * 2);
                s.next_out = out.data() + used;
                s.avail_out = static_cast<uInt>(out.size() - used);
            }
            rc = deflate(&s, flush);
            if (rc == Z_STREAM_ERROR) throw SaveFormatError(ZlibMessage("compression failed", s, rc));
        } while (s.avail_in != 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    } while (flush != Z_FINISH);
    out.resize(s.total_out);
    return out;
}

}  // namespace

void ZipUtility::ZipStream(Bytes& stream, size_t bufferSize) {
    // What readers would refuse to inflate is refused here, so a save that cannot be read back is never
    // written.
    if (stream.size() > MAX_UNZIPPED_SIZE) {
        throw SaveFormatError("gzip: the data is larger than the limit of " +
                              std::to_string(MAX_UNZIPPED_SIZE >> 20) + " MiB that readers accept");
    }
    stream = Deflate(stream, bufferSize);
}

void ZipUtility::HandleCompression(bool compress, Bytes& inout) {
    if (compress) ZipStream(inout, COMPRESS_BUFFER_SIZE);
}

void ZipUtility::UnzipStream(Bytes& output, ByteView mem) {
    UnzipBytes(output, mem);
}

void ZipUtility::UnzipBytes(Bytes& output, ByteView data) {
    // data must not view output's own bytes, which are dropped before data is read.
    output.clear();
    if (data.empty()) throw SaveFormatError("gzip: no data");
    z_stream s{};
    int rc = inflateInit2(&s, GZIP_WINDOW_BITS);
    if (rc != Z_OK) throw SaveFormatError(ZlibMessage("decompressor set-up failed", s, rc));
    struct End {
        z_stream& s;
        ~End() { inflateEnd(&s); }
    } end{s};

    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    unsigned char piece[UNZIP_PIECE_SIZE];
    while (true) {
        s.next_out = piece;
        s.avail_out = sizeof piece;
        rc = inflate(&s, Z_NO_FLUSH);
        // Z_BUF_ERROR means no progress was possible; it passes here to be reported below as
        // truncation.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            throw SaveFormatError(ZlibMessage("not a valid gzip stream", s, rc));
        }
        const size_t produced = sizeof piece - s.avail_out;
        // Checked before appending, so output never grows past the limit; exactly 16 MiB still
        // passes.
        if (output.size() + produced > MAX_UNZIPPED_SIZE) {
            throw SaveFormatError("gzip: the data inflates past the limit of " +
                                  std::to_string(MAX_UNZIPPED_SIZE >> 20) + " MiB");
        }
        output.insert(output.end(), piece, piece + produced);
        if (rc == Z_STREAM_END) break;
        if (rc == Z_BUF_ERROR || (s.avail_in == 0 && produced == 0)) {
            throw SaveFormatError("gzip: the stream is truncated");
        }
    }
    // A second gzip member joined to the first is refused here as well.
    if (s.avail_in != 0) throw SaveFormatError("gzip: unexpected bytes after the end of the stream");
}

void ZipUtility::HandleDecompression(bool compressed, ByteView data, Bytes& output) {
    if (compressed) {
        UnzipBytes(output, data);
    } else {
        output.assign(data.begin(), data.end());
    }
}
