#pragma once

#include <cmath>
#include <limits>

namespace quarlo {

// A double rounded to a 32-bit real as the hardware rounds it, but defined
// for every input: a finite value beyond the float range gives the largest
// float or an infinity (round to nearest) instead of undefined behaviour.
inline float toSingle(double x) {
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Half an ulp above the largest float: from there on the rounding gives infinity.
    constexpr double kOverflow = static_cast<double>(kMax) + 0x1p103;
    const double magnitude = std::fabs(x);
    if (magnitude <= static_cast<double>(kMax) || std::isnan(x)) return static_cast<float>(x);
    const float limit = magnitude < kOverflow ? kMax : kInf;
    return x < 0 ? -limit : limit;
}

}  // namespace quarlo
