/*
 * Checks ReciprocalLengths, which is built from a cell and per-axis index limits and, called with
 * h k l, returns the same float length as DHKL. The search compares these lengths strictly against
 * bounds, so any difference, even in the last bit, could change which candidates are found.
 */
#include "indexing/reciprocal_lengths.hpp"

#include <gtest/gtest.h>

#include "crystal/cell_metric.hpp"
#include "crystal/unit_cell.hpp"

namespace quarlo {
namespace {

// The search relies on these lengths being DHKL's to the last bit: candidate
// and pair tests are strict comparisons against rounded bounds.
TEST(ReciprocalLengths, EqualDHKLBitForBit) {
    // The cells are cubic, monoclinic, triclinic and hexagonal, so every cell angle takes part.
    const std::array<double, 6> cells[] = {
        {4.08, 4.08, 4.08, 90, 90, 90},
        {10.2, 15.6, 21.3, 90, 101, 90},
        {7.1, 8.3, 9.6, 72, 85, 101},
        {4.76, 4.76, 12.99, 90, 90, 120},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(testing::Message() << cell[0] << " " << cell[3] << " " << cell[4]);
        UnitCell s;
        ASSERT_TRUE(setCell(s, cell));
        // The limits 9, 11 and 13 match the loop ranges, so every triple asked for lies inside the
        // table.
        const ReciprocalLengths lengths(s, 9, 11, 13);
        int mismatches = 0;
        for (int h = -9; h <= 9; ++h)
            for (int k = -11; k <= 11; ++k)
                for (int l = -13; l <= 13; ++l)
                    mismatches +=
                        lengths(h, k, l) != DHKL(s, static_cast<int16_t>(h),
                                                 static_cast<int16_t>(k), static_cast<int16_t>(l));
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(ReciprocalLengths, NegativeLimitAllowsOnlyZero) {
    UnitCell s;
    ASSERT_TRUE(setCell(s, {5, 6, 7, 90, 90, 90}));
    // A negative h limit admits only h = 0, and a limit of 0 for l likewise admits only l = 0.
    const ReciprocalLengths lengths(s, -3, 2, 0);
    EXPECT_EQ(lengths(0, 2, 0), DHKL(s, 0, 2, 0));
    EXPECT_EQ(lengths(0, 0, 0), 0.0f);
}

}  // namespace
}  // namespace quarlo
