#include "zonemap/direction_angles.hpp"

#include <cmath>

#include "common/single_precision.hpp"
#include "crystal/cell_metric.hpp"
#include "zonemap/map_arc_cos.hpp"
#include "zonemap/map_constants.hpp"

namespace quarlo {
namespace {

// Cosine of the angle between two sides of a triangle from its three sides.
double cosineOfSides(double a, double b, double opposite) {
    return (a * a + b * b - opposite * opposite) / 2 / a / b;
}

// a1 b2 - a2 b1 with one rounding to a 32-bit real; exact for whole indices.
float crossTerm(float a1, float b2, float a2, float b1) {
    return toSingle(static_cast<double>(a1) * b2 - static_cast<double>(a2) * b1);
}

}  // namespace

std::optional<MapAngles> DirectionAngles(const ZoneMapInput& in, float u, float v, float w) {
    const UnitCell& cell = in.cell;
    const float lengthZ = DHKLT(cell, in.U, in.V, in.W);
    const float lengthUvw = DHKLT(cell, u, v, w);
    if (lengthZ == 0 || lengthUvw == 0) return std::nullopt;
    const float lengthDiff = DHKLT(cell, u - in.U, v - in.V, w - in.W);

    MapAngles angles;
    angles.Theta = arcCosRadians(cosineOfSides(lengthZ, lengthUvw, lengthDiff));

    // Normal of the plane of the direction and the zone axis, as reciprocal
    // indices: it lies in the zero-order zone, the plane of the pattern.
    const float nh = crossTerm(v, in.W, in.V, w);
    const float nk = crossTerm(w, in.U, in.W, u);
    const float nl = crossTerm(u, in.V, in.U, v);
    const float lengthN = DHKLS(cell, nh, nk, nl);
    if (lengthN == 0) {
        // On the beam axis: no plane, no azimuth and no turn by Rangle.
        angles.Phi = 0;
        return std::isfinite(angles.Theta) ? std::optional(angles) : std::nullopt;
    }
    const float lengthG = DHKLS(cell, in.H0, in.K0, in.L0);
    if (lengthG == 0) return std::nullopt;  // no reference to measure the azimuth from

    const float lengthD = DHKLS(cell, nh - in.H0, nk - in.K0, nl - in.L0);
    float phi = arcCosRadians(cosineOfSides(lengthN, lengthG, lengthD));
    if (lengthD == 0) phi = 0;
    // n antiparallel to the reference: the cosine of rounded lengths misses 180 degrees.
    if (lengthD >= static_cast<float>(static_cast<double>(lengthN) + lengthG - 0.0001))
        phi = static_cast<float>(kHalfTurn);
    if (phi < 0) phi = static_cast<float>(phi + kHalfTurn);

    // The sense of the angle: on which side of the reference n lies, seen
    // along the zone axis, from n x g0 against the zone axis.
    const float mu = crossTerm(nk, in.L0, in.K0, nl);
    const float mv = crossTerm(nl, in.H0, in.L0, nh);
    const float mw = crossTerm(nh, in.K0, in.H0, nk);
    const float sense = toSingle(static_cast<double>(in.U) * mu + static_cast<double>(in.V) * mv +
                                 static_cast<double>(in.W) * mw);
    if (sense >= 0) phi = -phi;

    angles.Phi = toSingle(phi + kQuarterTurn - in.Rangle);
    if (!std::isfinite(angles.Theta) || !std::isfinite(angles.Phi)) return std::nullopt;
    return angles;
}

}  // namespace quarlo
