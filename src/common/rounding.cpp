#include "common/rounding.hpp"

#include <cmath>

namespace quarlo {

double roundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    // Explicit, so that the result never depends on the floating-point
    // rounding mode; x - floor(x) is exact for every double.
    const double lower = std::floor(x);
    const double fraction = x - lower;
    if (fraction < 0.5) return lower;
    if (fraction > 0.5) return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::optional<int16_t> toInt16(double x) {
    const double r = roundHalfEven(x);
    // The negated test also turns NaN away.
    if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int32_t> toInt32(double x) {
    const double r = roundHalfEven(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<int32_t> floorToInt32(double x) {
    const double r = std::floor(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<int32_t>(r);
}

}  // namespace quarlo
