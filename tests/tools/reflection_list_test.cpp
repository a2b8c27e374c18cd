/*
 * Checks the reflection list: index bounds, enumeration, sort order, forbidden marks, the header
 * and the fixed-width lines. crystal builds a MainState with a cell, lattice, dmin and group
 * number, and reflectionListInput turns it into the input buildReflectionList takes. The resulting
 * entries and lines are compared with expected indices and text. reducedStepByStep and
 * plainGapSort restate the bound reduction and the sort one step at a time. Whole lists from
 * reflectionListBounds, collectReflections and buildReflectionList can then be checked against
 * them.
 */
#include "tools/reflection_list.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "crystal/cell_metric.hpp"
#include "crystal/main_state.hpp"

namespace quarlo {
namespace {

using testing::ElementsAreArray;

// A comparable h k l triple; PrintTo makes failure messages show it as three numbers.
struct Indices {
    int h, k, l;
    friend bool operator==(const Indices&, const Indices&) = default;
};

void PrintTo(const Indices& i, std::ostream* os) {
    *os << i.h << " " << i.k << " " << i.l;
}

// setCell must succeed; later tests read the reciprocal lengths AStar, BStar and CStar from the
// returned state.
MainState crystal(const std::array<double, 6>& cell, char lattice, float dmin, int16_t sgNo = 0) {
    MainState s;
    EXPECT_TRUE(setCell(s, cell));
    s.Lattice = lattice;
    s.SGNo = sgNo;
    s.Dmin = dmin;
    return s;
}

std::vector<Indices> indicesOf(const std::vector<ReflectionEntry>& entries) {
    std::vector<Indices> out;
    for (const ReflectionEntry& e : entries) out.push_back({e.h, e.k, e.l});
    return out;
}

// The list line of reflection h k l, or "" when it is not listed.
std::string lineOf(const ReflectionListResult& list, Indices hkl) {
    for (size_t i = 0; i < list.entries.size(); ++i)
        if (Indices{list.entries[i].h, list.entries[i].k, list.entries[i].l} == hkl)
            return list.lines[i];
    return "";
}

// The header with both D and 2Theta, the one printed when Cconst and Ramda are both nonzero.
const std::string kFullHeader = "    h      k      l     d(A)     D(mm)    2Theta(deg)";

TEST(ReflectionList, CubicFaceCentredStartsWith111Then200) {
    MainState s = crystal({4, 4, 4, 90, 90, 90}, 'F', 1);
    const ReflectionListResult list = buildReflectionList(reflectionListInput(s));

    EXPECT_EQ(list.header, kFullHeader);
    // Only l >= 0 is enumerated, so a pair plus and minus h k l with l nonzero appears once while
    // l = 0 keeps both signs: 4 of 111, 5 of 200, 8 of 220, 12 of 311 and 4 of 222 make 33.
    ASSERT_EQ(list.lines.size(), 33u);
    ASSERT_EQ(list.entries.size(), 33u);
    // The order of equal spacings is the one the gap sort leaves.
    const std::vector<Indices> listed = indicesOf(list.entries);
    const std::vector<Indices> first9(listed.begin(), listed.begin() + 9);
    const std::vector<Indices> expected = {{1, 1, 1},  {-1, -1, 1}, {1, -1, 1},
                                           {-1, 1, 1}, {0, 0, 2},   {0, 2, 0},
                                           {-2, 0, 0}, {0, -2, 0},  {2, 0, 0}};
    EXPECT_THAT(first9, ElementsAreArray(expected));
    // d of 111 is 4 / sqrt 3 = 2.309.
    EXPECT_EQ(list.lines[0], "   1   1   1   2.309    8.83   0.62");
    // Characters 12 to 19 hold the d field.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.lines[i].substr(12, 8), "   2.309");
    for (int i = 4; i < 9; ++i) EXPECT_EQ(list.lines[i].substr(12, 8), "   2.000");

    for (const ReflectionEntry& e : list.entries) {
        SCOPED_TRACE(testing::PrintToString(Indices{e.h, e.k, e.l}));
        // F centring allows only unmixed parity.
        EXPECT_TRUE((e.h + e.k) % 2 == 0 && (e.k + e.l) % 2 == 0) << "mixed parity";
        EXPECT_GE(e.l, 0);
        // dStar is 1/d, so dmin 1 keeps it below 1.
        EXPECT_LT(e.dStar, 1.0f);
    }
}

TEST(ReflectionList, SortsEveryEntryByReciprocalLength) {
    // A triclinic cell: many distinct spacings, so every gap of the sort works.
    MainState s = crystal({5.1, 6.2, 7.3, 81, 95, 102}, 'P', 0.8f);
    const ReflectionListResult list = buildReflectionList(reflectionListInput(s));
    ASSERT_GT(list.entries.size(), 500u);
    EXPECT_TRUE(std::is_sorted(list.entries.begin(), list.entries.end(),
                               [](const auto& a, const auto& b) { return a.dStar < b.dStar; }));

    // The same reflections as the enumeration found, each once.
    const auto bounds = reflectionListBounds(s.Dmin, s.AStar, s.BStar, s.CStar, s.Lattice);
    ASSERT_TRUE(bounds);
    std::vector<ReflectionEntry> found = collectReflections(s.crystal(), s.Dmin, *bounds);
    auto byIndices = [](const ReflectionEntry& a, const ReflectionEntry& b) {
        return std::tie(a.h, a.k, a.l) < std::tie(b.h, b.k, b.l);
    };
    std::vector<ReflectionEntry> listed = list.entries;
    std::sort(found.begin(), found.end(), byIndices);
    std::sort(listed.begin(), listed.end(), byIndices);
    EXPECT_THAT(indicesOf(listed), ElementsAreArray(indicesOf(found)));
}

TEST(ReflectionList, SpaceGroupConditionsMarkE) {
    struct Case {
        const char* axisSet;
        Indices hkl;
        bool marked;
    };
    // No. 14 (P21/c): 0k0 needs k even, h0l needs l even (standard setting).
    const Case cases[] = {
        {"abc", {0, 1, 0}, true},
        {"abc", {0, -1, 0}, true},
        {"abc", {0, 2, 0}, false},
        {"abc", {-1, 0, 1}, true},
        {"abc", {1, 0, 2}, false},
        {"abc", {1, 1, 0}, false},
        // "ac-b" maps h k l to h -l k before the conditions apply.
        {"ac-b", {0, 0, 1}, true},
        {"ac-b", {0, 0, 2}, false},
        {"ac-b", {1, 1, 0}, true},
        {"ac-b", {1, 0, 2}, false},
    };
    // Under ac-b, 0 0 1 becomes 0 -1 0, an odd 0k0, and is marked; 1 1 0 becomes 1 0 1, an h0l
    // with odd l, and is marked too; 0 0 2 becomes 0 -2 0 and is not.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.axisSet) + " " + testing::PrintToString(c.hkl));
        // dmin 2.5 keeps the list short; AxisSet is set per case after the state is built.
        MainState s = crystal({5, 6, 7, 90, 100, 90}, 'P', 2.5f, 14);
        s.AxisSet = c.axisSet;
        const ReflectionListResult list = buildReflectionList(reflectionListInput(s));
        const std::string line = lineOf(list, c.hkl);
        ASSERT_FALSE(line.empty()) << "not listed";
        // A marked line ends with E.
        EXPECT_EQ(line.back() == 'E', c.marked) << line;
    }
}

TEST(ReflectionList, RhombohedralCentringInItsReverseForm) {
    // Hexagonal axes a = 4.759, c = 12.991, gamma 120.
    MainState s = crystal({4.759, 4.759, 12.991, 90, 90, 120}, 'R', 1.5f);
    const ReflectionListResult list = buildReflectionList(reflectionListInput(s));
    const std::vector<Indices> listed = indicesOf(list.entries);
    for (const Indices present : {Indices{-1, 0, 1}, Indices{0, 0, 3}, Indices{1, -1, 1}})
        EXPECT_NE(std::find(listed.begin(), listed.end(), present), listed.end())
            << testing::PrintToString(present);
    for (const Indices absent : {Indices{1, 0, 1}, Indices{0, 0, 1}, Indices{0, 0, 2}})
        EXPECT_EQ(std::find(listed.begin(), listed.end(), absent), listed.end())
            << testing::PrintToString(absent);
    // The reverse condition is h - k + l = 3n: 1 0 1 gives 2 and is absent, while -1 0 1 gives 0
    // and is listed.
    for (const Indices& i : listed) EXPECT_EQ((i.h - i.k + i.l) % 3, 0);
}

TEST(ReflectionList, LineFields) {
    struct Case {
        const char* name;
        ReflectionEntry entry;
        float Cconst, Ramda;
        std::string line;
    };
    const Case cases[] = {
        {"all fields", {1, -1, 0, 0.5f, false}, 25, 0.0251f, "   1  -1   0   2.000   12.50   0.72"},
        {"forbidden", {1, -1, 0, 0.5f, true}, 25, 0.0251f, "   1  -1   0   2.000   12.50   0.72E"},
        {"no camera constant", {1, -1, 0, 0.5f, false}, 0, 0.0251f, "   1  -1   0   2.000   0.72"},
        {"no wavelength", {1, -1, 0, 0.5f, false}, 25, 0, "   1  -1   0   2.000   12.50"},
        {"neither", {1, -1, 0, 0.5f, true}, 0, 0, "   1  -1   0   2.000E"},
        {"2-theta of 10 degrees or more",
         {3, 0, 12, 0.5f, false},
         25,
         0.5f,
         "   3   0  12   2.000   12.50   14.36"},
        {"beyond the wavelength limit",
         {1, 0, 0, 0.5f, false},
         25,
         5,
         "   1   0   0   2.000   12.50   0.00"},
        {"wide values lose their blanks",
         {-100, 0, 1, 0.0009f, false},
         2000000,
         0,
         "-100   0   11111.111 1800.00"},
    };
    // h, k and l take four characters each, d eight with three decimals, D eight with two and
    // 2Theta seven with two, and E follows a forbidden entry. D is Cconst times dStar (25 x 0.5 =
    // 12.50). 2Theta is 2 asin(Ramda dStar / 2) in degrees: Ramda 0.0251 gives 0.72, 0.5 gives
    // 14.36, and 5, whose sine would exceed 1, prints 0.00. In the wide case, -100 fills h,
    // 1/0.0009 = 1111.111 fills d and 2000000 x 0.0009 = 1800.00 fills D.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reflectionListLine(c.entry, c.Cconst, c.Ramda), c.line);
    }
    // 12 + 8 + 8 + 7 = 35 characters.
    EXPECT_EQ(reflectionListLine({1, -1, 0, 0.5f, false}, 25, 0.0251f).size(), 35u);
}

TEST(ReflectionList, HeaderFollowsTheMicroscopeConstants) {
    // A constant of zero drops its own column and leaves the other.
    EXPECT_EQ(reflectionListHeader(20.4f, 0.0251f), kFullHeader);
    EXPECT_EQ(reflectionListHeader(20.4f, 0), "    h      k      l     d(A)     D(mm)");
    EXPECT_EQ(reflectionListHeader(0, 0.0251f), "    h      k      l     d(A)    2Theta(deg)");
    EXPECT_EQ(reflectionListHeader(0, 0), "    h      k      l     d(A)");
}

TEST(ReflectionList, ExampleLineFromACell) {
    // a = b = 2 sqrt(2) puts 1 -1 0 at d* = 0.5.
    const double a = 2 * std::sqrt(2.0);
    MainState s = crystal({a, a, 8, 90, 90, 90}, 'P', 1.5f);
    s.Cconst = 25;
    s.Ramda = 0.0251f;
    EXPECT_EQ(lineOf(buildReflectionList(reflectionListInput(s)), {1, -1, 0}), "   1  -1   0   2.000   12.50   0.72");
}

TEST(ReflectionList, WithoutMicroscopeConstantsOnlyHklAndD) {
    MainState s = crystal({4, 4, 4, 90, 90, 90}, 'F', 1);
    s.Cconst = 0;
    s.Ramda = 0;
    const ReflectionListResult list = buildReflectionList(reflectionListInput(s));
    EXPECT_EQ(list.header, "    h      k      l     d(A)");
    ASSERT_EQ(list.lines.size(), 33u);
    EXPECT_EQ(list.lines[0], "   1   1   1   2.309");
    // 12 + 8 = 20 characters when neither optional field is printed.
    for (const std::string& line : list.lines) EXPECT_EQ(line.size(), 20u) << line;
}

TEST(ReflectionList, DminZeroIsTakenAsOne) {
    MainState zero = crystal({4, 4, 4, 90, 90, 90}, 'F', 0);
    MainState one = crystal({4, 4, 4, 90, 90, 90}, 'F', 1);
    const ReflectionListResult list = buildReflectionList(reflectionListInput(zero));
    // Zero becomes 1 in the reported dmin as well as in the lines.
    EXPECT_EQ(list.dmin, 1.0f);
    EXPECT_EQ(list.lines, buildReflectionList(reflectionListInput(one)).lines);
}

TEST(ReflectionList, ListsNothingWithoutCellOrWithAnUnusableDmin) {
    struct Case {
        const char* name;
        bool withCell;
        float dmin;
    };
    const Case cases[] = {
        {"no cell entered", false, 1},
        {"negative dmin", true, -1},
        {"infinite dmin", true, std::numeric_limits<float>::infinity()},
        {"bounds beyond 32 bits", true, 1e-30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainState s;
        // Without a cell the state stays default-built; dmin is set in both branches.
        if (c.withCell) s = crystal({4, 4, 4, 90, 90, 90}, 'F', c.dmin);
        s.Dmin = c.dmin;
        const ReflectionListResult list = buildReflectionList(reflectionListInput(s));
        // Nothing is listed, yet the header stays the full one and dmin is reported as given.
        EXPECT_EQ(list.header, kFullHeader);
        EXPECT_TRUE(list.entries.empty());
        EXPECT_TRUE(list.lines.empty());
        EXPECT_EQ(list.dmin, c.dmin);
    }
}

// The size reduction as one step at a time: every bound above 0 goes down
// by one until E = (2Hb+1)(2Kb+1)(Lb+1) is below 1999.
IndexBounds reducedStepByStep(IndexBounds b, int64_t divisor) {
    // Worked for I: unreduced 17 gives 35 x 35 x 18 / 2 = 11025; bound 8 gives 17 x 17 x 9 = 2601
    // and bound 7 gives 15 x 15 x 8 = 1800, so 7 stands. The divisor applies to the first estimate
    // only.
    auto estimate = [&] { return (2 * int64_t{b.h} + 1) * (2 * int64_t{b.k} + 1) * (b.l + 1); };
    int64_t e = estimate() / divisor;
    while (e >= 1999) {
        for (int32_t* bound : {&b.h, &b.k, &b.l})
            if (*bound > 0) --*bound;
        e = estimate();
    }
    return b;
}

TEST(ReflectionListBounds, ReductionStopsBelowTheTableSize) {
    struct Case {
        const char* name;
        float dmin;
        std::array<double, 3> stars;
        char lattice;
        IndexBounds unreduced;  // Int(2 / dmin / star) + 1
        int64_t divisor;
        IndexBounds expected;
    };
    const Case cases[] = {
        // Powers of 2 keep the quotients exact.
        {"small F cell: no reduction", 1, {0.25, 0.25, 0.25}, 'F', {9, 9, 9}, 4, {9, 9, 9}},
        {"16 A primitive cube", 0.5f, {0.0625, 0.0625, 0.0625}, 'P', {65, 65, 65}, 1, {7, 7, 7}},
        {"I halves the first estimate", 1, {0.125, 0.125, 0.125}, 'I', {17, 17, 17}, 2, {7, 7, 7}},
        {"long c: h and k stop at 0",
         0.125f,
         {0.25, 0.25, 0x1p-12},
         'P',
         {65, 65, 65537},
         1,
         {0, 0, 1997}},
        {"very long c", 0.125f, {0.25, 0.25, 0x1p-18}, 'P', {65, 65, 4194305}, 1, {0, 0, 1997}},
        {"long a", 0.125f, {0x1p-12, 0.25, 0.25}, 'C', {65537, 65, 65}, 2, {998, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unreduced bounds come from 2 / dmin / star + 1, for example 2 / 0.5 / 0.0625 + 1 = 65.
        // For long a, after 65 steps k and l are 0 and h falls until 2h + 1 < 1999, giving 998.
        // For long c, l falls until l + 1 < 1999, giving 1997.
        const auto bounds =
            reflectionListBounds(c.dmin, c.stars[0], c.stars[1], c.stars[2], c.lattice);
        ASSERT_TRUE(bounds.has_value());
        EXPECT_EQ(bounds->h, c.expected.h);
        EXPECT_EQ(bounds->k, c.expected.k);
        EXPECT_EQ(bounds->l, c.expected.l);
        // Each result is checked both against fixed numbers and against the step-by-step
        // reduction.
        const IndexBounds reference = reducedStepByStep(c.unreduced, c.divisor);
        EXPECT_EQ(bounds->h, reference.h);
        EXPECT_EQ(bounds->k, reference.k);
        EXPECT_EQ(bounds->l, reference.l);
    }
}

TEST(ReflectionList, VeryLongAxisListsItsRow) {
    // Lowering all three bounds together would take h and k below 0 long
    // before E fell under 1999; they stop at 0 and only 0 0 l remains.
    MainState s = crystal({5, 5, 2000, 90, 90, 90}, 'P', 0.1f);
    const ReflectionListResult list = buildReflectionList(reflectionListInput(s));
    // One entry for each l from 1 to 1997; 0 0 0 is left out.
    ASSERT_EQ(list.entries.size(), 1997u);
    for (size_t i = 0; i < list.entries.size(); ++i) {
        const ReflectionEntry& e = list.entries[i];
        ASSERT_EQ((Indices{e.h, e.k, e.l}), (Indices{0, 0, static_cast<int>(i) + 1}));
    }
    // A d of four integer digits fills its field: no blank before it.
    EXPECT_EQ(list.lines.front(), "   0   0   12000.000    0.01   0.00");
}

TEST(ReflectionList, TableKeepsTheFirst2000InEnumerationOrder) {
    // The reduction keeps a list below its capacity; bounds past it fill the
    // table, which then holds the first 2000 triples met, not the largest d.
    MainState s = crystal({20, 20, 20, 90, 90, 90}, 'P', 0.5f);
    // Bounds 20, 20, 20 are passed directly, bypassing the reduction.
    const std::vector<ReflectionEntry> table = collectReflections(s.crystal(), s.Dmin, {20, 20, 20});
    ASSERT_EQ(table.size(), static_cast<size_t>(kReflectionListCapacity));
    // h = -20 and -19 give 41 x 21 triples each, then h = -18 up to k = -7, l = 4.
    EXPECT_EQ((Indices{table.front().h, table.front().k, table.front().l}), (Indices{-20, -20, 0}));
    // 2 x 861 = 1722 leaves 278 = 13 x 21 + 5 in h = -18: thirteen full k rows from -20, then l 0
    // to 4 of k = -7.
    EXPECT_EQ((Indices{table.back().h, table.back().k, table.back().l}), (Indices{-18, -7, 4}));

    // The reduced bounds give 15 x 15 x 8 = 1800 triples, all within dmin; leaving out 0 0 0 makes
    // 1799.
    EXPECT_EQ(buildReflectionList(reflectionListInput(s)).entries.size(), 1799u);  // bounds 7, 7, 7 less 0 0 0
}

// The gap sort as plainly written: at each gap an out-of-order pair is
// exchanged and the walk steps back by one position until a pair is in
// order, then resumes where it was. Positions count from 1.
void plainGapSort(std::vector<ReflectionEntry>& t) {
    const auto n = static_cast<int>(t.size());
    auto at = [&](int position) -> ReflectionEntry& {
        return t[static_cast<size_t>(position - 1)];
    };
    // Gaps halve from n / 2 down to 1; the loop ends when the halved gap reaches 0.
    for (int g = n;;) {
        const int m = g / 2;
        if (m == 0) break;
        int a = 1;
        // a runs from position 1 to n - m, the last position with a partner m further on.
        while (a != n - m + 1) {
            int i = 0;
            while (true) {
                // Equal d* counts as in order, so equal entries are never exchanged at a gap.
                if (at(a).dStar <= at(a + m).dStar) {
                    // After i exchanges the walk stands i positions back; adding i returns it to
                    // where it started before ++a moves on.
                    if (i != 0) a += i;
                    break;
                }
                std::swap(at(a), at(a + m));
                ++i;
                // At position 1 there is nothing further back, so the walk stops there.
                if (a == 1) break;
                --a;
            }
            ++a;
        }
        g = m;
    }
}

// Lists with long runs of equal d* (cubic cells), a triclinic one, and one
// with indices far beyond the small ones: the order of the entries is the
// one the plain gap sort leaves, and every line is the line of its entry.
TEST(ReflectionList, OrderAndLinesOfWholeLists) {
    struct Case {
        std::array<double, 6> cell;
        char lattice;
        float dmin;
        float Cconst, Ramda;
    };
    const std::vector<Case> cases = {
        {{20, 20, 20, 90, 90, 90}, 'P', 0.5f, 20.4f, 0.0251f},
        {{5.431, 5.431, 5.431, 90, 90, 90}, 'F', 0.3f, 25, 0.037f},
        {{5.1, 6.2, 7.3, 81, 95, 102}, 'P', 0.8f, 0, 0},
        {{5, 5, 2000, 90, 90, 90}, 'P', 0.1f, 20.4f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell[0]);
        // Group 227 is used for every cell; the lines are checked against their own entries, so
        // any marks are covered without knowing them here.
        MainState s = crystal(c.cell, c.lattice, c.dmin, 227);
        s.Cconst = c.Cconst;
        s.Ramda = c.Ramda;
        const ReflectionListResult list = buildReflectionList(reflectionListInput(s));

        const auto bounds = reflectionListBounds(s.Dmin, s.AStar, s.BStar, s.CStar, s.Lattice);
        ASSERT_TRUE(bounds);
        std::vector<ReflectionEntry> sorted = collectReflections(s.crystal(), s.Dmin, *bounds);
        plainGapSort(sorted);
        // The list's order must equal the reference sort of the same collected entries.
        EXPECT_THAT(indicesOf(list.entries), ElementsAreArray(indicesOf(sorted)));

        ASSERT_EQ(list.lines.size(), list.entries.size());
        for (size_t i = 0; i < list.entries.size(); ++i)
            ASSERT_EQ(list.lines[i], reflectionListLine(list.entries[i], c.Cconst, c.Ramda)) << i;
    }
}

}  // namespace
}  // namespace quarlo
