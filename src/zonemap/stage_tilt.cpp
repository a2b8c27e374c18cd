#include "zonemap/stage_tilt.hpp"

#include <cmath>

#include "common/single_precision.hpp"
#include "zonemap/map_arc_cos.hpp"
#include "zonemap/map_constants.hpp"

namespace quarlo {
namespace {

// Unit vector of a direction, each component a 32-bit real.
struct UnitVector {
    float x, y, z;
};

// The angles are widened first: the sines and cosines are taken in double.
UnitVector unitVector(double theta, double phi) {
    const double sinTheta = std::sin(theta);
    return {static_cast<float>(sinTheta * std::cos(phi)),
            static_cast<float>(sinTheta * std::sin(phi)), static_cast<float>(std::cos(theta))};
}

// Azimuth from the cosine of a component within the tilted plane; 0 on the
// beam, where there is none.
float azimuth(double inPlane, double theta) {
    const double sinTheta = std::sin(theta);
    if (sinTheta == 0) return 0;
    return arcCosRadians(static_cast<float>(inPlane) / sinTheta);
}

// The azimuth taken to the lower half-turn when the direction lies below the axis.
float fullTurnSide(float phi, float y) {
    return y <= 0 ? static_cast<float>(kFullTurn - phi) : phi;
}

}  // namespace

MapAngles StageTilt(const StageTilts& tilts, MapAngles angles) {
    const double rotation = static_cast<double>(tilts.TiltRotation) * kMapDegree;
    const double alpha = static_cast<double>(tilts.TiltX) * kMapDegree;
    const double beta = static_cast<double>(tilts.TiltY) * kMapDegree;

    // Into the frame of the tilt axis.
    const float phi = toSingle(angles.Phi - rotation);

    // Tilt about the x axis.
    const UnitVector a = unitVector(angles.Theta, phi);
    const auto zAfterX = static_cast<float>(a.y * std::sin(alpha) + a.z * std::cos(alpha));
    const float thetaAfterX = arcCosRadians(zAfterX);
    const auto yAfterX = static_cast<float>(a.y * std::cos(alpha) - a.z * std::sin(alpha));
    const float phiAfterX = fullTurnSide(azimuth(a.x, thetaAfterX), yAfterX);

    // Tilt about the y axis.
    const UnitVector b = unitVector(thetaAfterX, phiAfterX);
    const auto zAfterY = static_cast<float>(b.z * std::cos(beta) - b.x * std::sin(beta));
    const float thetaAfterY = arcCosRadians(zAfterY);
    const double xAfterY = b.z * std::sin(beta) + b.x * std::cos(beta);
    const float phiAfterY = fullTurnSide(azimuth(xAfterY, thetaAfterY), b.y);

    return {thetaAfterY, toSingle(phiAfterY + rotation)};
}

}  // namespace quarlo
