#include "src/util/MutatingInt.h"

#include <algorithm>
#include <limits>

int32_t MutatingInt::Mutate() {
    // The bounds are taken in 64 bits so that a value near the int range cannot overflow.
    int64_t lo = int64_t(value) - mutationStep;
    int64_t hi = int64_t(value) + mutationStep;
    int64_t draw = range.GetRandom();
    int64_t next = draw < lo ? lo : (draw > hi ? hi : draw);
    next =
        std::clamp<int64_t>(next, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    value = static_cast<int32_t>(next);
    return value;
}
