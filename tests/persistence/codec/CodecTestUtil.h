/*
 * Builds gzip streams with zlib alone and turns pairs of hex digits into bytes, so that tests can
 * compare the codec with data it did not make itself.
 */
#pragma once

#include <zlib.h>

#include <string>

#include "src/persistence/Bytes.h"

// gzip made by plain zlib (no header comment), as an outside tool would write it.
inline Bytes PlainGzip(ByteView data, int level = 9) {
    z_stream s{};
    // 31 is 15 + 16: the largest window, plus zlib's switch for a gzip wrapper instead of a zlib
    // one.
    deflateInit2(&s, level, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&s, static_cast<uLong>(data.size())) + 32);
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

inline Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}
