#include "zonemap/stage_tilt.hpp"

#include <cmath>

#include "common/single_precision.hpp"
#include "zonemap/map_arc_cos.hpp"
#include "zonemap/map_constants.hpp"

namespace quarlo {
namespace {

// Sine and cosine of one angle at once, the same values as std::sin and
// std::cos.
struct SinCos {
    double sin, cos;
};
SinCos sinCos(double x) {
    SinCos r;
    ::sincos(x, &r.sin, &r.cos);
    return r;
}

// Unit vector of a direction, each component a 32-bit real, from the sines
// and cosines of its angles (taken in double).
struct UnitVector {
    float x, y, z;
};
UnitVector unitVector(const SinCos& theta, const SinCos& phi) {
    return {static_cast<float>(theta.sin * phi.cos), static_cast<float>(theta.sin * phi.sin),
            static_cast<float>(theta.cos)};
}

// Azimuth from the cosine of a component within the tilted plane; 0 on the
// beam, where there is none.
float azimuth(double inPlane, double sinTheta) {
    if (sinTheta == 0) return 0;
    return arcCosRadians(static_cast<float>(inPlane) / sinTheta);
}

// The azimuth taken to the lower half-turn when the direction lies below the axis.
float fullTurnSide(float phi, float y) {
    return y <= 0 ? static_cast<float>(kFullTurn - phi) : phi;
}

}  // namespace

TiltFrame tiltFrame(const StageTilts& tilts) {
    const double alpha = static_cast<double>(tilts.TiltX) * kMapDegree;
    const double beta = static_cast<double>(tilts.TiltY) * kMapDegree;
    return {static_cast<double>(tilts.TiltRotation) * kMapDegree, std::sin(alpha), std::cos(alpha),
            std::sin(beta), std::cos(beta)};
}

MapAngles StageTilt(const StageTilts& tilts, MapAngles angles) {
    return applyTilt(tiltFrame(tilts), angles);
}

MapAngles applyTilt(const TiltFrame& f, MapAngles angles, double* sinTheta) {
    // Into the frame of the tilt axis.
    const float phi = toSingle(angles.Phi - f.rotation);

    // Tilt about the x axis.
    const UnitVector a = unitVector(sinCos(angles.Theta), sinCos(phi));
    const auto zAfterX = static_cast<float>(a.y * f.sinX + a.z * f.cosX);
    const float thetaAfterX = arcCosRadians(zAfterX);
    const auto yAfterX = static_cast<float>(a.y * f.cosX - a.z * f.sinX);
    const SinCos thetaX = sinCos(thetaAfterX);
    const float phiAfterX = fullTurnSide(azimuth(a.x, thetaX.sin), yAfterX);

    // Tilt about the y axis.
    const UnitVector b = unitVector(thetaX, sinCos(phiAfterX));
    const auto zAfterY = static_cast<float>(b.z * f.cosY - b.x * f.sinY);
    const float thetaAfterY = arcCosRadians(zAfterY);
    const double xAfterY = b.z * f.sinY + b.x * f.cosY;
    const double sinThetaY = std::sin(static_cast<double>(thetaAfterY));
    const float phiAfterY = fullTurnSide(azimuth(xAfterY, sinThetaY), b.y);

    if (sinTheta) *sinTheta = sinThetaY;
    return {thetaAfterY, toSingle(phiAfterY + f.rotation)};
}

}  // namespace quarlo
