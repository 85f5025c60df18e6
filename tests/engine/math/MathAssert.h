// Near-equality assertions for vectors and rotations.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathTypes.h"

namespace mathtest {

// Compares component by component and stops at the first that is too far off, reporting its index
// and both whole vectors.
template <glm::length_t L>
testing::AssertionResult VecNear(const glm::vec<L, float>& actual, const glm::vec<L, float>& expected,
                                 float tolerance = 1e-4f) {
    for (glm::length_t i = 0; i < L; ++i) {
        // Written as a negated "within tolerance" so that NaN fails: a comparison with NaN is
        // false, which a plain "greater than" test would let through.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
            testing::AssertionResult r = testing::AssertionFailure();
            r << "component " << i << ": actual (";
            for (glm::length_t j = 0; j < L; ++j)
                r << (j ? ", " : "") << actual[j];
            r << ") expected (";
            for (glm::length_t j = 0; j < L; ++j)
                r << (j ? ", " : "") << expected[j];
            return r << ")";
        }
    }
    return testing::AssertionSuccess();
}

// Rotations are equal when they turn every vector alike (q and -q are the same rotation).
inline testing::AssertionResult SameRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                             float tolerance = 1e-4f) {
    // The three axes are enough: a rotation is linear, so two that agree on them agree on every
    // vector.
    const engine::Vector3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const auto& p : probes) {
        auto r = VecNear<3>(a * p, b * p, tolerance);
        // Passes on the message for the first axis that differs.
        if (!r) return r;
    }
    return testing::AssertionSuccess();
}

}  // namespace mathtest
