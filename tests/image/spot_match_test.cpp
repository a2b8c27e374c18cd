/*
 * Checks matchSpots, which pairs calculated spot positions with recorded ones lying within a
 * distance tolerance and flags each calculated spot as seen and each recorded spot as explained.
 * One table of cases runs through a single loop.
 */
#include "image/spot_match.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quarlo {
namespace {

TEST(SpotMatch, PairsWithinTheTolerance) {
    // seen holds one flag per calculated point and explained one per recorded point, each in the
    // order of its points.
    struct Case {
        const char* name;
        std::vector<Point> calculated;
        std::vector<Point> recorded;
        double tolerance;
        std::vector<bool> seen;
        std::vector<bool> explained;
    };
    // At tolerance 5 the offset (3, 4) lies exactly 5 away and pairs, while (3, 4.01) does not. A
    // zero, negative, NaN or infinite tolerance pairs nothing, even identical points. A NaN or
    // infinite coordinate pairs nothing, though a finite pair beside it still does.
    const Case cases[] = {
        {"nothing either side", {}, {}, 3, {}, {}},
        {"nothing recorded", {{0, 0}}, {}, 3, {false}, {}},
        {"nothing calculated", {}, {{0, 0}}, 3, {}, {false}},
        {"on the spot", {{10, 20}}, {{10, 20}}, 3, {true}, {true}},
        {"at the tolerance", {{10, 20}}, {{13, 24}}, 5, {true}, {true}},
        {"just beyond it", {{10, 20}}, {{13, 24.01}}, 5, {false}, {false}},
        {"one recorded spot explained by two", {{0, 0}, {4, 0}}, {{2, 0}}, 2, {true, true}, {true}},
        {"a spot the calculation lacks", {{0, 0}}, {{0.5, 0}, {40, 0}}, 2, {true}, {true, false}},
        {"a calculated spot not recorded", {{0, 0}, {40, 0}}, {{0, 1}}, 2, {true, false}, {true}},
        {"no tolerance", {{1, 1}}, {{1, 1}}, 0, {false}, {false}},
        {"a negative tolerance", {{1, 1}}, {{1, 1}}, -1, {false}, {false}},
        {"a tolerance that is no number", {{1, 1}}, {{1, 1}}, NAN, {false}, {false}},
        {"an endless tolerance", {{1, 1}}, {{1, 1}}, INFINITY, {false}, {false}},
        {"a position that is no number", {{NAN, 0}, {1, 1}}, {{1, 1}, {0, NAN}}, 5,
         {false, true}, {true, false}},
        {"an endless position", {{INFINITY, 0}}, {{INFINITY, 0}}, 5, {false}, {false}},
    };
    for (const Case& c : cases) {
        const SpotMatch m = matchSpots(c.calculated, c.recorded, c.tolerance);
        EXPECT_EQ(m.calculatedSeen, c.seen) << c.name;
        EXPECT_EQ(m.recordedExplained, c.explained) << c.name;
    }
}

}  // namespace
}  // namespace quarlo
