#pragma once

#include <string>

namespace quarlo {

// An angle typed in degrees as the polar-angle calculator keeps it: radians
// through 3.14159 / 180, as a 32-bit real (an infinity beyond its range).
float polarAngleRadians(double degrees);

// The result label of the polar-angle calculator: "Angle(deg.)= " and the
// angle as spaced number text.
std::string polarAngleCaption(float degrees);

}  // namespace quarlo
