#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace quarlo {

// Histogram narrowing stops when the bin holding the wanted value has at
// most this many values; they are then ordered directly.
inline constexpr std::size_t kHistogramFewValues = 64;
inline constexpr int kHistogramBins = 256;
// Up to this many values are ordered directly, without histograms (faster
// for so few, and exact).
inline constexpr std::size_t kDirectSelectValues = 32;

// How finely a selection must resolve its value: bins no wider than
// `quantum` end it (0: only a bin of few values does). For whole-numbered
// values a bin at most 1 wide holds one value, which is then exact.
struct SelectPrecision {
    double quantum = 0;
    bool integral = false;
};

// The k-th smallest (from 0) of the n values get(0) .. get(n - 1), all within
// [lowest, highest]: histograms of kHistogramBins bins narrow the range down
// to the bin holding it, until the bin is as narrow as `precision` asks (its
// middle, or its one whole number, is the answer) or holds few values (they
// are ordered). A value on a bin's edge may fall into either bin, so the
// result may be a neighbour of the exact one; for medians of noisy
// backgrounds that is no matter.
template <typename Get>
inline float selectInRange(std::size_t n, std::size_t k, const Get& get, float lowest,
                           float highest, SelectPrecision precision, std::vector<uint32_t>& counts,
                           std::vector<float>& few) {
    if (n == 0) return 0;
    k = std::min(k, n - 1);
    if (n <= kDirectSelectValues) {
        few.resize(n);
        for (std::size_t i = 0; i < n; ++i) few[i] = get(i);
        std::nth_element(few.begin(), few.begin() + static_cast<std::ptrdiff_t>(k), few.end());
        return few[k];
    }
    double lo = lowest;
    double hi = highest;
    std::size_t target = k;
    for (int level = 0;; ++level) {
        if (!(hi > lo)) return static_cast<float>(lo);
        const double scale = kHistogramBins / (hi - lo);
        const float loF = static_cast<float>(lo);
        const float hiF = static_cast<float>(hi);
        const float scaleF = static_cast<float>(scale);
        // Across a range wider than the largest float, v - loF overflows to
        // infinity: the top bin, never a cast of infinity to int.
        const auto binOf = [&](float v) {
            const float at = (v - loF) * scaleF;
            return at < static_cast<float>(kHistogramBins - 1) ? static_cast<int>(at)
                                                               : kHistogramBins - 1;
        };
        counts.assign(kHistogramBins, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const float v = get(i);
            if (v >= loF && v <= hiF) ++counts[static_cast<std::size_t>(binOf(v))];
        }
        std::size_t before = 0;
        int bin = 0;
        while (bin < kHistogramBins - 1 && before + counts[static_cast<std::size_t>(bin)] <= target)
            before += counts[static_cast<std::size_t>(bin++)];
        target -= before;
        const double binLo = lo + bin / scale;
        const double binHi = lo + (bin + 1) / scale;
        const double width = binHi - binLo;
        if (precision.integral && width <= 1) {
            // The one whole number the bin can hold.
            const double whole = std::ceil(binLo - 1e-9 * std::max(1.0, std::abs(binLo)));
            return static_cast<float>(std::min(whole, static_cast<double>(highest)));
        }
        if (width <= precision.quantum) return static_cast<float>((binLo + binHi) / 2);
        if (counts[static_cast<std::size_t>(bin)] <= kHistogramFewValues || level == 3) {
            few.clear();
            for (std::size_t i = 0; i < n; ++i) {
                const float v = get(i);
                if (v >= loF && v <= hiF && binOf(v) == bin) few.push_back(v);
            }
            if (few.empty()) return static_cast<float>(binLo);
            const auto at =
                few.begin() + static_cast<std::ptrdiff_t>(std::min(target, few.size() - 1));
            std::nth_element(few.begin(), at, few.end());
            return *at;
        }
        lo = binLo;
        hi = binHi;
    }
}

// The same, the range found first.
template <typename Get>
inline float selectByHistogram(std::size_t n, std::size_t k, const Get& get,
                               std::vector<uint32_t>& counts, std::vector<float>& few,
                               SelectPrecision precision = {}) {
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -lowest;
    for (std::size_t i = 0; i < n; ++i) {
        const float v = get(i);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    return selectInRange(n, k, get, lowest, highest, precision, counts, few);
}

}  // namespace quarlo
