#include "src/util/RunningStat.h"

#include <cmath>

void RunningStat::Push(double x) {
    ++n;
    if (n == 1) {
        oldM = newM = x;
        oldS = 0;
        // newS is read by Variance only from the second value on, where it is recomputed.
        newS = 0;
    } else {
        newM = oldM + (x - oldM) / n;
        newS = oldS + (x - oldM) * (x - newM);
        oldM = newM;
        oldS = newS;
    }
}

double RunningStat::StandardDeviation() const {
    return std::sqrt(Variance());
}
