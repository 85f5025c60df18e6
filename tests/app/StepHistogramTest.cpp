/*
 * Checks the median and maximum that StepHistogram reports against values worked out from the full
 * list of steps. The median comes from bins and is compared within a tolerance, while the maximum
 * must be exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "app/StepHistogram.h"

namespace {

// Takes a copy, so the caller's order is kept. With 1001 values index 500 is the exact middle.
double SortedMedian(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

TEST(StepHistogramTest, MedianAndMaxMatchASortedCopyOfTheSteps) {
    // The fixed seed feeds the same steps to each run.
    std::mt19937 gen(7);
    // Mostly short frames with a long tail, as a run has them, in each range of bins.
    struct Case {
        double low, high;
        double tolerance;
    };
    // The tolerance grows with the range because the median is only as fine as its bin. In the
    // last case it equals the whole width, 20000 - 9000 = 11000.
    for (const Case c : {Case{0.2, 3.0, 0.0005}, Case{50.0, 400.0, 0.5}, Case{9000.0, 20000.0, 11000.0}}) {
        std::uniform_real_distribution<double> d(c.low, c.high);
        StepHistogram h;
        std::vector<double> all;
        for (int i = 0; i < 1001; ++i) {
            const double ms = d(gen);
            h.Add(ms);
            all.push_back(ms);
        }
        EXPECT_EQ(h.Count(), all.size());
        EXPECT_NEAR(h.Median(), SortedMedian(all), c.tolerance) << c.low;
        EXPECT_DOUBLE_EQ(h.Max(), *std::max_element(all.begin(), all.end()));
        EXPECT_LE(h.Median(), h.Max());
    }
}

TEST(StepHistogramTest, EmptyAndOddInputs) {
    StepHistogram h;
    EXPECT_EQ(h.Median(), 0.0);
    EXPECT_EQ(h.Max(), 0.0);
    h.Add(-1.0);  // a clock that stepped back counts as zero
    // NaN is counted and sorts as zero: the steps are 0, 0 and 2, so the median is 0. At the top
    // end it would have made the median 2.
    h.Add(std::numeric_limits<double>::quiet_NaN());
    h.Add(2.0);
    EXPECT_EQ(h.Count(), 3u);
    EXPECT_NEAR(h.Median(), 0.0, 0.001);
    EXPECT_DOUBLE_EQ(h.Max(), 2.0);
}

TEST(StepHistogramTest, AnEvenCountTakesTheUpperMiddleStep) {
    StepHistogram h;
    for (double ms : {1.0, 2.0, 3.0, 4.0})
        h.Add(ms);
    // Four steps give index 4 / 2 = 2, which is the third value.
    EXPECT_NEAR(h.Median(), 3.0, 0.001);
}

}  // namespace
