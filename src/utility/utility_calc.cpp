/*
 * Computes the utility window's results in double precision and narrows each to a 32-bit real,
 * with no result given where it would not be finite. The polar angle comes from the dot product of
 * the two unit vectors and an arc cosine built on the arctangent; the two electron conversions
 * invert one relativistic wavelength formula.
 */
#include "utility/utility_calc.hpp"

#include <cmath>

#include "common/single_precision.hpp"

namespace quarlo {
namespace {

constexpr double kHalfPi = 1.5708;
constexpr double kRelativisticCorrection = 9.788e-7;  // 1/V
constexpr double kWavelengthConstant = 12.26;         // A sqrt(V)

// Arc cosine in degrees, through the arctangent with the constants above.
float arcCosDegrees(float x) {
    // Rounding can push the cosine of equal directions just past 1, where the square root below
    // would give NaN.
    if (std::fabs(x) > 1) x = x > 0 ? 1.0f : -1.0f;
    // At plus or minus 1 the quotient would be infinite, and kHalfPi against atan(inf) would leave
    // a small offset instead of exactly 0 or 180.
    if (x == 1) return 0;
    if (x == -1) return 180;
    const double xd = x;
    // For x = 0: 1.5708 / (3.14159 / 180) gives about 90.0003 degrees.
    return static_cast<float>((kHalfPi - std::atan(xd / std::sqrt(1 - xd * xd))) /
                              kUtilityRadiansPerDegree);
}

}  // namespace

std::optional<float> polarAngleBetween(float phi1, float theta1, float phi2, float theta2) {
    const double p1 = phi1, t1 = theta1, p2 = phi2, t2 = theta2;
    const auto cosine = static_cast<float>(
        std::sin(t1) * std::sin(t2) * std::cos(p1) * std::cos(p2) +
        std::sin(t1) * std::sin(t2) * std::sin(p1) * std::sin(p2) + std::cos(t1) * std::cos(t2));
    if (std::isnan(cosine)) return std::nullopt;
    return arcCosDegrees(cosine);
}

std::optional<float> wavelengthFromVoltage(float volts) {
    // Written as a negation so that NaN is refused too.
    if (!(volts > 0)) return std::nullopt;
    const double v = volts;
    // For 100000 V: sqrt(100000 + 9788) is about 331.3, giving about 0.0370 A.
    const float angstrom = toSingle(kWavelengthConstant / std::sqrt(v + kRelativisticCorrection * v * v));
    if (!std::isfinite(angstrom)) return std::nullopt;
    return angstrom;
}

std::optional<float> voltageFromWavelength(float angstrom) {
    if (!(angstrom > 0)) return std::nullopt;
    const double ratio = kWavelengthConstant / static_cast<double>(angstrom);
    // A wavelength far below any microscope's gives a voltage beyond the
    // 32-bit range: no answer rather than infinity.
    const float volts = toSingle((std::sqrt(1 + 4 * kRelativisticCorrection * ratio * ratio) - 1) /
                                 2 / kRelativisticCorrection);
    if (!std::isfinite(volts)) return std::nullopt;
    return volts;
}

}  // namespace quarlo
