// The map against crystallography worked out here without the map's code:
// the angle between two directions from the direct metric tensor, and a
// tilted beam.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "cubic_map.hpp"
#include "zonemap/map_constants.hpp"
#include "zonemap/zone_map.hpp"

namespace quarlo {
namespace {

using Cell = std::array<double, 6>;
using Vector = std::array<double, 3>;

// Angle in degrees between two directions, from the metric tensor G of the cell.
double angleByMetric(const Cell& cell, const Vector& p, const Vector& q) {
    // Builds the metric tensor G, whose entries are the dot products of the cell edges, from a, b
    // and c and the cosines of alpha, beta and gamma, which the cell holds in degrees.
    const double degree = std::numbers::pi / 180;
    const double a = cell[0], b = cell[1], c = cell[2];
    const double ca = std::cos(cell[3] * degree), cb = std::cos(cell[4] * degree),
                 cg = std::cos(cell[5] * degree);
    const double g[3][3] = {{a * a, a * b * cg, a * c * cb},
                            {a * b * cg, b * b, b * c * ca},
                            {a * c * cb, b * c * ca, c * c}};
    // dot gives x^T G y, the scalar product of two directions in cell coordinates, so dot(p, p) is
    // the squared length.
    const auto dot = [&g](const Vector& x, const Vector& y) {
        double sum = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) sum += x[i] * g[i][j] * y[j];
        return sum;
    };
    // The clamp keeps rounding from pushing the cosine past plus or minus 1, where acos would give
    // NaN, as for parallel p and q.
    return std::acos(std::clamp(dot(p, q) / std::sqrt(dot(p, p) * dot(q, q)), -1.0, 1.0)) / degree;
}

struct CellCase {
    const char* name;
    Cell cell;
    Vector zone;
};

// Oblique and hexagonal cells, with zone axes both general and along a cell edge, so that Theta is
// checked where G is not a multiple of the identity.
const CellCase kCells[] = {
    {"monoclinic", {5.2, 6.7, 8.1, 90, 104.5, 90}, {1, 1, 2}},
    {"monoclinic, zone in a*c*", {5.2, 6.7, 8.1, 90, 104.5, 90}, {2, 0, -1}},
    {"hexagonal", {3.21, 3.21, 5.21, 90, 90, 120}, {2, 1, 0}},
    {"hexagonal, zone [0 0 1]", {3.21, 3.21, 5.21, 90, 90, 120}, {0, 0, 1}},
};

ZoneMapInput inputFor(const CellCase& c) {
    ZoneMapInput in = mapInput(c.cell, static_cast<float>(c.zone[0]), static_cast<float>(c.zone[1]),
                               static_cast<float>(c.zone[2]));
    // Maxima of 2 pass indices from -2 to 2 on each axis.
    in.maxima = {2, 2, 2};
    in.southern = true;
    return in;
}

TEST(MapPhysics, ThetaIsTheAngleToTheZoneAxisByTheMetricTensor) {
    for (const CellCase& c : kCells) {
        SCOPED_TRACE(c.name);
        const ZoneMapResult map = enumerateZoneMap(inputFor(c));
        // Keeps the loop below from passing with no points to check.
        ASSERT_GT(map.points.size(), 80u);
        for (const MapPoint& p : map.points) {
            SCOPED_TRACE(testing::Message() << p.uvw.h << " " << p.uvw.k << " " << p.uvw.l);
            const Vector uvw{double(p.uvw.h), double(p.uvw.k), double(p.uvw.l)};
            // Theta is in radians; dividing by kMapDegree gives degrees, which must match the
            // metric angle to within 0.01.
            EXPECT_NEAR(p.Theta / kMapDegree, angleByMetric(c.cell, uvw, c.zone), 0.01);
        }
    }
}

TEST(MapPhysics, PointsOnOneLatticePlaneShareTheirAzimuth) {
    // Directions in one plane through the zone axis lie on one diameter of the map.
    const ZoneMapInput in = inputFor(kCells[0]);  // zone [1 1 2]
    // [2 1 2] lies in the plane of [1 0 0] and the zone axis, on the same side, so its azimuth is
    // the same. [-1 0 0] lies on the opposite side, half a turn away, hence the negated cosine and
    // sine. Comparing cosines and sines ignores whole turns in Phi.
    const MapAngles a = *tiltedAngles(in, {1, 0, 0});
    const MapAngles b = *tiltedAngles(in, {2, 1, 2});  // [1 0 0] + [1 1 2]
    const MapAngles c = *tiltedAngles(in, {-1, 0, 0});
    EXPECT_NEAR(std::cos(a.Phi), std::cos(b.Phi), 1e-4);
    EXPECT_NEAR(std::sin(a.Phi), std::sin(b.Phi), 1e-4);
    EXPECT_NEAR(std::cos(a.Phi), -std::cos(c.Phi), 1e-4);
    EXPECT_NEAR(std::sin(a.Phi), -std::sin(c.Phi), 1e-4);
}

TEST(MapPhysics, TiltingTheHolderMovesTheBeamDirectionByTheTilt) {
    for (const CellCase& c : kCells) {
        for (const float alpha : {5.0f, 10.0f, 30.0f, 60.0f, -20.0f}) {
            for (const float rotation : {0.0f, 30.0f, -75.0f}) {
                SCOPED_TRACE(testing::Message()
                             << c.name << " tilt " << alpha << " about " << rotation);
                ZoneMapInput in = inputFor(c);
                in.tilts.TiltRotation = rotation;
                in.tilts.TiltX = alpha;
                // Untilted, the zone axis lies on the beam, so after any tilt of alpha its Theta
                // must be |alpha|, for every cell and every rotation of the tilt axis. The
                // absolute value covers the tilt of -20.
                const MapDirection zone{in.U, in.V, in.W};
                const std::optional<MapAngles> beam = tiltedAngles(in, zone);
                ASSERT_TRUE(beam);
                EXPECT_NEAR(beam->Theta / kMapDegree, std::fabs(alpha), 0.01);
                // A stage tilt about the perpendicular axis does the same.
                in.tilts.TiltX = 0;
                in.tilts.TiltY = alpha;
                EXPECT_NEAR(tiltedAngles(in, zone)->Theta / kMapDegree, std::fabs(alpha), 0.01);
            }
        }
    }
}

}  // namespace
}  // namespace quarlo
