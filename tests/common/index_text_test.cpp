/*
 * Checks that indexTripleText writes each of three integers as a blank or minus, then its digits,
 * then a blank, across the full 16-bit range.
 */
#include "common/index_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace quarlo {
namespace {

TEST(IndexTripleText, BlankOrMinusThenDigitsThenBlank) {
    EXPECT_EQ(indexTripleText(1, 0, -1), " 1  0 -1 ");
    EXPECT_EQ(indexTripleText(-12, 3, 45), "-12  3  45 ");
    EXPECT_EQ(indexTripleText(INT16_MIN, INT16_MAX, 0), "-32768  32767  0 ");
}

}  // namespace
}  // namespace quarlo
