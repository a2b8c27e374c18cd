/*
 * Tests MatchRotation, which finds the in-plane rotation Rangle that makes a simulated pattern
 * draw its first indexed spot at the observed polar angle, and chosenSolution, which turns one
 * line of an indexing solution table into its two spots and zone axis. The rotation tests build a
 * MatchRotationInput from a cell, zone axis and spot, run MatchRotation, then feed the returned
 * Rangle back into PatternDisp and measure where the highlighted spot lands. Further cases pin the
 * reference reflection, the exactly and nearly perpendicular branches, refusal of degenerate input
 * and repeatability. The chosenSolution tests compare each line of a real Calcbegin result, then
 * probe lines and candidate numbers outside the tables.
 */
#include "indexing/solution_selection.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "crystal/cell_metric.hpp"
#include "indexing/indexing_search.hpp"
#include "pattern/pattern_disp.hpp"
#include "search_states.hpp"

namespace quarlo {
namespace {

// A full turn, 2 pi, used as the period when comparing angles.
constexpr double kTurn = 2 * 3.14159265358979323846;

// The difference of two angles brought into (-pi, pi].
double angleBetween(double a, double b) {
    // std::remainder rounds the quotient to the nearest integer, so a raw difference of 6.2
    // becomes 6.2 - 6.2832 = -0.083, and drawn angles of 3.0 and -3.28 compare as equal.
    return std::remainder(a - b, kTurn);
}

// EXPECT_TRUE reports a cell that setCell rejects, but the input is still returned so the caller's
// own assertions run.
MatchRotationInput rotationInput(const std::array<double, 6>& cell, std::array<float, 3> zone,
                                 std::array<float, 3> spot1, float angleObserved) {
    MatchRotationInput in;
    EXPECT_TRUE(setCell(in.cell, cell));
    in.U = zone[0];
    in.V = zone[1];
    in.W = zone[2];
    in.Spot1H = spot1[0];
    in.Spot1K = spot1[1];
    in.Spot1L = spot1[2];
    in.AngleObserved = angleObserved;
    in.Cconst = 25.1f;
    return in;
}

// The polar angle at which the pattern of `in` turned by `rotation` draws
// spot 1, measured on the simulated spot list.
std::optional<double> drawnAngleOfSpot1(const MatchRotationInput& in,
                                        const MatchedRotation& rotation) {
    // The pattern copies everything MatchRotation saw; lattice P keeps centring from hiding spot
    // 1, Clength = 25.1 / 0.0251 = 1000, and IPatternDisp 1 turns on highlighting of the observed
    // spots.
    PatternInput pattern;
    pattern.crystal.cell = in.cell;
    pattern.crystal.lattice = 'P';
    pattern.Ramda = 0.0251f;
    pattern.Cconst = in.Cconst;
    pattern.Clength = in.Cconst / pattern.Ramda;
    pattern.DispMax = in.Cconst;
    pattern.U = in.U;
    pattern.V = in.V;
    pattern.W = in.W;
    pattern.Rangle = rotation.Rangle;
    pattern.IPatternDisp = 1;
    // Spot 2 is set to spot 1 so that only one set of indices can be highlighted.
    pattern.Spot1H = pattern.Spot2H = in.Spot1H;
    pattern.Spot1K = pattern.Spot2K = in.Spot1K;
    pattern.Spot1L = pattern.Spot2L = in.Spot1L;
    const PatternResult result = PatternDisp(pattern, PatternOptions{});
    // The first highlighted spot gives the angle through atan2(y, x); if none is drawn the result
    // is empty and the caller fails with a message.
    for (const PatternSpot& spot : result.spots)
        if (spot.highlighted) return std::atan2(double{spot.y}, double{spot.x});
    return std::nullopt;
}

// One rotation scenario: a cell as three lengths and three angles in degrees, a zone axis and the
// first spot's indices.
struct RotationCase {
    std::string name;
    std::array<double, 6> cell;
    std::array<float, 3> zone;
    std::array<float, 3> spot1;  // a reflection of the zero-order zone
};

// clang-format off
const RotationCase kRotationCases[] = {
    {"cubic [0 0 1], g1 on the reference's side", {4.05, 4.05, 4.05, 90, 90, 90}, {0, 0, 1}, {2, 0, 0}},
    {"cubic [0 0 1], g1 across", {4.05, 4.05, 4.05, 90, 90, 90}, {0, 0, 1}, {0, -2, 0}},
    {"cubic [0 0 1], g1 opposite", {4.05, 4.05, 4.05, 90, 90, 90}, {0, 0, 1}, {-2, 0, 0}},
    {"cubic [1 1 0], the reference 0 0 1", {4.05, 4.05, 4.05, 90, 90, 90}, {1, 1, 0}, {1, -1, 1}},
    {"cubic [1 -1 0]", {5.43, 5.43, 5.43, 90, 90, 90}, {1, -1, 0}, {-1, -1, 1}},
    {"cubic [1 1 1]", {4.05, 4.05, 4.05, 90, 90, 90}, {1, 1, 1}, {2, -2, 0}},
    {"hexagonal [0 0 1]", {3.21, 3.21, 5.21, 90, 90, 120}, {0, 0, 1}, {1, 0, 0}},
    {"monoclinic [1 1 1]", {5.1, 7.3, 9.2, 90, 101, 90}, {1, 1, 1}, {1, 0, -1}},
    {"triclinic [1 2 3]", {5.1, 6.2, 7.3, 80, 95, 105}, {1, 2, 3}, {1, 1, -1}},
    {"triclinic [1 2 3], g1 reversed", {5.1, 6.2, 7.3, 80, 95, 105}, {1, 2, 3}, {-1, -1, 1}},
};
// clang-format on

// Whatever the zone axis and wherever g1 lies in it, the pattern turned by
// the matched rotation draws spot 1 where it was observed.
TEST(MatchRotation, PutsSpot1AtTheObservedAngle) {
    // Each case is tried at four observed angles, including a negative one and one near pi, so
    // wrapping across the +/- pi seam is exercised.
    for (const RotationCase& c : kRotationCases) {
        for (const float observed : {0.0f, 0.5f, -2.0f, 3.0f}) {
            SCOPED_TRACE(c.name + ", AngleObserved " + std::to_string(observed));
            const MatchRotationInput in = rotationInput(c.cell, c.zone, c.spot1, observed);
            const std::optional<MatchedRotation> rotation = MatchRotation(in);
            ASSERT_TRUE(rotation);
            const std::optional<double> drawn = drawnAngleOfSpot1(in, *rotation);
            ASSERT_TRUE(drawn) << "spot 1 is not in the pattern";
            // Angles are compared modulo a full turn with a tolerance of 1e-3 rad.
            EXPECT_NEAR(angleBetween(*drawn, observed), 0, 1e-3);
        }
    }
}

// The reference reflection H0 K0 L0 is pinned for each zone, including a zone with W = 0 whose
// reference is 0 0 1.
TEST(MatchRotation, ReferenceReflectionOfTheZone) {
    struct Case {
        std::array<float, 3> zone, spot1, reference;
    };
    const Case cases[] = {
        {{1, -1, 0}, {1, 1, 1}, {0, 0, 1}},  // W = 0
        {{1, 0, 0}, {0, 1, 1}, {0, 0, 1}},
        {{1, 2, 3}, {1, 1, -1}, {3, 3, -3}},
        {{0, 0, 1}, {1, 0, 0}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        const auto rotation =
            MatchRotation(rotationInput({4, 4, 4, 90, 90, 90}, c.zone, c.spot1, 0));
        ASSERT_TRUE(rotation);
        EXPECT_EQ((std::array{rotation->H0, rotation->K0, rotation->L0}), c.reference);
    }
}

// A cell whose reciprocal axes are exactly 1, 4 and 3 at right angles:
// along [1 0 0] the spot 0 1 0 is perpendicular to the reference 0 0 1 and
// the triangle 4, 3, 5 gives a cosine of exactly 0.
UnitCell exactCell(double cosAlphaStar) {
    // Only the lengths and the one reciprocal cosine are set; CellB and CellC are the inverses 1/4
    // and 1/3 of BStar and CStar.
    UnitCell cell;
    cell.CellA = 1;
    cell.CellB = 0.25;
    cell.CellC = 1.0 / 3;
    cell.AStar = 1;
    cell.BStar = 4;
    cell.CStar = 3;
    cell.CosAlphaStar = cosAlphaStar;
    return cell;
}

// Zone [1 0 0] with spot 0 1 0; every other index keeps its default value.
MatchRotationInput perpendicularInput(double cosAlphaStar, float angleObserved) {
    MatchRotationInput in;
    in.cell = exactCell(cosAlphaStar);
    in.U = 1;
    in.Spot1K = 1;
    in.AngleObserved = angleObserved;
    in.Cconst = 1;
    return in;
}

TEST(MatchRotation, CosineExactlyZeroTakesAQuarterTurnWithTheSideOfG1) {
    // The normal of 0 1 0 and 0 0 1 is [1 0 0], along the zone axis: g1 lies
    // a quarter turn clockwise of the reference.
    const auto rotation = MatchRotation(perpendicularInput(0, 0.25f));
    ASSERT_TRUE(rotation);
    // Compared exactly as floats: the quarter turn 1.570795 takes the sign of g1's side and
    // AngleObserved is subtracted; flipping g1 to 0 -1 0 flips the sign, giving 1.570795 - 0.25,
    // about 1.3208.
    EXPECT_EQ(rotation->Rangle, static_cast<float>(-1.570795 - 0.25f));
    MatchRotationInput across = perpendicularInput(0, 0.25f);
    across.Spot1K = -1;
    EXPECT_EQ(MatchRotation(across)->Rangle, static_cast<float>(1.570795 - 0.25f));
}

// A cosine of +/-1e-4 leaves the exact-zero branch, yet its result must stay within 1e-3 rad of
// that branch's quarter turn from either side, so the two paths agree at the boundary.
TEST(MatchRotation, NearlyPerpendicularApproachesTheQuarterTurnFromBothSides) {
    const float atZero = MatchRotation(perpendicularInput(0, 0))->Rangle;
    for (const double tilt : {1e-4, -1e-4}) {
        SCOPED_TRACE(tilt);
        const auto rotation = MatchRotation(perpendicularInput(tilt, 0));
        ASSERT_TRUE(rotation);
        EXPECT_NEAR(angleBetween(rotation->Rangle, atZero), 0, 1e-3);
        EXPECT_NE(rotation->Rangle, atZero);  // the general branch ran
    }
}

// A zero zone axis, a zero spot, an index of 40000, an infinite observed angle and a default cell
// each give no rotation.
TEST(MatchRotation, NoRotationWithoutAZoneAxisOrASpot) {
    const std::array<double, 6> cubic = {4, 4, 4, 90, 90, 90};
    EXPECT_FALSE(MatchRotation(rotationInput(cubic, {0, 0, 0}, {1, 0, 0}, 0)));  // parallel pair
    EXPECT_FALSE(MatchRotation(rotationInput(cubic, {0, 0, 1}, {0, 0, 0}, 0)));
    EXPECT_FALSE(MatchRotation(rotationInput(cubic, {0, 0, 1}, {40000, 0, 0}, 0)));
    EXPECT_FALSE(MatchRotation(rotationInput(cubic, {0, 0, 1}, {1, 0, 0}, INFINITY)));
    // The zone axis and spot are valid here, so only the unset cell can cause the refusal.
    MatchRotationInput noCell;
    noCell.W = 1;
    noCell.Spot1H = 1;
    noCell.Cconst = 20;
    EXPECT_FALSE(MatchRotation(noCell));
}

TEST(MatchRotation, SameInputSameRotation) {
    const MatchRotationInput in =
        rotationInput({5.1, 6.2, 7.3, 80, 95, 105}, {1, 2, 3}, {1, 1, -1}, 0.5f);
    EXPECT_EQ(MatchRotation(in)->Rangle, MatchRotation(in)->Rangle);
}

// Every line of the face-centred search result must yield the zone and the g1 and g2 indices
// stored in the matching SolutionRow, converted to float.
TEST(ChosenSolution, GivesTheSpotsAndTheZoneAxisOfItsLine) {
    const IndexingResult result = Calcbegin(faceCentredState());
    ASSERT_FALSE(result.solutions.empty());
    for (std::size_t n = 0; n < result.solutions.size(); ++n) {
        SCOPED_TRACE(n);
        const auto chosen = chosenSolution(result.d1Candidates, result.d2Candidates,
                                           result.solutionTable, static_cast<int>(n));
        ASSERT_TRUE(chosen);
        const SolutionRow& row = result.solutions[n];
        EXPECT_EQ(chosen->zone, row.zone);
        EXPECT_EQ((std::array{chosen->Spot1H, chosen->Spot1K, chosen->Spot1L}),
                  (std::array<float, 3>{float(row.g1.h), float(row.g1.k), float(row.g1.l)}));
        EXPECT_EQ((std::array{chosen->Spot2H, chosen->Spot2K, chosen->Spot2L}),
                  (std::array<float, 3>{float(row.g2.h), float(row.g2.k), float(row.g2.l)}));
    }
}

TEST(ChosenSolution, NothingForALineOrCandidateOutsideTheTables) {
    const std::vector<IndexCandidate> d1 = {{1, 1, 1, 0, 0}};
    const std::vector<IndexCandidate> d2 = {{2, 0, 0, 0, 0}, {-1, 1, 1, 0, 0}};
    const std::vector<IndexSolutionEntry> solutions = {{1, 2, 0, 0}, {0, 1, 0, 0}, {1, 3, 0, 0}};
    EXPECT_TRUE(chosenSolution(d1, d2, solutions, 0));
    EXPECT_FALSE(chosenSolution(d1, d2, solutions, 1));  // candidate number 0
    EXPECT_FALSE(chosenSolution(d1, d2, solutions, 2));  // beyond the D2 table
    EXPECT_FALSE(chosenSolution(d1, d2, solutions, 3));
    EXPECT_FALSE(chosenSolution(d1, d2, solutions, -1));
}

// g2 = -2 g1, so their cross product is zero; the line still yields a solution, with the zero zone
// axis rather than nothing.
TEST(ChosenSolution, ParallelSpotsGiveTheZeroAxis) {
    const std::vector<IndexCandidate> d1 = {{1, 1, 1, 0, 0}};
    const std::vector<IndexCandidate> d2 = {{-2, -2, -2, 0, 0}};
    const auto chosen = chosenSolution(d1, d2, {{1, 1, 0, 0}}, 0);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->zone, (ZoneAxis{0, 0, 0}));
}

}  // namespace
}  // namespace quarlo
