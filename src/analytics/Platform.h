#pragma once
// The analytics platforms as flags; a target set is any combination, ALL every bit.
#include <cstdint>

enum class Platform : int32_t { None = 0, Firebase = 1, AppsFlyer = 2, DeltaDNA = 4 };

namespace Platforms {
constexpr Platform ALL = Platform(-1);
constexpr Platform And(Platform a, Platform b) {
    return Platform(int32_t(a) & int32_t(b));
}
constexpr Platform Without(Platform a, Platform b) {
    return Platform(int32_t(a) & ~int32_t(b));
}
const char* Name(Platform p);
}  // namespace Platforms
