#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "src/persistence/Bytes.h"

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
class Base64 {
public:
    static std::string Encode(ByteView data);
    // ASCII white space is skipped, as the platform decoder does; anything else outside the alphabet, a
    // length that is not a multiple of four or misplaced padding gives none.
    static std::optional<Bytes> Decode(std::string_view text);
};
