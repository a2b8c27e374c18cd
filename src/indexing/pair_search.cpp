/*
 * Pairs D1 candidates with D2 candidates, keeps the pairs whose third spot distance and distance
 * ratios fit the observed triangle, and builds each accepted pair's list row. findSolutions runs
 * the tests and appends to the solution table and to the rows together, so table entry n always
 * belongs to row n. solutionRow derives the angle by the law of cosines, the reduced zone axis,
 * the three ratios and the two figures of merit.
 */
#include "indexing/pair_search.hpp"

#include <cmath>

#include "crystal/cell_metric.hpp"
#include "common/single_precision.hpp"

namespace quarlo {
namespace {

// Dev(abs) and Dev(sim): double sums, 32-bit results.
void addFiguresOfMerit(const IndexingInput& s, SolutionRow& row) {
    const double d1c = row.g1.Dcalc, d2c = row.g2.Dcalc, d12c = row.D12c;
    const double d1 = s.D1, d2 = s.D2, d12 = s.D1D2;
    const double sum = d1c + d2c + d12c;
    // Calculated 10, 12 and 15 against observed 10.5, 12 and 15 give 0.5 / 37 * 100, about 1.35 %.
    row.devAbs =
        toSingle((std::fabs(d1c - d1) + std::fabs(d2c - d2) + std::fabs(d12c - d12)) / sum * 100);
    // The observed triangle scaled to the calculated perimeter. Without
    // observed distances there is no shape to compare: the whole calculated
    // triangle is the misfit (100 %), not 0 * infinity.
    const double observed = d1 + d2 + d12;
    if (observed == 0) {
        row.devSim = 100;
        return;
    }
    // A calculated perimeter of 37 against an observed 74 gives q = 0.5, so an observed triangle
    // of the same shape scores 0.
    const double q = toSingle(sum / observed);
    row.devSim =
        toSingle((std::fabs(d1c - q * d1) + std::fabs(d2c - q * d2) + std::fabs(d12c - q * d12)) /
                 sum * 100);
}

}  // namespace

SolutionRow solutionRow(const IndexingInput& s, const IndexCandidate& g1, const IndexCandidate& g2,
                        float d12c) {
    SolutionRow row;
    row.g1 = g1;
    row.g2 = g2;
    row.D12c = d12c;
    const double a = g2.Dcalc, b = g1.Dcalc, c = d12c;
    // c is the side opposite the angle between g1 and g2: cos θ = (a² + b² − c²) / (2ab).
    float cosTheta = toSingle((a * a + b * b - c * c) / 2 / a / b);
    row.theta = ArcCos(cosTheta);
    row.zone = reduceZoneAxis(zoneAxisOf(g1.h, g1.k, g1.l, g2.h, g2.k, g2.l));
    row.ratio1 = s.D1 / g1.Dcalc;
    row.ratio2 = s.D2 / g2.Dcalc;
    row.ratio12 = s.D1D2 / d12c;
    addFiguresOfMerit(s, row);
    return row;
}

bool findSolutions(const IndexingInput& s, const ReciprocalLengths& lengths,
                   IndexingResult& result) {
    const float low = s.D1D2 - s.Derror;
    const float high = s.D1D2 + s.Derror;
    const double d1 = s.D1, d2 = s.D2, d12 = s.D1D2;
    for (std::size_t i = 0; i < result.d1Candidates.size(); ++i) {
        const IndexCandidate& g1 = result.d1Candidates[i];
        for (std::size_t j = 0; j < result.d2Candidates.size(); ++j) {
            const IndexCandidate& g2 = result.d2Candidates[j];
            const float d12c = lengths(g2.h - g1.h, g2.k - g1.k, g2.l - g1.l) * s.Cconst;
            // g1 = g2 gives no third spot to compare with.
            if (d12c == 0) continue;
            // Both bounds are strict, so D12c exactly at D1D2 ± Derror is rejected.
            if (!(low < d12c && d12c < high)) continue;
            // D2/D2c and D1D2/D12c are each held against D1/D1c, so all three ratios agree within
            // RError percent of the first.
            if (!(toSingle(std::fabs(d2 / g2.Dcalc - d1 / g1.Dcalc) * 100) < s.RError)) continue;
            if (!(toSingle(std::fabs(d12 / d12c - d1 / g1.Dcalc) * 100) < s.RError)) continue;
            // Tested only after a pair has passed every test, so true means an accepted pair was
            // actually dropped.
            if (result.solutionTable.size() >= kIndexSolutionCapacity) return true;

            const SolutionRow row = solutionRow(s, g1, g2, d12c);
            // Positions are stored one-based, matching the line numbers of the candidate lists.
            result.solutionTable.push_back(
                {static_cast<int16_t>(i + 1), static_cast<int16_t>(j + 1), row.theta, row.D12c});
            result.solutions.push_back(row);
        }
    }
    return false;
}

}  // namespace quarlo
