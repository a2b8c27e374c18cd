#include "indexing/solution_selection.hpp"

#include <cmath>

#include "common/rounding.hpp"
#include "common/single_precision.hpp"
#include "crystal/cell_metric.hpp"
#include "pattern/pattern_disp.hpp"

namespace quarlo {
namespace {

// pi/2 in the tilt of g1 out of the zone plane, and pi/2 and pi in the
// rotation, as the rotation has always been worked out.
constexpr double kHalfPiTilt = 1.5708;
constexpr double kHalfPi = 1.570795;
constexpr double kPi = 3.14159;

const IndexCandidate* candidate(const std::vector<IndexCandidate>& table, int16_t number) {
    if (number < 1 || static_cast<std::size_t>(number) > table.size()) return nullptr;
    return &table[static_cast<std::size_t>(number - 1)];
}

}  // namespace

std::optional<ChosenSolution> chosenSolution(const std::vector<IndexCandidate>& d1Candidates,
                                             const std::vector<IndexCandidate>& d2Candidates,
                                             const std::vector<IndexSolutionEntry>& solutions,
                                             int line) {
    if (line < 0 || static_cast<std::size_t>(line) >= solutions.size()) return std::nullopt;
    const IndexSolutionEntry& entry = solutions[static_cast<std::size_t>(line)];
    const IndexCandidate* g1 = candidate(d1Candidates, entry.g1);
    const IndexCandidate* g2 = candidate(d2Candidates, entry.g2);
    if (!g1 || !g2) return std::nullopt;
    ChosenSolution chosen;
    chosen.Spot1H = g1->h;
    chosen.Spot1K = g1->k;
    chosen.Spot1L = g1->l;
    chosen.Spot2H = g2->h;
    chosen.Spot2K = g2->k;
    chosen.Spot2L = g2->l;
    chosen.zone = reduceZoneAxis(zoneAxisOf(g1->h, g1->k, g1->l, g2->h, g2->k, g2->l));
    chosen.fittedCconst = entry.fittedCconst;
    return chosen;
}

MatchRotationInput matchRotationInput(const MainState& s) {
    MatchRotationInput in;
    in.cell = s;
    in.U = s.U;
    in.V = s.V;
    in.W = s.W;
    in.Spot1H = s.Spot1H;
    in.Spot1K = s.Spot1K;
    in.Spot1L = s.Spot1L;
    in.AngleObserved = s.AngleObserved;
    in.Cconst = s.patternCconst();
    return in;
}

std::optional<MatchedRotation> MatchRotation(const MatchRotationInput& in) {
    const UnitCell& cell = in.cell;
    MatchedRotation out;
    // The direction from which the pattern measures its angles.
    const ReferenceReflection reference = referenceReflection(in.U, in.V, in.W);
    out.H0 = reference.H0;
    out.K0 = reference.K0;
    out.L0 = reference.L0;
    const float G0 = DHKLS(cell, out.H0, out.K0, out.L0);

    const std::optional<int16_t> h = toInt16(in.Spot1H);
    const std::optional<int16_t> k = toInt16(in.Spot1K);
    const std::optional<int16_t> l = toInt16(in.Spot1L);
    if (!h || !k || !l) return std::nullopt;
    const float g1 = DHKL(cell, *h, *k, *l);
    const double hd = *h, kd = *k, ld = *l;
    const float T = DHKLT(cell, in.U, in.V, in.W);
    if (!(g1 > 0) || !(T > 0) || !(G0 > 0)) return std::nullopt;

    // Angle between g1 and the zone axis, then the cosine of g1's tilt out
    // of the zone plane, by which the triangle's angle is projected.
    float x = toSingle((hd * in.U + kd * in.V + ld * in.W) / g1 / T);
    const float beta = ArcCos(x);
    const float gd =
        DHKLS(cell, toSingle(hd - out.H0), toSingle(kd - out.K0), toSingle(ld - out.L0));
    const float c = toSingle(std::cos(kHalfPiTilt - double{beta} * kRd));

    // The side of the reference on which g1 lies: the sign of the normal to
    // both along the zone axis.
    const float n1 = toSingle(kd * out.L0 - out.K0 * ld);
    const float n2 = toSingle(ld * out.H0 - out.L0 * hd);
    const float n3 = toSingle(hd * out.K0 - out.H0 * kd);
    const float P = ProductTS(cell, in.U, in.V, in.W, n1, n2, n3);
    const double sigma = P >= 0 ? -1 : 1;

    const float R1 = toSingle(double{g1} * in.Cconst);
    const float R0 = toSingle(double{G0} * in.Cconst);
    const float Rg = toSingle(double{gd} * in.Cconst);
    if (R1 == 0 || R0 == 0 || c == 0) return std::nullopt;
    const double r = (double{R1} * R1 + double{R0} * R0 - double{Rg} * Rg) / 2 / R1 / R0 / c;
    if (!std::isfinite(r)) return std::nullopt;

    if (r == 0) {
        out.Rangle = toSingle(sigma * kHalfPi - in.AngleObserved);
    } else {
        const double s = std::sqrt(std::fabs(1 - r * r));
        float psi = toSingle(std::atan(sigma * s / r));
        if (r < 0) psi = toSingle(psi + kPi);
        out.Rangle = toSingle(double{psi} - in.AngleObserved);
    }
    if (!std::isfinite(out.Rangle)) return std::nullopt;
    return out;
}

}  // namespace quarlo
