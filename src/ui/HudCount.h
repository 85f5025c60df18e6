#pragma once
// The counting-up step shared by the HUD's score and coin counters: the shown value moves a fixed share
// of the remaining distance towards its target every frame, until the two are equal to within float
// precision (a relative tolerance of 1e-6).
#include <algorithm>
#include <cmath>
#include <string>

#include "src/util/Format.h"

namespace hud {

inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1210388e-44f);
}

// One frame of counting; false when there was nothing left to move. The last step lands on the target
// exactly, so the text ends on the target's own digits.
inline bool CountStep(float& shown, int target, float lerpSpeed) {
    const float goal = float(target);
    if (Approximately(shown, goal)) return false;
    shown += (goal - shown) * std::clamp(lerpSpeed, 0.0f, 1.0f);
    if (Approximately(shown, goal)) shown = goal;
    return true;
}

// "N0": no decimals, with group separators.
inline std::string CountText(float shown) {
    return FormatNumber(shown, "N0");
}

}  // namespace hud
