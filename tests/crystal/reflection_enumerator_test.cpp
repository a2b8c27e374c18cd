/*
 * Checks forEachReflection against a reference walk over the same box. Each bound n gives the
 * range -n..n, l may instead start at zero, the origin may be skipped, and centring absences are
 * dropped through LatticeExtinction, in either HKL or LKH nesting. The visitor may return nothing
 * or a bool; returning false stops the walk, and forEachReflection then returns false.
 */
#include "crystal/reflection_enumerator.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace quarlo {
namespace {

using Triple = std::array<int, 3>;

// The triples keep their visit order, so comparing lists checks the order as well as the set of
// reflections.
std::vector<Triple> visited(const ReflectionEnumeration& e) {
    std::vector<Triple> list;
    forEachReflection(e, [&](int16_t h, int16_t k, int16_t l) { list.push_back({h, k, l}); });
    return list;
}

// The same box walked by hand, with the same tests, in the nesting order asked.
std::vector<Triple> expected(const ReflectionEnumeration& e) {
    std::vector<Triple> list;
    const auto keep = [&](int h, int k, int l) {
        if (e.skipOrigin && h == 0 && k == 0 && l == 0) return;
        if (LatticeExtinction(e.lattice, e.rhombohedral, static_cast<int16_t>(h),
                              static_cast<int16_t>(k), static_cast<int16_t>(l)) != 0)
            return;
        list.push_back({h, k, l});
    };
    // Only l is cut to its non-negative half; h and k always span both signs.
    const int lowL = e.nonNegativeL ? 0 : -e.l;
    if (e.order == LoopOrder::HKL) {
        for (int h = -e.h; h <= e.h; ++h)
            for (int k = -e.k; k <= e.k; ++k)
                for (int l = lowL; l <= e.l; ++l) keep(h, k, l);
    } else {
        for (int l = lowL; l <= e.l; ++l)
            for (int k = -e.k; k <= e.k; ++k)
                for (int h = -e.h; h <= e.h; ++h) keep(h, k, l);
    }
    return list;
}

TEST(ReflectionEnumerator, VisitsTheBoxInItsLoopOrderWithItsTests) {
    // 7 letters × 2 forms × 2 × 2 × 2 gives 112 runs, each over a 5 × 3 × 7 box.
    for (const char lattice : std::string_view("PABCIFR"))
        for (const auto form : {RhombohedralForm::Obverse, RhombohedralForm::Reverse})
            for (const bool half : {false, true})
                for (const bool origin : {false, true})
                    for (const auto order : {LoopOrder::HKL, LoopOrder::LKH}) {
                        ReflectionEnumeration e;
                        e.h = 2;
                        e.k = 1;
                        e.l = 3;
                        e.lattice = lattice;
                        e.rhombohedral = form;
                        e.nonNegativeL = half;
                        e.skipOrigin = origin;
                        e.order = order;
                        SCOPED_TRACE(testing::Message() << lattice << half << origin);
                        EXPECT_EQ(visited(e), expected(e));
                    }
}

TEST(ReflectionEnumerator, FirstAndLastOfAPrimitiveBox) {
    ReflectionEnumeration e;
    e.h = 1;
    e.k = 2;
    e.l = 3;
    const std::vector<Triple> all = visited(e);
    // Three h, five k and seven l values give 105 reflections, with -3 and -2 as the first two l
    // values since l is innermost.
    ASSERT_EQ(all.size(), 3u * 5u * 7u);
    EXPECT_EQ(all.front(), (Triple{-1, -2, -3}));
    EXPECT_EQ(all[1], (Triple{-1, -2, -2}));  // l innermost
    EXPECT_EQ(all.back(), (Triple{1, 2, 3}));

    e.nonNegativeL = true;
    e.skipOrigin = true;
    const std::vector<Triple> half = visited(e);
    // l from 0 to 3 leaves 3 × 5 × 4 = 60 reflections, and dropping 0 0 0 gives 59.
    EXPECT_EQ(half.size(), 3u * 5u * 4u - 1);
    EXPECT_EQ(half.front(), (Triple{-1, -2, 0}));
}

TEST(ReflectionEnumerator, ANegativeBoundLeavesTheBoxEmpty) {
    for (const bool half : {false, true}) {
        ReflectionEnumeration e;
        e.h = 2;
        // A bound of -1 gives the range 1..-1; with nonNegativeL, l = -1 gives 0..-1. Both are
        // empty, so no reflection is visited.
        e.k = -1;
        e.l = 2;
        e.nonNegativeL = half;
        EXPECT_TRUE(visited(e).empty());
        e.k = 2;
        e.l = -1;
        EXPECT_TRUE(visited(e).empty());
    }
}

TEST(ReflectionEnumerator, AVisitorReturningFalseStopsIt) {
    ReflectionEnumeration e;
    e.h = e.k = e.l = 2;
    int calls = 0;
    // ++calls reaches 7 on the seventh visit, 7 < 7 is false, so the walk stops after exactly
    // seven calls.
    EXPECT_FALSE(forEachReflection(e, [&](int16_t, int16_t, int16_t) { return ++calls < 7; }));
    EXPECT_EQ(calls, 7);
    EXPECT_TRUE(forEachReflection(e, [](int16_t, int16_t, int16_t) { return true; }));
}

TEST(ReflectionEnumerator, TheLargestBoundsFitTheIndices) {
    ReflectionEnumeration e;
    e.h = 32767;
    e.k = e.l = 0;
    int16_t last = 0;
    int count = 0;
    forEachReflection(e, [&](int16_t h, int16_t, int16_t) {
        last = h;
        ++count;
    });
    // h runs from -32767 to 32767, so 65535 visits with 32767 last show that the walk ends at the
    // int16_t maximum without wrapping.
    EXPECT_EQ(count, 2 * 32767 + 1);
    EXPECT_EQ(last, 32767);
}

}  // namespace
}  // namespace quarlo
