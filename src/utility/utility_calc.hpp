#pragma once

#include <optional>

namespace quarlo {

// Degrees to radians as the utility calculators convert: 3.14159 / 180.
inline constexpr double kUtilityRadiansPerDegree = 3.14159 / 180;

// Angle in degrees between two directions given by azimuth phi and polar
// angle theta (radians); nothing when an angle is not finite.
std::optional<float> polarAngleBetween(float phi1, float theta1, float phi2, float theta2);

// Relativistic electron wavelength (A) for an accelerating voltage (V);
// nothing for a voltage that is not positive.
std::optional<float> wavelengthFromVoltage(float volts);

// Accelerating voltage (V) for an electron wavelength (A); nothing for a
// wavelength that is not positive.
std::optional<float> voltageFromWavelength(float angstrom);

}  // namespace quarlo
