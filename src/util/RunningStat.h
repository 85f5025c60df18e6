#pragma once
// Running mean and sample variance of pushed values (Welford's method), without keeping the values.
#include <cstdint>

class RunningStat {
public:
    void Push(double x);
    // Forgets the values; the other fields are overwritten by the next push.
    void Clear() { n = 0; }

    int32_t NumDataValues() const { return n; }
    double Mean() const { return n > 0 ? newM : 0.0; }
    // Sample variance: divided by n - 1; 0 below two values.
    double Variance() const { return n > 1 ? newS / (n - 1) : 0.0; }
    double StandardDeviation() const;

private:
    int32_t n = 0;
    double oldM = 0, newM = 0, oldS = 0, newS = 0;
};
