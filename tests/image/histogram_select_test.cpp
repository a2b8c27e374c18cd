#include "image/histogram_select.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace quarlo {
namespace {

float select(const std::vector<float>& values, std::size_t k) {
    std::vector<uint32_t> counts;
    std::vector<float> few;
    return selectByHistogram(values.size(), k, [&](std::size_t i) { return values[i]; }, counts,
                             few);
}

// The k-th value, also where the values span more than the largest float
// (the sanitizers watch the bins' arithmetic).
TEST(HistogramSelect, FindsTheKthValueOverAnyFiniteRange) {
    const float big = std::numeric_limits<float>::max();
    std::vector<float> values;
    for (int i = 0; i < 100; ++i) values.push_back(static_cast<float>(i));
    EXPECT_EQ(select(values, 0), 0.0f);
    EXPECT_EQ(select(values, 50), 50.0f);
    EXPECT_EQ(select(values, 99), 99.0f);

    values.push_back(-big);
    values.push_back(big);
    EXPECT_EQ(select(values, 0), -big);
    EXPECT_EQ(select(values, 101), big);
    const float middle = select(values, 51);
    EXPECT_GE(middle, 0.0f);
    EXPECT_LE(middle, 99.0f);
}

}  // namespace
}  // namespace quarlo
