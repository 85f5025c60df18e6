#pragma once
// Step times of a run in a fixed-size histogram: microsecond bins up to FINE_MS, millisecond bins up to
// COARSE_MS, one bin beyond. Its size never grows with the run; the median is the bin holding the middle
// step (reported at the bin's middle, within half a microsecond below FINE_MS), the maximum is exact.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

class StepHistogram {
public:
    static constexpr int FINE_MS = 100;
    static constexpr int COARSE_MS = 10000;

    void Add(double ms) {
        if (!(ms >= 0)) ms = 0;  // NaN or a clock step backwards
        ++bins[BinOf(ms)];
        ++count;
        maximum = std::max(maximum, ms);
    }
    size_t Count() const { return size_t(count); }
    double Max() const { return maximum; }
    // The step at index Count() / 2 of the sorted times, as a sorted copy would give it.
    double Median() const {
        if (count == 0) return 0;
        const uint64_t rank = count / 2;
        uint64_t seen = 0;
        for (size_t i = 0; i < BINS; ++i) {
            seen += bins[i];
            if (seen > rank) return std::min(Middle(i), maximum);
        }
        return maximum;
    }

private:
    static constexpr size_t FINE_BINS = size_t(FINE_MS) * 1000;
    static constexpr size_t COARSE_BINS = size_t(COARSE_MS - FINE_MS);
    static constexpr size_t BINS = FINE_BINS + COARSE_BINS + 1;

    static size_t BinOf(double ms) {
        if (ms < FINE_MS) return size_t(ms * 1000.0);
        if (ms < COARSE_MS) return FINE_BINS + size_t(ms - FINE_MS);
        return BINS - 1;
    }
    double Middle(size_t bin) const {
        if (bin < FINE_BINS) return (double(bin) + 0.5) / 1000.0;
        if (bin < FINE_BINS + COARSE_BINS) return double(FINE_MS) + double(bin - FINE_BINS) + 0.5;
        return maximum;
    }

    std::array<uint32_t, BINS> bins{};
    uint64_t count = 0;
    double maximum = 0;
};
