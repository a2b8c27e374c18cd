/*
 * Copies the cell's reciprocal lengths and angle cosines and precomputes, for each axis, the
 * squared term of every index from −max to max.
 */
#include "indexing/reciprocal_lengths.hpp"

#include <algorithm>

namespace quarlo {
namespace {

// i*i*x*x for every i in [-max, max], grouped as DHKL groups it.
std::vector<double> squareTerms(int max, double x) {
    std::vector<double> terms;
    terms.reserve(static_cast<std::size_t>(2 * max + 1));
    // Index i lands at position i + max: max = 2 gives five terms, with 4x² at both ends.
    for (int i = -max; i <= max; ++i) {
        const double d = i;
        terms.push_back(d * d * x * x);
    }
    return terms;
}

}  // namespace

// Each negative maximum is clamped to 0 before its table is built, so every table holds at least
// the term for index 0.
ReciprocalLengths::ReciprocalLengths(const UnitCell& s, int hMax, int kMax, int lMax)
    : aStar_(s.AStar),
      bStar_(s.BStar),
      cStar_(s.CStar),
      cosAlphaStar_(s.CosAlphaStar),
      cosBetaStar_(s.CosBetaStar),
      cosGammaStar_(s.CosGammaStar),
      hMax_(std::max(hMax, 0)),
      kMax_(std::max(kMax, 0)),
      lMax_(std::max(lMax, 0)),
      squareH_(squareTerms(hMax_, aStar_)),
      squareK_(squareTerms(kMax_, bStar_)),
      squareL_(squareTerms(lMax_, cStar_)) {}

}  // namespace quarlo
