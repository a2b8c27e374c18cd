#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "crystal/unit_cell.hpp"

namespace quarlo {

// DHKL for the many index triples of one search, bit for bit: the square
// terms h*h*a*a... of each index are computed once, and the sum keeps the
// order and rounding of DHKL's own formula, so the results are identical.
class ReciprocalLengths {
  public:
    // For indices with |h| <= hMax, |k| <= kMax, |l| <= lMax (a negative
    // limit allows only 0).
    ReciprocalLengths(const UnitCell& cell, int hMax, int kMax, int lMax);

    float operator()(int h, int k, int l) const {
        const double hd = h, kd = k, ld = l;
        const double form = squareH_[index(h, hMax_)] + squareK_[index(k, kMax_)] +
                            squareL_[index(l, lMax_)] +
                            2 * hd * kd * aStar_ * bStar_ * cosGammaStar_ +
                            2 * kd * ld * bStar_ * cStar_ * cosAlphaStar_ +
                            2 * ld * hd * cStar_ * aStar_ * cosBetaStar_;
        return form > 0 ? static_cast<float>(std::sqrt(form)) : 0.0f;
    }

  private:
    static std::size_t index(int i, int max) { return static_cast<std::size_t>(i + max); }

    double aStar_, bStar_, cStar_, cosAlphaStar_, cosBetaStar_, cosGammaStar_;
    int hMax_, kMax_, lMax_;
    std::vector<double> squareH_, squareK_, squareL_;
};

}  // namespace quarlo
