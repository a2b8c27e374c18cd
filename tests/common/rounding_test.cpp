/*
 * Checks the rounding helpers against tables of inputs and expected results. roundHalfEven sends
 * exact halves to the even neighbour and leaves infinities and NaN as they are. toInt16 and
 * toInt32 round the same way and give no value when the input is not finite or the rounded result
 * lies outside the target type. floorToInt32 rounds toward minus infinity with the same range
 * check.
 */
#include "common/rounding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace quarlo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Rounding, HalfGoesToTheEvenNeighbour) {
    struct Case {
        double x;
        double expected;
    };
    // 4503599627370497 is 2^52 + 1, where neighbouring doubles are 1 apart, so it is already an
    // integer and must come back unchanged.
    const std::vector<Case> cases = {
        {2.5, 2.0},
        {3.5, 4.0},
        {-2.5, -2.0},
        {-3.5, -4.0},
        {0.5, 0.0},
        {1.5, 2.0},
        {-0.5, 0.0},
        {-1.5, -2.0},
        {2.4, 2.0},
        {2.6, 3.0},
        {-2.6, -3.0},
        {-2.4, -2.0},
        {0.0, 0.0},
        {7.0, 7.0},
        {-7.0, -7.0},
        // Just below a half must not be pulled up by a rounding add.
        {0.49999999999999994, 0.0},
        {4503599627370497.0, 4503599627370497.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // EXPECT_EQ on doubles treats -0.0 and 0.0 as equal, so the sign of a zero result, as for
        // -0.5, is not checked here.
        EXPECT_EQ(roundHalfEven(c.x), c.expected);
    }
}

TEST(Rounding, NonFiniteValuesPassThrough) {
    EXPECT_EQ(roundHalfEven(kInf), kInf);
    EXPECT_EQ(roundHalfEven(-kInf), -kInf);
    // NaN never compares equal to itself, so this case uses isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(roundHalfEven(kNaN)));
}

TEST(Rounding, ToInt16RoundsHalfEvenAndChecksTheRange) {
    struct Case {
        double x;
        std::optional<int16_t> expected;
    };
    // The range is judged on the rounded value, not the input, and 1e30 checks that a value far
    // outside the range gives no value.
    const std::vector<Case> cases = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {32767.4, 32767},
        {32767.5, std::nullopt},  // rounds to 32768
        {32768.0, std::nullopt},
        {-32768.0, -32768},
        {-32768.5, -32768},  // half to the even -32768
        {-32769.0, std::nullopt},
        {1e30, std::nullopt},
        {kInf, std::nullopt},
        {-kInf, std::nullopt},
        {kNaN, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(toInt16(c.x), c.expected);
    }
}

TEST(Rounding, ToInt32RoundsHalfEvenAndChecksTheRange) {
    struct Case {
        double x;
        std::optional<int32_t> expected;
    };
    // Both int32 ends are exact in a double: 2147483647.5 goes to the even 2147483648 and is
    // refused, while -2147483648.5 goes to the even -2147483648 and is kept.
    const std::vector<Case> cases = {
        {2.5, 2},
        {-3.5, -4},
        {40000.4, 40000},
        {2147483647.4, 2147483647},
        {2147483647.5, std::nullopt},
        {-2147483648.0, -2147483648},
        {-2147483648.5, -2147483648},
        {-2147483649.0, std::nullopt},
        {kInf, std::nullopt},
        {kNaN, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(toInt32(c.x), c.expected);
    }
}

TEST(Rounding, FloorGoesTowardMinusInfinity) {
    struct Case {
        double x;
        std::optional<int32_t> expected;
    };
    // -0.5 giving -1 separates floor from truncation, and -2147483648.1 floors to -2147483649, one
    // below the range.
    const std::vector<Case> cases = {
        {2.9, 2},
        {-2.1, -3},
        {-0.5, -1},
        {5.0, 5},
        {2147483647.9, 2147483647},
        {-2147483648.0, -2147483648},
        {-2147483648.1, std::nullopt},
        {2147483648.0, std::nullopt},
        {kInf, std::nullopt},
        {kNaN, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(floorToInt32(c.x), c.expected);
    }
}

}  // namespace
}  // namespace quarlo
