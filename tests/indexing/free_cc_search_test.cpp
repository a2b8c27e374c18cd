#include "indexing/free_cc_search.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "crystal/cell_metric.hpp"
#include "indexing/indexing_lines.hpp"
#include "search_states.hpp"

namespace quarlo {
namespace {

using Indices = std::tuple<int, int, int>;

Indices indicesOf(const IndexCandidate& c) {
    return {c.h, c.k, c.l};
}

// Aluminium seen down [0 1 1] with spots 2 0 0 and 1 1 -1, recorded at a
// camera constant of 31.7 mm A, the distances scaled by `noise`; the box
// still holds an uncalibrated 20.4.
IndexingInput aluminiumAt31_7(const std::array<float, 3>& noise) {
    IndexingInput s;
    EXPECT_TRUE(setCell(s.cell, {4.05, 4.05, 4.05, 90, 90, 90}));
    s.Lattice = 'F';
    s.Cconst = 20.4f;
    s.HKLMax = 3;
    s.RError = 2;
    s.D1 = DHKL(s.cell, 2, 0, 0) * 31.7f * noise[0];
    s.D2 = DHKL(s.cell, 1, 1, -1) * 31.7f * noise[1];
    s.D1D2 = DHKL(s.cell, -1, 1, -1) * 31.7f * noise[2];
    return s;
}

// Every solution row is the pair its table entry names.
void expectTablesNameTheRows(const IndexingResult& r) {
    ASSERT_EQ(r.solutionTable.size(), r.solutions.size());
    ASSERT_EQ(r.solutionLines.size(), r.solutions.size());
    EXPECT_LE(r.d1Candidates.size(), kD1CandidateCapacity);
    EXPECT_LE(r.d2Candidates.size(), kD2CandidateCapacity);
    for (std::size_t n = 0; n < r.solutions.size(); ++n) {
        const IndexSolutionEntry& e = r.solutionTable[n];
        EXPECT_EQ(indicesOf(r.d1Candidates.at(static_cast<std::size_t>(e.g1 - 1))),
                  indicesOf(r.solutions[n].g1));
        EXPECT_EQ(indicesOf(r.d2Candidates.at(static_cast<std::size_t>(e.g2 - 1))),
                  indicesOf(r.solutions[n].g2));
    }
}

TEST(FreeCameraConstantSearch, FindsTheZoneAndTheCameraConstantOfASynthesisedPattern) {
    const std::array<float, 3> noises[] = {
        {1, 1, 1}, {1.004f, 0.996f, 1.003f}, {0.997f, 1.003f, 0.998f}};
    for (const auto& noise : noises) {
        SCOPED_TRACE(testing::Message() << noise[0] << " " << noise[1] << " " << noise[2]);
        const IndexingResult r = freeCameraConstantSearch(aluminiumAt31_7(noise));
        EXPECT_TRUE(r.cameraConstantFitted);
        expectTablesNameTheRows(r);
        const auto found =
            std::find_if(r.solutions.begin(), r.solutions.end(), [](const auto& row) {
                return indicesOf(row.g1) == Indices(2, 0, 0) &&
                       indicesOf(row.g2) == Indices(1, 1, -1);
            });
        ASSERT_NE(found, r.solutions.end());
        EXPECT_EQ(found->zone, (ZoneAxis{0, 1, 1}));
        EXPECT_NEAR(found->cameraConstant, 31.7, 0.317);
        EXPECT_LT(found->cameraConstantSpread, 0.01 * 31.7);
        // Its distances and figures of merit are those at the fitted constant.
        EXPECT_NEAR(found->ratio1, 1, 0.01);
        EXPECT_LT(found->devAbs, 1);
        // The usual columns, then the constant and its spread.
        const std::string& line =
            r.solutionLines[static_cast<std::size_t>(found - r.solutions.begin())];
        EXPECT_EQ(line.rfind(solutionLine(*found), 0), 0u);
        if (noise == noises[0]) {
            EXPECT_EQ(line.substr(solutionLine(*found).size()), "    31.70 +-  0.00");
        }
    }
}

// The pairs that fit at the true camera constant are those of the calibrated
// search, in its order; the rest fit at other constants (the 2 2 2 spots at
// half of it, for one).
TEST(FreeCameraConstantSearch, AgreesWithTheCalibratedSearchAtTheTrueConstant) {
    IndexingInput s = faceCentredState();
    s.D1 = s.D2 = DHKL(s.cell, 1, 1, 1) * s.Cconst;
    s.D1D2 = DHKL(s.cell, 0, 0, 2) * s.Cconst;
    s.RError = 1;
    const IndexingResult calibrated = Calcbegin(s);
    const IndexingResult free = freeCameraConstantSearch(s);
    ASSERT_EQ(calibrated.solutions.size(), 24u);
    std::vector<std::pair<Indices, Indices>> atTrueConstant, expected;
    for (const SolutionRow& row : free.solutions)
        if (std::fabs(row.cameraConstant - s.Cconst) < 0.01f * s.Cconst)
            atTrueConstant.emplace_back(indicesOf(row.g1), indicesOf(row.g2));
    for (const SolutionRow& row : calibrated.solutions)
        expected.emplace_back(indicesOf(row.g1), indicesOf(row.g2));
    EXPECT_EQ(atTrueConstant, expected);
    EXPECT_TRUE(std::any_of(free.solutions.begin(), free.solutions.end(), [&](const auto& row) {
        return indicesOf(row.g1) == Indices(-2, -2, -2) &&
               std::fabs(row.cameraConstant * 2 - s.Cconst) < 0.01f * s.Cconst;
    }));
    // The candidate tables hold the spots used, Dcalc at the box's constant.
    EXPECT_EQ(free.d1Count, " " + std::to_string(free.d1Candidates.size()));
    for (const IndexCandidate& c : free.d1Candidates)
        EXPECT_FLOAT_EQ(c.Dcalc, DHKL(s.cell, c.h, c.k, c.l) * s.Cconst);
}

TEST(FreeCameraConstantSearch, InputsThatGiveNothingToSearch) {
    struct Case {
        const char* name;
        void (*change)(IndexingInput&);
        bool notice;
    };
    const Case cases[] = {
        {"no D1", [](IndexingInput& s) { s.D1 = 0; }, false},
        {"negative D1-D2", [](IndexingInput& s) { s.D1D2 = -3; }, false},
        {"infinite D2", [](IndexingInput& s) { s.D2 = INFINITY; }, false},
        {"no ratio error", [](IndexingInput& s) { s.RError = 0; }, false},
        {"ratio error not a number", [](IndexingInput& s) { s.RError = NAN; }, false},
        {"negative HKLMax", [](IndexingInput& s) { s.HKLMax = -2; }, false},
        {"no cell", [](IndexingInput& s) { s.cell = UnitCell{}; }, false},
        {"camera constant not a number", [](IndexingInput& s) { s.Cconst = NAN; }, false},
        {"HKLMax too large", [](IndexingInput& s) { s.HKLMax = 16; }, true},
        {"HKLMax at the 16-bit limit", [](IndexingInput& s) { s.HKLMax = 32767; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IndexingInput s = aluminiumAt31_7({1, 1, 1});
        c.change(s);
        const IndexingResult r = freeCameraConstantSearch(s);
        expectTablesNameTheRows(r);
        for (const IndexCandidate& candidate : r.d1Candidates) EXPECT_EQ(candidate.Dcalc, 0);
        if (std::string(c.name) != "camera constant not a number") {
            EXPECT_TRUE(r.solutions.empty());
            EXPECT_EQ(r.d1Count, " 0");
        }
        EXPECT_EQ(!r.notice.empty(), c.notice);
        EXPECT_FALSE(r.incomplete);
    }
}

TEST(FreeCameraConstantSearch, AFullSolutionTableStopsTheSearchAndSaysSo) {
    IndexingInput s = largeMonoclinicState();
    s.HKLMax = 6;
    const IndexingResult r = freeCameraConstantSearch(s);
    EXPECT_TRUE(r.incomplete);
    EXPECT_NE(r.notice.find("Incomplete"), std::string::npos);
    EXPECT_EQ(r.solutions.size(), kIndexSolutionCapacity);
    expectTablesNameTheRows(r);
    // Candidate numbers follow the enumeration order (h outer, l inner).
    EXPECT_TRUE(
        std::is_sorted(r.d1Candidates.begin(), r.d1Candidates.end(),
                       [](const auto& a, const auto& b) { return indicesOf(a) < indicesOf(b); }));
}

// Spots a hundredth of D1 apart: nearly every g2 of the right length is
// tried and almost none fits, until the search gives up and says so.
TEST(FreeCameraConstantSearch, ASearchWithoutEndStopsAndSaysSo) {
    IndexingInput s;
    ASSERT_TRUE(setCell(s.cell, {4, 4, 4.01, 90, 90, 90}));
    s.HKLMax = 15;
    s.D1 = s.D2 = 1;
    s.D1D2 = 0.01f;
    s.RError = 50;
    const IndexingResult r = freeCameraConstantSearch(s);
    EXPECT_TRUE(r.incomplete);
    EXPECT_NE(r.notice.find("stopped after"), std::string::npos) << r.notice;
    expectTablesNameTheRows(r);
}

}  // namespace
}  // namespace quarlo
