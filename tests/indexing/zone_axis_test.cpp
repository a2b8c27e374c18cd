#include "indexing/zone_axis.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace quarlo {
namespace {

TEST(ReduceZoneAxis, TriesEachFactorFrom20DownTo2Once) {
    struct Case {
        ZoneAxis in, out;
    };
    // clang-format off
    const Case cases[] = {
        {{25, 0, 0}, {5, 0, 0}},    // 5 is taken out once only
        {{125, 0, 0}, {25, 0, 0}},
        {{23, 0, 0}, {23, 0, 0}},   // a prime above 20 stays
        {{40, 0, 0}, {1, 0, 0}},    // 20, then 2
        {{64, 0, 0}, {1, 0, 0}},    // 16, then 4
        {{12, 18, 0}, {2, 3, 0}},   // 6
        {{-2, 2, 0}, {-1, 1, 0}},
        {{-6, 3, 9}, {-2, 1, 3}},
        {{1, 2, 3}, {1, 2, 3}},
        {{0, 0, 0}, {0, 0, 0}},     // parallel reflections
        {{0, 0, 7}, {0, 0, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.u << " " << c.in.v << " " << c.in.w);
        EXPECT_EQ(reduceZoneAxis(c.in), c.out);
    }
}

TEST(ReduceZoneAxis, LeavesAnInfiniteComponentAlone) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(reduceZoneAxis({inf, 2, 4}), (ZoneAxis{inf, 2, 4}));
}

TEST(ZoneAxisOf, IsTheCrossProductG1TimesG2) {
    EXPECT_EQ(zoneAxisOf(-1, -1, -1, -1, -1, 1), (ZoneAxis{-2, 2, 0}));
    EXPECT_EQ(zoneAxisOf(-1, -1, 1, -1, -1, -1), (ZoneAxis{2, -2, 0}));
    EXPECT_EQ(zoneAxisOf(1, 0, 0, 0, 1, 0), (ZoneAxis{0, 0, 1}));
    EXPECT_EQ(zoneAxisOf(2, 0, 0, 4, 0, 0), (ZoneAxis{0, 0, 0}));
    // The largest products a search can form are still exact in a float.
    EXPECT_EQ(zoneAxisOf(0, 2047, 2047, 0, -2047, 2047), (ZoneAxis{8380418, 0, 0}));
}

}  // namespace
}  // namespace quarlo
