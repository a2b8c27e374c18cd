/*
 * Checks indexBounds, which turns an indexing input into per-axis limits Hm, Km, Lm and a range
 * verdict of Ok, Undefined or TooLarge, with triples() counting the index triples those limits
 * span. Each bound is the floor of the larger observed distance over the camera constant over that
 * axis's reciprocal length, plus HKLMax.
 */
#include "indexing/index_bounds.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "search_states.hpp"

namespace quarlo {
namespace {

TEST(SearchBounds, IntOfDmaxOverCconstOverReciprocalAxisPlusHKLMax) {
    // 10.61 / 25 / (1 / 4.08) = 1.73.
    const SearchBounds fcc = indexBounds(faceCentredState());
    EXPECT_EQ(fcc.range, SearchRange::Ok);
    // The floor of 1.73 is 1, and adding HKLMax 3 gives 4 on every axis of the cubic cell.
    EXPECT_EQ(fcc.Hm, 4);
    EXPECT_EQ(fcc.Km, 4);
    EXPECT_EQ(fcc.Lm, 4);

    // 11.7 / 20.4 divided by a*, b*, c*: 5.74, 8.95, 11.99; D2 is the larger distance.
    const SearchBounds mono = indexBounds(largeMonoclinicState());
    EXPECT_EQ(mono.range, SearchRange::Ok);
    EXPECT_EQ(mono.Hm, 8);
    EXPECT_EQ(mono.Km, 11);
    EXPECT_EQ(mono.Lm, 14);
    // Floors of 5, 8 and 11 plus 3 give 8, 11 and 14, and each axis spans 2n+1 values, so 17 × 23
    // × 29.
    EXPECT_EQ(mono.triples(), 17 * 23 * 29);
}

TEST(SearchBounds, RoundsDownAlsoBelowZero) {
    IndexingInput s = faceCentredState();
    s.D1 = s.D2 = -10.61f;  // -1.73 rounds down to -2
    EXPECT_EQ(indexBounds(s).Hm, 1);
    s.HKLMax = 0;
    // With HKLMax 0 the bound stays at -2 and the range is still Ok, but a negative bound spans no
    // triples.
    const SearchBounds empty = indexBounds(s);
    EXPECT_EQ(empty.range, SearchRange::Ok);
    EXPECT_EQ(empty.Hm, -2);
    EXPECT_EQ(empty.triples(), 0);
}

// Bounds of `h` along a*, 0 along b* and c*.
void longAxis(IndexingInput& s, int h) {
    s.D1 = s.D2 = 25;  // 1 per camera constant
    s.HKLMax = 0;
    // A reciprocal length of 1/(h + 0.5) makes the quotient h + 0.5, which floors to h; b* and c*
    // of 2 give 0.5, which floors to 0.
    s.cell.AStar = 1 / (h + 0.5);
    s.cell.BStar = s.cell.CStar = 2;
}

TEST(SearchBounds, RefusesWhatCannotOrShouldNotBeSearched) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(IndexingInput&)> change;
        SearchRange range;
    };
    // 2047 passes and 2048 is refused, although 4095 and 4097 triples lie far below 2^24, so a
    // per-axis limit decides the long-axis cases, not the triple count.
    const Case cases[] = {
        {"no camera constant", [](IndexingInput& s) { s.Cconst = 0; }, SearchRange::Undefined},
        {"no cell", [](IndexingInput& s) { s = IndexingInput{}; }, SearchRange::Undefined},
        {"c* of 0", [](IndexingInput& s) { s.cell.CStar = 0; }, SearchRange::Undefined},
        {"NaN distances", [nan](IndexingInput& s) { s.D1 = s.D2 = nan; }, SearchRange::Undefined},
        {"infinite D1", [inf](IndexingInput& s) { s.D1 = inf; }, SearchRange::TooLarge},
        {"D2 beyond 16 bits", [](IndexingInput& s) { s.D2 = 1e30f; }, SearchRange::TooLarge},
        {"bound beyond 16 bits", [](IndexingInput& s) { s.HKLMax = 32767; }, SearchRange::TooLarge},
        // Int(1.73) + HKLMax per axis: 255^3 triples fit in 2^24, 257^3 do not.
        {"bounds 127", [](IndexingInput& s) { s.HKLMax = 126; }, SearchRange::Ok},
        {"bounds 128", [](IndexingInput& s) { s.HKLMax = 127; }, SearchRange::TooLarge},
        {"one long axis up to 2047", [](IndexingInput& s) { longAxis(s, 2047); }, SearchRange::Ok},
        {"one long axis beyond 2047", [](IndexingInput& s) { longAxis(s, 2048); },
         SearchRange::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case changes one thing in the face-centred state, whose plain bounds are 4 and Ok.
        IndexingInput s = faceCentredState();
        c.change(s);
        EXPECT_EQ(indexBounds(s).range, c.range);
    }
}

}  // namespace
}  // namespace quarlo
