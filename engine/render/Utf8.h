#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Decodes the code point at byte `pos` and advances `pos` past it. Malformed or truncated sequences, overlong
// forms and surrogates decode as U+FFFD and consume one byte, so decoding always makes progress.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace engine
