/*
 * Tests how typed index maxima are read and checked: readIndexMaximum turns one text into a 16-bit
 * maximum or nothing, enumeratedTriples counts the index triples a set of maxima passes, and
 * readIndexMaxima reads all three texts, then accepts them or refuses them with a notice for a
 * value out of range or a count over the limit.
 */
#include "zonemap/index_maxima.hpp"

#include <gtest/gtest.h>

namespace quarlo {
namespace {

// An empty text reads as 1 and a text that is no number reads as 0. Halves round to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4. Anything outside int16_t, 1e400 included, gives
// nothing.
TEST(ReadIndexMaximum, EmptyIsOneAndNumbersRoundHalfToEven) {
    struct Case {
        const char* text;
        std::optional<int16_t> value;
    };
    // clang-format off
    const Case cases[] = {
        {"", 1},        {"2", 2},       {" 3 ", 3},      {"2.5", 2},   {"3.5", 4},
        {"-1", -1},     {"abc", 0},     {"32767", 32767}, {"-32768", -32768},
        {"32768", std::nullopt},  {"-40000", std::nullopt}, {"1e400", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readIndexMaximum(c.text), c.value);
    }
}

// A maximum m passes 2m + 1 indices, from -m to m, so {1, 1, 1} gives 3^3 = 27 and 32767 gives
// 65535 per axis. The last product is about 2.8e14, beyond 32 bits.
TEST(EnumeratedTriples, GrowsWithTheCubeAndNegativeMaximaPassNothing) {
    EXPECT_EQ(enumeratedTriples({1, 1, 1}), 27);
    EXPECT_EQ(enumeratedTriples({5, 5, 5}), 1331);
    EXPECT_EQ(enumeratedTriples({0, 0, 0}), 1);
    EXPECT_EQ(enumeratedTriples({3, -1, 3}), 0);
    EXPECT_EQ(enumeratedTriples({32767, 32767, 32767}), 65535LL * 65535 * 65535);
}

TEST(ReadIndexMaxima, RefusesWhatTheMapCannotEnumerate) {
    // 39^3 directions stay under the limit, 41^3 do not.
    const MaximaReading largest = readIndexMaxima("19", "19", "19");
    ASSERT_TRUE(largest.maxima);
    EXPECT_EQ(largest.maxima->UMax, 19);
    EXPECT_TRUE(largest.notice.empty());

    // 20 passes 41 indices per axis and 41^3 = 68921, over 65536, while 19 gives 39^3 = 59319.
    const MaximaReading tooMany = readIndexMaxima("20", "20", "20");
    EXPECT_FALSE(tooMany.maxima);
    EXPECT_EQ(
        tooMany.notice,
        "U Max, V Max and W Max are too large: the map would pass 68921 directions, at most "
        "65536 are allowed.");

    // Far apart maxima count by their product.
    EXPECT_TRUE(readIndexMaxima("32767", "0", "0").maxima);
    // 65535 x 3 x 1 = 196605 is over the limit, while 65535 x 1 x 1 stays under it.
    EXPECT_FALSE(readIndexMaxima("32767", "1", "0").maxima);
    // A negative maximum passes nothing, however large the others.
    EXPECT_TRUE(readIndexMaxima("32767", "32767", "-1").maxima);

    // 99999 lies outside the 16-bit range, so the notice is the range notice, not a count.
    const MaximaReading outOfRange = readIndexMaxima("1", "99999", "");
    EXPECT_FALSE(outOfRange.maxima);
    EXPECT_EQ(outOfRange.notice, "U Max, V Max and W Max must lie between -32768 and 32767.");

    const MaximaReading empty = readIndexMaxima("", "", "");
    ASSERT_TRUE(empty.maxima);
    EXPECT_EQ(empty.maxima->WMax, 1);
}

}  // namespace
}  // namespace quarlo
