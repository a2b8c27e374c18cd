#pragma once

#include <array>
#include <cmath>

namespace quarlo {

// The holder as rotation matrices in double precision, independent of the
// map's angle formulas, to check them against.
using Vector = std::array<double, 3>;

inline Vector unit(double theta, double phi) {
    return {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
}

inline Vector turnAboutZ(const Vector& p, double angle) {
    return {p[0] * std::cos(angle) - p[1] * std::sin(angle),
            p[0] * std::sin(angle) + p[1] * std::cos(angle), p[2]};
}

// Into the frame of the tilt axis, about x by TiltX, about y by TiltY, and
// back (radians).
inline Vector tiltedByMatrix(const Vector& p, double rotation, double alpha, double beta) {
    const Vector a = turnAboutZ(p, -rotation);
    const Vector b{a[0], a[1] * std::cos(alpha) - a[2] * std::sin(alpha),
                   a[1] * std::sin(alpha) + a[2] * std::cos(alpha)};
    const Vector c{b[2] * std::sin(beta) + b[0] * std::cos(beta), b[1],
                   b[2] * std::cos(beta) - b[0] * std::sin(beta)};
    return turnAboutZ(c, rotation);
}

}  // namespace quarlo
