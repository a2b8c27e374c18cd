/*
 * Checks the reflection-condition functions with hand-picked reflections. LatticeExtinction is
 * tested for each centring letter and both rhombohedral forms, Extinction for the glide and screw
 * conditions of chosen group numbers, and AxisSetIndices for the axis permutations. Both
 * extinction functions return 1 for a forbidden reflection and 0 otherwise. The last test chains
 * them: indices given in a non-standard setting are mapped to the standard one, then tested
 * against group 14.
 */
#include "crystal/reflection_conditions.hpp"

#include <gtest/gtest.h>

namespace quarlo {
namespace {

TEST(LatticeExtinction, CentringRows) {
    struct Case {
        char lattice;
        RhombohedralForm form;
        Hkl hkl;
        int16_t forbidden;
    };
    const auto obv = RhombohedralForm::Obverse;
    const auto rev = RhombohedralForm::Reverse;
    // The R rows show the two forms disagree: obverse allows 1 0 1 (-1+0+1 = 0) and forbids -1 0 1
    // (sum 2), and reverse, using h-k+l, gives the opposite. 0 0 3 passes both and 0 0 1 fails
    // both. F allows -1 1 -1 because all three indices are odd.
    const Case cases[] = {
        {'P', obv, {1, 0, 0}, 0}, {'A', obv, {0, 1, 0}, 1}, {'A', obv, {1, 0, 0}, 0},
        {'B', obv, {1, 0, 0}, 1}, {'B', obv, {0, 1, 0}, 0}, {'C', obv, {1, 0, 1}, 1},
        {'C', obv, {1, 1, 0}, 0}, {'I', obv, {1, 1, 0}, 0}, {'I', obv, {1, 0, 0}, 1},
        {'F', obv, {1, 1, 1}, 0}, {'F', obv, {2, 0, 0}, 0}, {'F', obv, {1, 1, 0}, 1},
        {'F', obv, {1, 0, 0}, 1}, {'F', obv, {-1, 1, -1}, 0},
        {'R', obv, {1, 0, 1}, 0}, {'R', rev, {1, 0, 1}, 1},
        {'R', obv, {-1, 0, 1}, 1}, {'R', rev, {-1, 0, 1}, 0},
        {'R', obv, {0, 0, 3}, 0}, {'R', rev, {0, 0, 3}, 0}, {'R', obv, {0, 0, 1}, 1},
        {'R', rev, {0, 0, 1}, 1},
        // Unknown and lower-case letters forbid nothing.
        {'X', obv, {1, 0, 0}, 0}, {'f', obv, {1, 0, 0}, 0}, {' ', obv, {1, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lattice << " " << c.hkl.h << " " << c.hkl.k << " "
                                        << c.hkl.l << (c.form == rev ? " reverse" : " obverse"));
        EXPECT_EQ(LatticeExtinction(c.lattice, c.form, c.hkl.h, c.hkl.k, c.hkl.l), c.forbidden);
    }
}

TEST(Extinction, OriginPassesEveryTest) {
    // The string_view holds the seven letters without a terminator, so no extra character is
    // tested.
    for (char lattice : std::string_view("PABCIFR"))
        for (auto form : {RhombohedralForm::Obverse, RhombohedralForm::Reverse})
            EXPECT_EQ(LatticeExtinction(lattice, form, 0, 0, 0), 0) << lattice;
    // The loop runs from 0 to 231, past both ends of the 1..230 table, and 0 0 0 must pass for
    // every number.
    for (int16_t n = 0; n <= 231; ++n) EXPECT_EQ(Extinction(0, 0, 0, n), 0) << n;
}

TEST(Extinction, ReflectionConditionsOfChosenGroups) {
    struct Case {
        int16_t group;
        Hkl hkl;
        int16_t forbidden;
    };
    // For Pa3, 0 2 1 allowed and 0 1 2 forbidden show that the 0kl condition falls on k; likewise
    // l for h0l and h for hk0. For Pm3n, 1 1 3 and 1 -1 3 are both forbidden, so the hhl test
    // ignores the sign of the repeated index. The group 1 and 225 rows show that a group without
    // glide or screw conditions forbids nothing here.
    const Case cases[] = {
        {14, {-1, 0, -1}, 1}, {14, {0, 1, 0}, 1}, {14, {0, 2, 0}, 0}, {14, {1, 0, 2}, 0},
        {4, {0, -3, 0}, 1},   {4, {0, 2, 0}, 0},
        {43, {2, 0, 2}, 0},   {43, {4, 0, 2}, 1}, {43, {0, 2, 2}, 0}, {43, {0, 2, 4}, 1},
        {70, {2, 0, 2}, 0},   {70, {4, 0, 2}, 1}, {70, {0, 2, 2}, 0}, {70, {0, 2, 4}, 1},
        // Pa3: one glide index per zonal class, in cyclic order.
        {205, {0, 2, 1}, 0},  {205, {0, 1, 2}, 1}, {205, {1, 0, 2}, 0}, {205, {2, 0, 1}, 1},
        {205, {2, 1, 0}, 0},  {205, {1, 2, 0}, 1}, {205, {2, 0, 0}, 0}, {205, {1, 0, 0}, 1},
        // P4212 and relatives: the 21 axes along a and b.
        {90, {1, 0, 0}, 1},   {90, {0, 1, 0}, 1}, {90, {2, 0, 0}, 0}, {113, {0, -3, 0}, 1},
        {92, {3, 0, 0}, 1},   {94, {0, 5, 0}, 1}, {96, {1, 0, 0}, 1},
        // Pm3n: all three hhl-type classes, with either sign.
        {223, {1, 1, 3}, 1},  {223, {1, -1, 3}, 1}, {223, {1, -1, 1}, 1}, {223, {1, 1, 2}, 0},
        {223, {3, 1, 1}, 1},  {223, {3, -1, 1}, 1}, {223, {1, 3, 1}, 1}, {223, {2, 1, 2}, 1},
        // Aba2: real reflections of the hk0 zone stay.
        {41, {1, 2, 0}, 0},   {41, {0, 1, 1}, 1}, {41, {1, 0, 1}, 1}, {41, {2, 0, 2}, 0},
        {159, {1, 1, 1}, 1},  {159, {2, -1, 1}, 1}, {159, {1, -2, 1}, 1}, {159, {1, 0, 1}, 0},
        {167, {1, -1, 1}, 1}, {167, {1, 0, 1}, 1}, {167, {1, 1, 1}, 0},
        {230, {0, 0, 2}, 1},  {230, {0, 0, 4}, 0}, {230, {1, 1, 2}, 0}, {230, {1, 1, 4}, 1},
        // Groups without glide or screw conditions.
        {225, {1, 0, 0}, 0},  {1, {1, 2, 3}, 0},
        // Numbers outside the table match no row.
        {0, {0, 1, 0}, 0},    {231, {0, 1, 0}, 0}, {-5, {0, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "No. " << c.group << ": " << c.hkl.h << " " << c.hkl.k
                                        << " " << c.hkl.l);
        EXPECT_EQ(Extinction(c.hkl.h, c.hkl.k, c.hkl.l, c.group), c.forbidden);
    }
}

// Each result is a permutation of the input with at most one sign changed; strings not in the
// list, such as "xyz" and the empty one, leave the indices as given.
TEST(AxisSetIndices, MapsEachSetting) {
    struct Case {
        std::string_view axisSet;
        Hkl expected;
    };
    const Case cases[] = {
        {"abc", {1, 2, 3}},  {"ac-b", {1, -3, 2}}, {"bca", {3, 1, 2}},
        {"ba-c", {2, 1, -3}}, {"cab", {2, 3, 1}},  {"c-ba", {3, -2, 1}},
        {"xyz", {1, 2, 3}},  {"", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axisSet);
        EXPECT_EQ(AxisSetIndices(c.axisSet, 1, 2, 3), c.expected);
    }
}

TEST(AxisSetIndices, NonStandardSettingOfP21c) {
    // P21/c with c unique ("ac-b": the user's c is the standard b): the
    // user's 0 0 1 is the standard 0 1 0, forbidden by the 21 axis.
    const Hkl mapped = AxisSetIndices("ac-b", 0, 0, 1);
    // Following the "ac-b" row above, 0 0 1 maps to 0 -1 0; the 21 test depends only on k being
    // odd, so the minus sign does not change the result.
    EXPECT_EQ(Extinction(mapped.h, mapped.k, mapped.l, 14), 1);
    const Hkl allowed = AxisSetIndices("ac-b", 0, 0, 2);
    EXPECT_EQ(Extinction(allowed.h, allowed.k, allowed.l, 14), 0);
}

}  // namespace
}  // namespace quarlo
