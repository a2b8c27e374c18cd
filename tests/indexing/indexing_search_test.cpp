/*
 * Checks Calcbegin, which lists the reflections whose calculated spot distance lies within Derror
 * of D1 and of D2, then keeps each pair whose difference vector fits D1D2 and whose distance
 * ratios agree within RError percent. Candidates are enumerated h outer, l inner; each solution is
 * numbered into the candidate tables from 1 and carries its zone axis. Full tables stop the search
 * with incomplete set and a notice, and unusable input gives empty lists, counts of " 0" and no
 * notice unless a value overflows.
 */
#include "indexing/indexing_search.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <tuple>

#include "crystal/cell_metric.hpp"
#include "indexing/indexing_lines.hpp"
#include "indexing/pair_search.hpp"
#include "search_states.hpp"

namespace quarlo {
namespace {

using Indices = std::tuple<int, int, int>;

// Reduces a candidate to its indices so rows can be compared without their lengths.
Indices indicesOf(const IndexCandidate& c) {
    return {c.h, c.k, c.l};
}

TEST(Calcbegin, FaceCentredExampleFindsThe111PairsAt70Degrees) {
    IndexingInput s = faceCentredState();
    const IndexingResult r = Calcbegin(s);

    EXPECT_EQ(r.d1Count, " 8");
    EXPECT_EQ(r.d2Count, " 8");
    for (const auto* rows : {&r.d1Candidates, &r.d2Candidates}) {
        ASSERT_EQ(rows->size(), 8u);
        for (const IndexCandidate& c : *rows) {
            // With HKLMax 3 only the eight sign choices of 1 1 1 fit: 25 × √3 / 4.08 = 10.613, and
            // the d spacing 4.08 / √3 = 2.356.
            EXPECT_EQ(std::abs(c.h) + std::abs(c.k) + std::abs(c.l), 3);
            EXPECT_NEAR(c.Dcalc, 10.61, 0.005);
        }
    }
    // h outer, l inner, all signs.
    EXPECT_EQ(r.d1Lines.front(), "- 1- 1- 1   2.356   10.61");
    EXPECT_EQ(r.d1Lines.back(), " 1 1 1   2.356   10.61");

    // Each 111 has three {111} neighbours at arccos(1/3) = 70.53 degrees, so 8 × 3 = 24 pairs,
    // each with a 002 difference of 25 × 2 / 4.08 = 12.255.
    ASSERT_EQ(r.solutions.size(), 24u);
    ASSERT_EQ(r.solutionLines.size(), 24u);
    for (const SolutionRow& row : r.solutions) EXPECT_NEAR(row.theta, 70.53, 0.005);
    const SolutionRow& first = r.solutions.front();
    EXPECT_EQ(first.zone, (ZoneAxis{-1, 1, 0}));
    EXPECT_EQ(indicesOf(first.g1), Indices(-1, -1, -1));
    EXPECT_EQ(indicesOf(first.g2), Indices(-1, -1, 1));
    EXPECT_EQ(r.solutionLines.front(),
              "  -1   1   0   -1  -1  -1   -1  -1   1  10.613 10.613 12.255  70.53     1.    1.  "
              "  1.    0.03  0.01");
    EXPECT_FALSE(r.incomplete);
    EXPECT_TRUE(r.notice.empty());
}

// The zone axis follows the order of the two reflections, so swapping them must reverse its sign.
TEST(Calcbegin, SwappedPairsGiveOppositeZoneAxes) {
    IndexingInput s = faceCentredState();
    const IndexingResult r = Calcbegin(s);
    for (const SolutionRow& a : r.solutions) {
        const auto swapped =
            std::find_if(r.solutions.begin(), r.solutions.end(), [&](const auto& b) {
                return indicesOf(b.g1) == indicesOf(a.g2) && indicesOf(b.g2) == indicesOf(a.g1);
            });
        ASSERT_NE(swapped, r.solutions.end());
        EXPECT_EQ(swapped->zone, (ZoneAxis{-a.zone.u, -a.zone.v, -a.zone.w}));
    }
}

TEST(Calcbegin, TheSolutionTableNamesTheCandidatesOfEachRow) {
    const IndexingInput s = largeMonoclinicState();
    const IndexingResult r = Calcbegin(s);
    ASSERT_GT(r.solutions.size(), 100u);
    ASSERT_EQ(r.solutionTable.size(), r.solutions.size());
    EXPECT_EQ(r.d1Count, " " + std::to_string(r.d1Candidates.size()));
    // Solution n names its candidates by number, counted from 1.
    for (std::size_t n = 0; n < r.solutions.size(); ++n) {
        const IndexSolutionEntry& e = r.solutionTable[n];
        // The table numbers candidates from 1, so 1 is subtracted before indexing, and at() fails
        // loudly on a number out of range.
        const IndexCandidate& g1 = r.d1Candidates.at(static_cast<std::size_t>(e.g1 - 1));
        const IndexCandidate& g2 = r.d2Candidates.at(static_cast<std::size_t>(e.g2 - 1));
        EXPECT_EQ(indicesOf(g1), indicesOf(r.solutions[n].g1));
        EXPECT_EQ(indicesOf(g2), indicesOf(r.solutions[n].g2));
        EXPECT_EQ(e.theta, r.solutions[n].theta);
        EXPECT_EQ(e.D12c, r.solutions[n].D12c);
    }
    // Loop order: g1 entry, then g2 entry.
    EXPECT_TRUE(std::is_sorted(
        r.solutionTable.begin(), r.solutionTable.end(),
        [](const auto& a, const auto& b) { return std::tie(a.g1, a.g2) < std::tie(b.g1, b.g2); }));
}

TEST(Calcbegin, EveryAcceptedPairPassesTheThreeTests) {
    IndexingInput s = largeMonoclinicState();
    const IndexingResult r = Calcbegin(s);
    for (const SolutionRow& row : r.solutions) {
        // The three acceptance tests are strict: D12c inside the open Derror band around D1D2, and
        // both ratio differences, in percent, below RError.
        EXPECT_GT(row.D12c, s.D1D2 - s.Derror);
        EXPECT_LT(row.D12c, s.D1D2 + s.Derror);
        EXPECT_LT(std::fabs(s.D2 / row.g2.Dcalc - s.D1 / row.g1.Dcalc) * 100, s.RError);
        EXPECT_LT(std::fabs(s.D1D2 / row.D12c - s.D1 / row.g1.Dcalc) * 100, s.RError);
        // The zone axis is perpendicular to both reflections.
        EXPECT_EQ(row.zone.u * row.g1.h + row.zone.v * row.g1.k + row.zone.w * row.g1.l, 0);
        EXPECT_EQ(row.zone.u * row.g2.h + row.zone.v * row.g2.k + row.zone.w * row.g2.l, 0);
    }
    // A tighter ratio tolerance only removes pairs.
    s.RError = 0.5f;
    // Strictly fewer here, which shows the ratio test does remove pairs from this example.
    EXPECT_LT(Calcbegin(s).solutions.size(), r.solutions.size());
}

TEST(Calcbegin, RhombohedralCandidatesUseTheObverseCondition) {
    IndexingInput s;
    ASSERT_TRUE(setCell(s.cell, {4.76, 4.76, 12.99, 90, 90, 120}));
    s.Lattice = 'R';
    s.Cconst = 25;
    // A 1 0 1 distance makes 1 0 1 a candidate, and -1 0 1 the check against it.
    s.D1 = s.D2 = DHKL(s.cell, 1, 0, 1) * s.Cconst;
    s.D1D2 = 100;
    s.Derror = 0.01f;
    const IndexingResult r = Calcbegin(s);
    std::set<Indices> found;
    for (const IndexCandidate& c : r.d1Candidates) found.insert({c.h, c.k, c.l});
    EXPECT_TRUE(found.count({1, 0, 1}));
    EXPECT_FALSE(found.count({-1, 0, 1}));
    // Obverse reflections have -h + k + l divisible by 3: 1 0 1 gives 0 and is kept, while -1 0 1
    // gives 2 and is dropped.
    for (const auto& [h, k, l] : found) EXPECT_EQ((-h + k + l) % 3, 0);
}

TEST(Calcbegin, ParallelAndAntiparallelPairs) {
    // g and -g: the cosine is -1, the angle 180 and the zone axis 0 0 0.
    IndexingInput s = faceCentredState();
    // Twice the 111 distance matches only g paired with -g, which gives one solution for each of
    // the eight candidates.
    s.D1D2 = 2 * 10.6128f;
    const IndexingResult r = Calcbegin(s);
    ASSERT_EQ(r.solutions.size(), 8u);
    for (const SolutionRow& row : r.solutions) {
        EXPECT_EQ(row.theta, 180);
        EXPECT_EQ(row.zone, (ZoneAxis{0, 0, 0}));
    }
    EXPECT_NE(r.solutionLines.front().find(" 180.00"), std::string::npos);

    // A reflection with itself has no spot distance: never a pair, however
    // small the observed D1-D2.
    s.D1D2 = 0.05f;
    EXPECT_TRUE(Calcbegin(s).solutions.empty());
}

TEST(Calcbegin, TheOriginIsNeverACandidate) {
    IndexingInput s = faceCentredState();
    // A Derror of 0.1 would admit 0 0 0 for D1; its absence shows the origin is excluded, while D2
    // still lists its eight.
    s.D1 = 0.05f;  // within Derror of 0
    const IndexingResult r = Calcbegin(s);
    EXPECT_TRUE(r.d1Candidates.empty());
    EXPECT_EQ(r.d1Count, " 0");
    EXPECT_EQ(r.d2Candidates.size(), 8u);
    EXPECT_TRUE(r.solutions.empty());
}

// Inputs that leave nothing to list: empty lists, counts " 0", no crash.
TEST(Calcbegin, ListsNothingForUnusableInputs) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(IndexingInput&)> change;
        bool notice;  // whether the user is told why
    };
    const Case cases[] = {
        {"Derror 0 (nothing typed)", [](IndexingInput& s) { s.Derror = 0; }, false},
        {"negative Derror", [](IndexingInput& s) { s.Derror = -1; }, false},
        {"Cconst 0", [](IndexingInput& s) { s.Cconst = 0; }, false},
        {"no cell",
         [](IndexingInput& s) {
             s.cell = UnitCell{};
             s.D1 = s.D2 = 10;
             s.Derror = 1;
         },
         false},
        {"all distances 0", [](IndexingInput& s) { s.D1 = s.D2 = s.D1D2 = 0; }, false},
        {"negative distances", [](IndexingInput& s) { s.D1 = s.D2 = s.D1D2 = -10.61f; }, false},
        {"NaN distances", [nan](IndexingInput& s) { s.D1 = s.D2 = s.D1D2 = nan; }, false},
        {"infinite D1 (1e999 typed)", [inf](IndexingInput& s) { s.D1 = inf; }, true},
        {"huge D2", [](IndexingInput& s) { s.D2 = 3e38f; }, true},
        {"huge HKLMax", [](IndexingInput& s) { s.HKLMax = 30000; }, true},
    };
    // Each case starts from the face-centred state; only overflowing inputs, an infinite or huge
    // distance or a huge HKLMax, must give a notice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IndexingInput s = faceCentredState();
        c.change(s);
        const IndexingResult r = Calcbegin(s);
        EXPECT_TRUE(r.d1Lines.empty());
        EXPECT_TRUE(r.d2Lines.empty());
        EXPECT_TRUE(r.solutionLines.empty());
        EXPECT_EQ(r.d1Count, " 0");
        EXPECT_EQ(r.d2Count, " 0");
        EXPECT_TRUE(r.d1Candidates.empty());
        EXPECT_TRUE(r.solutionTable.empty());
        EXPECT_FALSE(r.incomplete);
        EXPECT_EQ(!r.notice.empty(), c.notice) << r.notice;
    }
}

TEST(Calcbegin, HugeDistanceErrorFillsTheTablesAndSaysSo) {
    // An infinite Derror still fills the tables to capacity; it reaches no unbounded loop.
    for (const float derror : {1e6f, 1e30f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(derror);
        IndexingInput s = largeMonoclinicState();
        s.Derror = derror;
        const IndexingResult r = Calcbegin(s);
        EXPECT_EQ(r.d1Candidates.size(), kD1CandidateCapacity);
        EXPECT_EQ(r.d2Candidates.size(), kD2CandidateCapacity);
        EXPECT_EQ(r.solutionTable.size(), kIndexSolutionCapacity);
        EXPECT_EQ(r.solutionLines.size(), kIndexSolutionCapacity);
        // The count string shows the D1 capacity, 2000.
        EXPECT_EQ(r.d1Count, " 2000");
        EXPECT_TRUE(r.incomplete);
        EXPECT_NE(r.notice.find("D1"), std::string::npos) << r.notice;
        EXPECT_NE(r.notice.find("smaller Distance Error"), std::string::npos) << r.notice;
    }
}

TEST(Calcbegin, OnlyTheFullTablesAreReported) {
    // Many reflections fit D1, few fit D2.
    IndexingInput s = largeMonoclinicState();
    // A 30 ± 3 band catches many long reflections, while a D2 of 2.5 catches few, so only the D1
    // table fills and only D1 is named.
    s.D1 = 30;
    s.Derror = 3;
    s.D2 = 2.5f;
    const IndexingResult r = Calcbegin(s);
    EXPECT_EQ(r.d1Candidates.size(), kD1CandidateCapacity);
    EXPECT_LT(r.d2Candidates.size(), kD2CandidateCapacity);
    EXPECT_TRUE(r.incomplete);
    EXPECT_NE(r.notice.find("D1"), std::string::npos);
    EXPECT_EQ(r.notice.find("D2"), std::string::npos);
}

// A search with no distances typed but a tolerance wider than the shortest
// spot distance lists pairs whose shape cannot be compared: their Dev(sim) is
// the whole calculated triangle, never NaN.
TEST(Calcbegin, NoObservedDistancesGiveAnOrderlyDevSim) {
    IndexingInput s;
    ASSERT_TRUE(setCell(s.cell, {20, 20, 20, 90, 90, 90}));
    // The shortest spot distance is 20.4 / 20 = 1.02, within the Derror of 2 of an observed 0, so
    // candidates and pairs still appear.
    s.Cconst = 20.4f;
    s.D1 = s.D2 = s.D1D2 = 0;
    s.Derror = 2;
    const IndexingResult r = Calcbegin(s);
    ASSERT_FALSE(r.solutions.empty());
    // A Dev(sim) of exactly 100 stands for an observed triangle of zero size.
    for (const SolutionRow& row : r.solutions) EXPECT_EQ(row.devSim, 100.0f);
    for (const std::string& line : r.solutionLines)
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
}

}  // namespace
}  // namespace quarlo
