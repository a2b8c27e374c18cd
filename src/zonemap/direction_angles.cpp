#include "zonemap/direction_angles.hpp"

#include <algorithm>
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

// A direction and its multiples are one direction: each is divided by its
// largest component before the arithmetic, so that [1 0 0], [2 0 0] and
// [1E-10 0 0] give the same angles and no length is lost in the difference
// of a tiny direction and a large one. [0 0 0] stays as it is. The division
// of exact multiples gives the very same triple.
struct Direction {
    float u, v, w;
};
Direction scaled(float u, float v, float w) {
    const float largest = std::max({std::fabs(u), std::fabs(v), std::fabs(w)});
    if (!(largest > 0) || !std::isfinite(largest)) return {u, v, w};
    return {u / largest, v / largest, w / largest};
}

}  // namespace

ZoneLengths zoneLengths(const ZoneMapInput& in) {
    const auto [U, V, W] = scaled(in.U, in.V, in.W);
    return {DHKLT(in.cell, U, V, W), DHKLS(in.cell, in.H0, in.K0, in.L0), U, V, W};
}

std::optional<MapAngles> DirectionAngles(const ZoneMapInput& in, float u, float v, float w) {
    return DirectionAngles(in, zoneLengths(in), u, v, w);
}

std::optional<MapAngles> DirectionAngles(const ZoneMapInput& in, const ZoneLengths& lengths,
                                         float typedU, float typedV, float typedW) {
    const float U = lengths.U, V = lengths.V, W = lengths.W;
    const auto [u, v, w] = scaled(typedU, typedV, typedW);
    const UnitCell& cell = in.cell;
    const float lengthZ = lengths.zone;
    const float lengthUvw = DHKLT(cell, u, v, w);
    if (lengthZ == 0 || lengthUvw == 0) return std::nullopt;
    const float lengthDiff = DHKLT(cell, u - U, v - V, w - W);

    MapAngles angles;
    angles.Theta = arcCosRadians(cosineOfSides(lengthZ, lengthUvw, lengthDiff));

    // Normal of the plane of the direction and the zone axis, as reciprocal
    // indices: it lies in the zero-order zone, the plane of the pattern.
    // Scaled like the directions, so that its length, which the test for
    // 180 degrees below compares with a fixed margin, is that of a normal
    // with a largest index of 1 whatever the directions' sizes.
    const auto [nh, nk, nl] =
        scaled(crossTerm(v, W, V, w), crossTerm(w, U, W, u), crossTerm(u, V, U, v));
    const float lengthN = DHKLS(cell, nh, nk, nl);
    if (lengthN == 0) {
        // On the beam axis: no plane, no azimuth and no turn by Rangle.
        angles.Phi = 0;
        return std::isfinite(angles.Theta) ? std::optional(angles) : std::nullopt;
    }
    const float lengthG = lengths.reference;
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
    const float sense = toSingle(static_cast<double>(U) * mu + static_cast<double>(V) * mv +
                                 static_cast<double>(W) * mw);
    if (sense >= 0) phi = -phi;

    angles.Phi = toSingle(phi + kQuarterTurn - in.Rangle);
    if (!std::isfinite(angles.Theta) || !std::isfinite(angles.Phi)) return std::nullopt;
    return angles;
}

}  // namespace quarlo
